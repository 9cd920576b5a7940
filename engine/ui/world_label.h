#pragma once
// A world-space canvas that takes part in the label layout (label_layout.h): counters and
// prices above items, money pop-ups. The layout moves the canvas on screen, away from other
// labels and the player, and fades it out with distance and while it has no free place; what
// it shows is the canvas's business. `WorldLabelObstacle` marks a figure labels keep off
// (the builder): a box `_height` tall and `_width` wide standing on its node.
// `WorldLabelScreenObstacle` marks an element of a screen canvas labels keep off (a HUD panel):
// while it is active on a shown canvas its rectangle is an obstacle too, one that moves fixed
// labels as well, so neither a counter nor an offer's button hides under the HUD.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

class WorldLabel : public Component {
    ENGINE_COMPONENT(WorldLabel)
public:
    template <class F>
    static void Reflect(F& f) {
        // Higher keeps its place first; among equals the nearer one.
        f.Add("_priority", &WorldLabel::_priority, 0);
        // Stays where it hangs, unfaded (a panel with a button stays pressable); others keep
        // off it.
        f.Add("_fixed", &WorldLabel::_fixed, false);
        // Fully seen up to `_fadeStart` metres from the camera, gone beyond `_fadeEnd`.
        f.Add("_fadeStart", &WorldLabel::_fadeStart, 18.0f);
        f.Add("_fadeEnd", &WorldLabel::_fadeEnd, 28.0f);
        f.Check(&WorldLabel::CheckFields);
    }

    int Priority() const { return _priority; }
    bool Fixed() const { return _fixed; }
    // How much of the label distance leaves, 1 near to 0 far.
    float DistanceFade(float depth) const;
    // Where the layout has put it this frame: an offset in pixels and an alpha.
    Vec2 Offset() const { return offset_; }
    float Alpha() const { return alpha_; }

    // Moves the label towards what the layout chose; `dt` smooths the change. A label just
    // enabled jumps there at once.
    void Follow(Vec2 offset, float alpha, std::uint8_t slot, float dt);
    std::uint8_t Slot() const { return slot_; }

protected:
    void CheckFields(CheckReport& report) const;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 0;
    bool _fixed = false;
    float _fadeStart = 18;
    float _fadeEnd = 28;
    Vec2 offset_;
    float alpha_ = 1;
    std::uint8_t slot_ = 0;
    bool settled_ = false;
};

class WorldLabelObstacle : public Component {
    ENGINE_COMPONENT(WorldLabelObstacle)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_height", &WorldLabelObstacle::_height, 2.0f);
        f.Add("_width", &WorldLabelObstacle::_width, 0.9f);
    }
    float Height() const { return _height; }
    float Width() const { return _width; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _height = 2;
    float _width = 0.9f;
};

class WorldLabelScreenObstacle : public Component {
    ENGINE_COMPONENT(WorldLabelScreenObstacle)
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
