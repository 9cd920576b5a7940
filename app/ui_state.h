#pragma once
// The UI's part of the --dump-state file: the screen size and every button or toggle shown at
// the end of the run, with its rectangle as the UI lays it out ("rect": [left, top, right,
// bottom] in pixels, y down), whether a mask (a scroll view's viewport) clips it, and whether a
// tap on the middle of what shows of it reaches it (nothing drawn above covers it). A button
// is shown when it is drawn this frame (active, on a shown canvas, not faded out) and some of
// it is not masked. The on-screen joysticks shown are listed with their rectangles too, and so
// is every graphic drawn ("graphics": its node's path and what shows of it) and every world
// label drawn ("labels": the box its graphics cover where the label layout put it, and whether
// it is fixed, an offer with a button).

#include "engine/base/value.h"

namespace app {

engine::Value DescribeUi();

}  // namespace app
