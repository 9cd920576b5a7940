#include "engine/ui/ui_paint.h"

#include "engine/ui/graphic.h"

namespace engine {

void PaintUi(const UiFrame& frame, UiPainter& painter) {
    for (const UiElement& e : frame.elements) {
        if (!e.graphic || e.tint.a <= 0) continue;
        const Rect visible = e.rect.Intersect(e.clip);
        // Zero-sized labels still draw (a label may overflow its rectangle), clipped by masks.
        if (e.clip.Empty() || (!e.rect.Empty() && visible.Empty())) continue;
        painter.PushClip(e.clip);
        e.graphic->Draw(painter, {e.rect, e.pixelScale, e.tint});
        painter.PopClip();
    }
}

}  // namespace engine
