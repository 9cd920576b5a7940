#pragma once
// One thing the pilot does: walk to a place and stay there until the errand is done (the stack
// is full, the piece has what it needed...). Planners make errands from what the pilot sees.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "game/autoplay/errand_check.h"
#include "game/autoplay/pilot_view.h"

namespace game {

struct PilotErrand {
    engine::Weak<engine::Node> place;  // where to stand; the errand ends if it goes
    float reach = 1;
    // Whether the errand is over, given what the pilot sees and the seconds spent at the place.
    ErrandCheck done;
    float secondsThere = 0;

    // What it is, for logs and tests: "collect Plank", "deliver Plank to WallBack"; empty:
    // nothing to do. Written into the errand itself (cut short if need be), so that planning
    // builds no strings.
    template <class... Args>
    void Describe(fmt::format_string<Args...> format, Args&&... args) {
        const auto written =
            fmt::format_to_n(what_.data(), what_.size(), format, std::forward<Args>(args)...);
        whatSize_ = std::min(written.size, what_.size());
    }
    std::string_view What() const { return {what_.data(), whatSize_}; }
    bool IsIdle() const { return whatSize_ == 0; }

private:
    std::array<char, 64> what_{};
    std::size_t whatSize_ = 0;
};

class PilotPlanner {
public:
    virtual ~PilotPlanner() = default;
    // The next errand, or an idle one when this planner has nothing to do now.
    virtual PilotErrand Next(const PilotView& view) = 0;
    // Called once per scene, on the pilot's first frame in it, so that a planner looks the scene
    // up then rather than in whichever later frame first asks it for an errand.
    virtual void Bind(engine::Scene& /*scene*/) {}
    // A button on screen now that the planner would have pressed; empty when none. Asked each
    // frame before the pilot's own list, so it must only read what it keeps.
    virtual std::string_view ButtonToPress() const { return {}; }
};

// Stands at a pile and takes its parts until the player carries `wanted` of its kind, has no
// room, or the pile stays empty (and will not refill) a while.
PilotErrand CollectFromPile(const PileView& source, int wanted);

// Fetches parts from the piles and hands them to the building pieces waiting for them: first
// delivers what it carries that a piece needs, then fetches a kind some piece needs.
class BuildingPlanner final : public PilotPlanner {
public:
    PilotErrand Next(const PilotView& view) override;
};

}  // namespace game
