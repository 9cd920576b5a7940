/*
 * Compares the parts the pools have made with the places that hold them. Update() counts down to
 * Check(), which gathers the held parts into a sorted list, looks for duplicates, then classes
 * each made part as idle, held or loose. The loose times and the reported marks carry over from
 * one check to the next until the scene unloads.
 */
#include "game/player/parts_check.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/enum_traits.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/player/collection_controller.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/production/bonus_parts_giver.h"
#include "game/production/collect_trigger.h"
#include "game/production/converting_conveer.h"
#include "game/production/part_spawner.h"

namespace game {

void PartsCheck::Update(float dt) {
    // The countdown starts at 0, so the first update checks at once. A long frame still gives one
    // check, since the interval is set anew and not added.
    if ((untilNext_ -= dt) > 0) return;
    untilNext_ = kInterval;
    Check();
}

void PartsCheck::OnSceneUnloading(engine::Scene& /*scene*/) {
    // Both maps are keyed by address: a part of the next scene could reuse one and inherit an old
    // time or mark.
    looseSince_.clear();
    reported_.clear();
    untilNext_ = kInterval;
}

void PartsCheck::CollectHeld() {
    const engine::Scene& scene = engine::Engine::Current().ActiveScene();
    held_.clear();
    auto add = [this](const Part& part) { held_.push_back(&part); };
    for (const CollectionController* stack : scene.FindObjectsOfType<CollectionController>(true))
        for (const Part* part : stack->AllParts()) add(*part);
    for (const CollectTrigger* pile : scene.FindObjectsOfType<CollectTrigger>(true))
        for (const Part* part : pile->Parts()) add(*part);
    for (const BonusPartsGiver* pile : scene.FindObjectsOfType<BonusPartsGiver>(true))
        for (const Part* part : pile->Parts()) add(*part);
    for (const ConvertingConveer* converter : scene.FindObjectsOfType<ConvertingConveer>(true))
        converter->ForEachHeldPart(add);
    for (const PartSpawner* spawner : scene.FindObjectsOfType<PartSpawner>(true))
        spawner->ForEachHeldPart(add);
    // Sorting puts equal pointers side by side for the duplicate scan and is what the binary
    // search in Check() requires.
    std::sort(held_.begin(), held_.end());
}

void PartsCheck::Fault(const Part& part, const char* what) {
    // The mark is per part, not per kind of fault: after its first fault a part is neither counted
    // nor logged again in this scene.
    bool& reported = reported_[&part];
    if (reported) return;
    reported = true;
    ++faults_;
    engine::log::Error("parts check: {} '{}' {}", engine::EnumName(part.partType),
                       part.GetNode().Path(), what);
}

void PartsCheck::Check() {
    const PartsPoolController* pools = PartsPoolController::Instance();
    if (!pools) return;
    ++checks_;
    CollectHeld();
    for (std::size_t i = 1; i < held_.size(); ++i)
        if (held_[i] == held_[i - 1]) Fault(*held_[i], "is held in two places");
    const double now = engine::Time::GameTime();
    inPlay_ = 0;
    for (const Part* part : pools->MadeParts()) {
        const bool idle = !part->GetNode().ActiveSelf();
        const bool held = std::binary_search(held_.begin(), held_.end(), part);
        if (!idle) ++inPlay_;
        if (held && idle) Fault(*part, "is held and idle in its pool");
        if (held || idle) {
            // Being held or idle restarts the clock, so separate short flights do not add up.
            looseSince_.erase(part);
            continue;
        }
        // try_emplace keeps the time already stored, so the wait runs from the first check that
        // found the part loose. First seen at 100, it is still accepted at 120 and reported by the
        // next check after that.
        const auto [it, fresh] = looseSince_.try_emplace(part, now);
        if (!fresh && now - it->second > kLooseSeconds) Fault(*part, "was lost: held by nothing");
    }
}

}  // namespace game
