/*
 * Three components that sign up with the WorldLabelLayout service when enabled and sign off when
 * disabled. The service calls Follow on each label with a wanted offset and alpha, and the label
 * eases its own values towards them. It then reads the label's slot back as input to its next
 * solve.
 */
#include "engine/ui/world_label.h"

#include "engine/reflect/check_report.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/world_label_layout.h"

namespace engine {
namespace {

// How quickly a label glides to a new place and fades, per second.
constexpr float kGlide = 14;
constexpr float kFade = 8;

// Covers a share of the remaining gap, so steps shrink near the goal. At rate 14 and dt 0.02 the
// share is 0.28: from 0 towards 100 gives 28, then 48.16. The cap at 1 keeps a long frame from
// overshooting.
float Approach(float from, float to, float rate, float dt) {
    return from + (to - from) * std::min(1.0f, rate * dt);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(WorldLabel)
ENGINE_REGISTER_COMPONENT(WorldLabelObstacle)
ENGINE_REGISTER_COMPONENT(WorldLabelScreenObstacle)

void WorldLabel::CheckFields(CheckReport& report) const {
    const Canvas* canvas = GetNode().GetComponent<Canvas>();
    if (!canvas || canvas->Mode() != CanvasMode::WorldSpace)
        report.Fail("", "a world label needs a world-space Canvas on its node");
    if (_fadeEnd <= _fadeStart) report.Fail("_fadeEnd", "must be farther than _fadeStart");
}

float WorldLabel::DistanceFade(float depth) const {
    // With the defaults 18 and 28, depth 23 gives 0.5 and depth 30 gives -0.2, clamped to 0. The
    // division relies on _fadeEnd being greater than _fadeStart, which CheckFields reports on.
    return Clamp01((_fadeEnd - depth) / (_fadeEnd - _fadeStart));
}

void WorldLabel::Follow(Vec2 offset, float alpha, std::uint8_t slot, float dt) {
    // The slot is a choice, not a quantity, so it is taken over at once, even while the offset
    // still glides.
    slot_ = slot;
    if (!settled_) {
        offset_ = offset;
        alpha_ = alpha;
        settled_ = true;
        return;
    }
    offset_ = {Approach(offset_.x, offset.x, kGlide, dt),
               Approach(offset_.y, offset.y, kGlide, dt)};
    alpha_ = Approach(alpha_, alpha, kFade, dt);
}

void WorldLabel::OnEnable() {
    // Makes the next Follow jump, so a label enabled again does not glide in from where it was
    // before.
    settled_ = false;
    Engine::Current().GetService<WorldLabelLayout>().Register(*this);
}

void WorldLabel::OnDisable() {
    // Find gives null without a current engine or service, and then there is no list to leave.
    if (WorldLabelLayout* layout = WorldLabelLayout::Find()) layout->Unregister(*this);
}

void WorldLabelObstacle::OnEnable() {
    Engine::Current().GetService<WorldLabelLayout>().Register(*this);
}

void WorldLabelObstacle::OnDisable() {
    if (WorldLabelLayout* layout = WorldLabelLayout::Find()) layout->Unregister(*this);
}

void WorldLabelScreenObstacle::OnEnable() {
    Engine::Current().GetService<WorldLabelLayout>().Register(*this);
}

void WorldLabelScreenObstacle::OnDisable() {
    if (WorldLabelLayout* layout = WorldLabelLayout::Find()) layout->Unregister(*this);
}

}  // namespace engine
