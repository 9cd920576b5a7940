#pragma once
// What UI graphics draw with. The renderer's implementation draws into a Dear ImGui draw list
// (ui_draw.cpp); graphics know only this interface, so they need no ImGui header.

#include <span>
#include <string_view>

#include "engine/ui/rect.h"

namespace engine {

class Texture;

struct UiVertex {
    Vec2 position;  // pixels
    Vec2 uv;
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void FillRect(const Rect& rect, Color color, float rounding) = 0;
    virtual void DrawImage(const Rect& rect, const Texture& texture, Vec2 uv0, Vec2 uv1,
                           Color color, float rounding) = 0;
    // Triangles, three vertices each; untextured when `texture` is null.
    virtual void DrawTriangles(std::span<const UiVertex> vertices, const Texture* texture,
                               Color color) = 0;
    virtual void DrawLine(Vec2 a, Vec2 b, Color color, float thickness) = 0;
    // UTF-8 text whose line is `pixelSize` high, starting at its top-left corner.
    virtual void DrawText(Vec2 topLeft, float pixelSize, bool bold, std::string_view text,
                          Color color) = 0;
    virtual float TextWidth(float pixelSize, bool bold, std::string_view text) = 0;
    // Drawing is limited to the intersection of the pushed rectangles.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;
};

// How one graphic is to be drawn this frame.
struct GraphicDraw {
    Rect rect;                    // its rectangle on screen
    float pixelScale = 1;         // pixels per layout unit (font sizes, corner radii)
    Color tint = Color::White();  // multiplies its colour: widget state and group alpha
};

inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
