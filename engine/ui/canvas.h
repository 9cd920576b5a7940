#pragma once
// The root of a UI tree. A screen-space canvas covers the screen and is drawn over the 3D view
// in sort order; a world-space canvas hangs at its node's position in the scene (counters above
// construct items, offer panels) and is drawn where the main camera sees that point, either
// shrinking with distance or at a fixed size on screen. World-space canvases are drawn before
// screen-space ones, farthest first. A canvas inside another canvas's tree is part of that tree:
// disabling it hides its subtree, and its sort order is not used.

#include "engine/reflect/fields.h"
#include "engine/ui/ui_component.h"

namespace engine {

enum class CanvasMode { ScreenSpace, WorldSpace };
// How a canvas with a reference resolution meets a screen of another shape. Expand scales by
// the smaller of the two fits, so the whole reference area is always on screen and the canvas
// grows along the other axis (a phone layout: anchored elements keep to their corners and
// edges, centred panels stay whole in portrait, landscape and square windows alike).
// MatchWidthOrHeight follows the width, the height or a blend of the two.
enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

template <>
struct EnumTraits<CanvasMode> {
    static constexpr std::string_view kName = "CanvasMode";
    static constexpr EnumEntry<CanvasMode> kEntries[] = {{CanvasMode::ScreenSpace, "ScreenSpace"},
                                                         {CanvasMode::WorldSpace, "WorldSpace"}};
};

template <>
struct EnumTraits<ScreenMatchMode> {
    static constexpr std::string_view kName = "ScreenMatchMode";
    static constexpr EnumEntry<ScreenMatchMode> kEntries[] = {
        {ScreenMatchMode::Expand, "Expand"},
        {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"}};
};

class Canvas : public UiComponent {
    ENGINE_COMPONENT(Canvas)
public:
    UiRole Role() const override { return UiRole::Canvas; }
    template <class F>
    static void Reflect(F& f) {
        f.Add("_mode", &Canvas::_mode, CanvasMode::ScreenSpace);
        f.Add("_sortOrder", &Canvas::_sortOrder, 0);
        // Layout units: with a reference resolution of zero one unit is one pixel; otherwise
        // the canvas scales by its match mode; MatchWidthOrHeight matches the width (0), the
        // height (1) or a blend in between.
        f.Add("_referenceResolution", &Canvas::_referenceResolution, Vec2{0, 0});
        f.Add("_screenMatchMode", &Canvas::_screenMatchMode, ScreenMatchMode::Expand);
        f.Add("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight, 0.5f);
        // World space: metres per layout unit, and whether the canvas shrinks with distance.
        f.Add("_worldUnitSize", &Canvas::_worldUnitSize, 0.01f);
        f.Add("_scaleWithDistance", &Canvas::_scaleWithDistance, true);
        // World space: shifted as little as needed to lie whole on screen (an offer panel over
        // something near the screen's edge), as long as its point is in front of the camera.
        f.Add("_keepOnScreen", &Canvas::_keepOnScreen, false);
    }

    CanvasMode Mode() const { return _mode; }
    void SetMode(CanvasMode mode) { _mode = mode; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { _referenceResolution = resolution; }
    float WorldUnitSize() const { return _worldUnitSize; }
    bool ScalesWithDistance() const { return _scaleWithDistance; }
    bool KeepsOnScreen() const { return _keepOnScreen; }

    // Pixels per layout unit for a screen of this size (screen space and fixed-size world
    // space).
    float ScaleFactor(Vec2 screen) const;
    // True when no ancestor holds a canvas.
    bool IsRoot() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasMode _mode;
    int _sortOrder;
    Vec2 _referenceResolution;
    ScreenMatchMode _screenMatchMode;
    float _matchWidthOrHeight;
    float _worldUnitSize;
    bool _scaleWithDistance;
    bool _keepOnScreen;
};

}  // namespace engine
