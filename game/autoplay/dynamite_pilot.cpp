/*
 * Steer finds the shown site, asks Target for the node to walk to and hands that to PilotSteering.
 * After the explosion it returns a zero stick and instead times how long the build button has been
 * pressable, which BuildButton reads. BuildButton therefore depends on Steer being called every
 * frame with the real time step. Target keeps no state: it decides anew on each call from the push
 * button, the empty spots, the sticks carried and the heap.
 */
#include "game/autoplay/dynamite_pilot.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/mechanics/dynamite_mechanic_button.h"
#include "game/mechanics/dynamite_mechanic_controller.h"
#include "game/mechanics/dynamits_collecting_trigger.h"
#include "game/player/player_collection_controller.h"
#include "game/production/collect_trigger.h"

namespace game {
namespace {

// Standing on the heap, in a spot and on the button: close to their middle, well inside their
// trigger volumes.
constexpr float kHeapReach = 0.4f;
constexpr float kSpotReach = 0.3f;
constexpr float kButtonReach = 0.3f;
// How long the build button is looked at before it is pressed.
constexpr float kReadSeconds = 0.5f;

const std::string kNoButton;

float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Length(engine::Vec3{a.x - b.x, 0, a.z - b.z});
}

}  // namespace

void DynamitePilot::Reset() {
    bound_ = false;
    sites_.clear();
    player_ = nullptr;
    steering_.Reset();
    target_ = nullptr;
    buildShownFor_ = 0;
}

void DynamitePilot::Bind(engine::Scene& scene) {
    bound_ = true;
    // Stages that are not shown yet are inactive: look among them too.
    for (DynamiteMechanicController* site :
         scene.FindObjectsOfType<DynamiteMechanicController>(true)) {
        // A site without a build button is still kept, with an empty path, since its dynamite has
        // to be played all the same.
        const engine::Button* button = site->BuildButton();
        sites_.push_back({site, button ? button->GetNode().Path() : std::string()});
    }
    player_ = scene.FindObjectOfType<PlayerCollectionController>(true);
}

// The first active site in lookup order wins. The result points into sites_, so it must not be
// kept across a Reset.
const DynamitePilot::Site* DynamitePilot::Shown() const {
    for (const Site& site : sites_)
        if (const DynamiteMechanicController* c = site.controller.Get();
            c && c->IsActiveAndEnabled())
            return &site;
    return nullptr;
}

bool DynamitePilot::CanBuild(const DynamiteMechanicController& site) {
    const engine::Button* button = site.BuildButton();
    return site.IsExploded() && button && button->IsActiveAndEnabled() && button->Interactable();
}

const std::string& DynamitePilot::BuildButton() const {
    const Site* shown = Shown();
    if (!shown || buildShownFor_ < kReadSeconds || !CanBuild(*shown->controller.Get()))
        return kNoButton;
    return shown->buildButton;
}

const engine::Node* DynamitePilot::Target(const DynamiteMechanicController& site,
                                          const PlayerCollectionController& player,
                                          float& reach) const {
    // An active push button outranks all carrying; once it is pressed, null keeps the player
    // still.
    if (const DynamiteMechanicButton* button = site.Button();
        button && button->GetNode().ActiveInHierarchy()) {
        reach = kButtonReach;
        return button->IsPressed() ? nullptr : &button->GetNode();
    }
    int empty = 0;
    const DynamitsCollectingTrigger* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const engine::Vec3 at = player.GetNode().Position();
    for (const DynamitsCollectingTrigger* spot : site.Dynamites()) {
        if (!spot || spot->HasDynamit()) continue;
        ++empty;
        if (const float d = FlatDistance(spot->GetNode().Position(), at); d < best) {
            best = d;
            nearest = spot;
        }
    }
    const int carried = static_cast<int>(player.Parts(PartType::Dynamit).size());
    const CollectTrigger* heap = site.Heap();
    // Fill up before planting: with 5 empty spots the heap stays the target until 5 sticks are
    // carried. Planting one leaves 4 carried and 4 empty, and 4 < 4 is false, so the walk goes on
    // to the next spot. If the heap runs out or the player can take no more, the sticks in hand
    // are planted first.
    if (heap && carried < empty && heap->PartsCount() > 0 && player.CanCollect()) {
        reach = kHeapReach;
        return &heap->GetNode();
    }
    if (carried > 0 && nearest) {
        reach = kSpotReach;
        return &nearest->GetNode();
    }
    return nullptr;
}

std::optional<engine::Vec2> DynamitePilot::Steer(engine::Scene& scene, float dt) {
    if (!bound_) Bind(scene);
    const Site* shown = Shown();
    const PlayerCollectionController* player = player_.Get();
    if (!shown || !player || !player->IsActiveAndEnabled()) return std::nullopt;
    const DynamiteMechanicController& site = *shown->controller.Get();
    if (site.IsExploded()) {
        // A frame in which the button cannot be pressed starts the wait over.
        buildShownFor_ = CanBuild(site) ? buildShownFor_ + dt : 0;
        return engine::Vec2{};
    }

    // Target may return null without setting reach; the null check below returns before reach is
    // used.
    float reach = 0;
    const engine::Node* target = Target(site, *player, reach);
    if (target != target_) {
        steering_.Reset();
        target_ = target;
        if (target) engine::log::Info("pilot: dynamite, to {}", target->Name());
    }
    if (!target) return engine::Vec2{};
    return steering_.Toward(player->GetNode(), target->Position(), reach, dt);
}

}  // namespace game
