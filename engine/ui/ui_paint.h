#pragma once
// Paints a frame's UI with any painter: every element in drawing order, clipped to its masks.

#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_painter.h"

namespace engine {

void PaintUi(const UiFrame& frame, UiPainter& painter);

}  // namespace engine
