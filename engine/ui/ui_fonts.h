#pragma once
// The UI's fonts: DejaVu Sans, regular and bold (fonts-dejavu-core), with Latin, Cyrillic and
// every sign the localisation tables use; Simplified Chinese from WenQuanYi Micro Hei
// (fonts-wqy-microhei), merged in when it is installed. Signs no font has are drawn as boxes
// (logged once each).

struct ImFont;
struct ImFontAtlas;

namespace engine {

// Adds the fonts to an atlas that is about to be built (the renderer's font setup hook).
void AddUiFonts(ImFontAtlas& atlas);
// The fonts added last; null before AddUiFonts.
ImFont* UiFont(bool bold);

}  // namespace engine
