/*
 * Builds the converter test scene as JSON text and moves parts and carriers about in it.
 * ConverterNode writes the converter's entry once, and both the full scene and Restart use it, so
 * a reloaded converter has the same settings and id. Enter and Leave share the remembered
 * positions in away_, so Leave needs an earlier Enter for the same carrier.
 */
#include "tests/game/production/converter_fixture.h"

#include <fmt/format.h>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/ui/text.h"

namespace converter_test {

ENGINE_REGISTER_COMPONENT(TestOffloader)

bool TestOffloader::TryOffloadPartByType(game::PartType type, game::Part*& part, bool) {
    part = nullptr;
    game::CollectionController* carrier = Carrier();
    if (!carrier) return false;
    const auto& parts = carrier->AllParts();
    // The index is tested before it is lowered, so an unsigned i is safe to count down: three
    // parts are visited as 2, 1, 0, and an empty stack skips the loop.
    for (std::size_t i = parts.size(); i-- > 0;)
        if (parts[i]->partType == type) {
            // The pointer is copied out before the removal changes the list, and the loop is left
            // at once because its indices no longer hold.
            part = parts[i];
            carrier->RemoveFromStack(i);
            return true;
        }
    return false;
}

bool TestOffloader::TryOffloadPart(game::Part*& part) {
    part = nullptr;
    game::CollectionController* carrier = Carrier();
    // The empty check has to come before back(), which is undefined on an empty list. The call
    // below then matches on its first try, since it also starts from the top.
    if (!carrier || carrier->AllParts().empty()) return false;
    return TryOffloadPartByType(carrier->AllParts().back()->partType, part, false);
}

std::string ConverterNode(const ConverterSetup& s) {
    // In a fmt format string a doubled brace prints as one, and only the {} pairs take values.
    return fmt::format(
        R"({{"name": "Converter", "prefab": "prefabs/converters/converter.prefab.json",
        "position": [0, 0, 10],
        "overrides": {{".": {{"ConvertingConveer": {{"Id": {}, "_convertingTime": {},
            "_interval": {}, "_maxInput": {}, "_maxOutput": {}, "_outputPartsMaxInRow": 1,
            "_outputRows": 1}}}}}}}})",
        s.id, s.convertingTime, s.interval, s.maxInput, s.maxOutput);
}

std::string ConverterScene(const ConverterSetup& s) {
    // Both carriers stand at z -40 and the converter at z 10, so nobody touches a zone until
    // Enter. The bodies are kinematic without gravity and stay where they are put.
    return R"({"name": "t", "nodes": [
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 30, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Block", "amount": 30, "template": "prefabs/parts/block.prefab.json"},
        {"type": "Brick", "amount": 10, "template": "prefabs/parts/brick.prefab.json"}]}]},
    {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -40],
     "overrides": {".": {"PlayerCollectionController": {"_capacity": 30},
                         "Rigidbody": {"_isKinematic": true, "_useGravity": false}}}},
    {"name": "Bot", "position": [5, 0, -40], "components": [
        {"type": "Rigidbody", "_isKinematic": true, "_useGravity": false},
        {"type": "SphereCollider", "_isTrigger": true},
        {"type": "TestCarrier", "_planksParent": "Bot/Stack", "_capacity": 30},
        {"type": "TestOffloader"}],
     "children": [{"name": "Stack", "children": [{"name": "First"}]}]},
    )" + ConverterNode(s) +
           "]}";
}

void ConverterWorld::Give(game::CollectionController& carrier, game::PartType type, int count) {
    for (int i = 0; i < count; ++i) {
        game::Part* part = Pools().GetPoolObject(type);
        part->GetNode().SetActive(true);
        carrier.CollectOnePart(*part, false, false, false, true);
    }
}

std::string ConverterWorld::InputCounter() {
    return Node("Converter/InputCounter/Panel/Count")->GetComponent<engine::Text>()->GetText();
}

int ConverterWorld::Idle(game::PartType type) {
    return static_cast<int>(Pools().GetPoolByType(type)->pool.Size());
}

void ConverterWorld::Enter(const std::string& carrier, const std::string& zone) {
    engine::Node& node = *Node(carrier);
    // try_emplace keeps a position already stored, so going from one zone straight to another
    // still leads back to the original place.
    away_.try_emplace(carrier, node.Position());
    node.SetPosition(Node("Converter/" + zone)->Position() + engine::Vec3{0, -0.5f, 0});
}

void ConverterWorld::Leave(const std::string& carrier) {
    Node(carrier)->SetPosition(away_.at(carrier));
}

void ConverterWorld::Restart() {
    // The old converter must be gone before the new one takes its name, or lookups by path could
    // find the wrong one. References obtained earlier from Converter(), Input(), Output() or
    // Belt() are dead after this and must be fetched again.
    world.Scene().DestroyImmediate(*Node("Converter"));
    world.LoadText(R"({"name": "t", "nodes": [)" + ConverterNode(setup_) + "]}");
    world.Step();
}

}  // namespace converter_test
