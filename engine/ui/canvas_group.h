#pragma once
// Settings shared by a whole UI subtree: its alpha (multiplied down the tree), whether its
// widgets accept presses, and whether it takes presses at all. A group that is not
// interactable still stops presses from reaching what lies behind it; one that does not block
// raycasts lets them through to whatever is below.

#include "engine/reflect/fields.h"
#include "engine/ui/ui_component.h"

namespace engine {

class CanvasGroup : public UiComponent {
    ENGINE_COMPONENT(CanvasGroup)
public:
    UiRole Role() const override { return UiRole::Group; }
    template <class F>
    static void Reflect(F& f) {
        f.Add("_alpha", &CanvasGroup::_alpha, 1.0f);
        f.Add("_interactable", &CanvasGroup::_interactable, true);
        f.Add("_blocksRaycasts", &CanvasGroup::_blocksRaycasts, true);
    }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

private:
    float _alpha;
    bool _interactable;
    bool _blocksRaycasts;
};

// Limits drawing and presses of its node and subtree to its node's rectangle (scroll view
// viewports).
class RectMask : public UiComponent {
    ENGINE_COMPONENT(RectMask)
public:
    UiRole Role() const override { return UiRole::Mask; }
};

}  // namespace engine
