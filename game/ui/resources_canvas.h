#pragma once
// The resource panel: how many parts of each kind the player carries (picked up minus handed
// over). The planks counter keeps its own place and always shows; the counter of any other
// kind appears on the first part of that kind, taking the next free place of `_points`, so the
// kinds line up in the order they were first picked up. Dynamite is not counted. On
// CLEAR_COLLECTED_PARTS every count returns to 0 and all but the planks counter disappear.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class UiRect;
}

namespace game {

class ResourceCounter;

class ResourcesCanvas final : public engine::Component {
    ENGINE_COMPONENT(ResourcesCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        // One per part kind, indexed by the kind's value (planks first).
        f.Add("_counters", &ResourcesCanvas::_counters);
        // Places for the counters other than planks, in order of first use; siblings of the
        // counters, whose anchors, pivot and anchored position a counter takes over.
        f.Add("_points", &ResourcesCanvas::_points);
    }

    void IncCount(PartType type);
    void DecCount(PartType type);
    void ResetAllCounters();

    // The counter of a kind; null for dynamite and for kinds without one.
    ResourceCounter* Counter(PartType type) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeNextPlace(ResourceCounter& counter, PartType type);

    std::vector<ResourceCounter*> _counters;
    std::vector<engine::UiRect*> _points;
    int _activeCounters = 0;
    bool reportedNoPlace_ = false;
};

}  // namespace game
