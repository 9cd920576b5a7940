/*
 * Draws a sprite or a plain colour, whole or cut down to a fill amount. Draw fits the aspect
 * first, then trims the rectangle and the texture coordinates by the same share, so a partly
 * filled picture is cropped, not squeezed. A partial radial fill leaves that path and is built by
 * DrawRadial as triangles around the centre.
 */
#include "engine/ui/image.h"

#include <cmath>
#include <vector>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

namespace {

// The largest rectangle of this width to height ratio centred in r: 200 by 100 with aspect 1 gives
// 100 by 100. A flat r or an aspect of zero or less returns r unchanged.
Rect FitAspect(const Rect& r, float aspect) {
    const Vec2 size = r.Size();
    if (size.y <= 0 || aspect <= 0) return r;
    if (size.x / size.y > aspect) return Rect::FromCenter(r.Center(), {size.y * aspect, size.y});
    return Rect::FromCenter(r.Center(), {size.x, size.x / aspect});
}

// The point where a ray from the centre, `angle` radians clockwise from straight up, leaves
// the rectangle.
Vec2 EdgePoint(const Rect& r, float angle) {
    const Vec2 c = r.Center();
    const float dx = std::sin(angle), dy = -std::cos(angle);
    const float hw = r.Width() * 0.5f, hh = r.Height() * 0.5f;
    // The ray leaves through whichever side it reaches first. An axis it hardly moves along gets
    // infinity, which loses the min and avoids dividing by nearly zero.
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : INFINITY;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : INFINITY;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetSprite(TextureRef texture) {
    // The name has to be read before the reference is moved into texture_.
    _sprite = texture ? texture->Name() : std::string();
    texture_.Assign(std::move(texture));
}

void Image::SetNativeSize() {
    const Texture* texture = texture_.Resolve(_sprite, *this);
    UiRect* rect = GetNode().GetComponent<UiRect>();
    if (!texture || !rect) return;
    rect->SetSizeDelta(
        {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

void Image::Draw(UiPainter& painter, const GraphicDraw& draw) {
    const Texture* texture = texture_.Resolve(_sprite, *this);
    const Color color = Multiply(_color, draw.tint);
    const float amount = _fillMethod == FillMethod::None ? 1.0f : Clamp01(_fillAmount);
    if (color.a <= 0 || amount <= 0) return;

    Rect r = draw.rect;
    if (_preserveAspect && texture)
        r = FitAspect(r,
                      static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
    const float w = r.Width(), h = r.Height();
    Vec2 uv0{0, 0}, uv1{1, 1};
    switch (_fillMethod) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            if (_fillReverse) {
                // With a width of 200 and an amount of 0.25, the right-hand 50 units remain and
                // show the texture from 0.75 to 1.
                r.min.x = r.max.x - w * amount;
                uv0.x = 1 - amount;
            } else {
                r.max.x = r.min.x + w * amount;
                uv1.x = amount;
            }
            break;
        case FillMethod::Vertical:
            if (_fillReverse) {
                r.max.y = r.min.y + h * amount;
                uv1.y = amount;
            } else {
                r.min.y = r.max.y - h * amount;
                uv0.y = 1 - amount;
            }
            break;
        case FillMethod::Radial:
            // A full radial fill is the plain rectangle, so it falls through to the ordinary draw
            // and keeps its rounded corners.
            if (amount < 1) {
                DrawRadial(painter, r, texture, color);
                return;
            }
            break;
    }
    const float rounding = std::min(_cornerRadius * draw.pixelScale, std::min(w, h) * 0.5f);
    if (texture)
        painter.DrawImage(r, *texture, uv0, uv1, color, rounding);
    else
        painter.FillRect(r, color, rounding);
}

void Image::DrawRadial(UiPainter& painter, const Rect& r, const Texture* texture, Color color) {
    if (r.Empty()) return;
    const float end = Clamp01(_fillAmount) * 2.0f * kPi;
    // Boundary points from straight up to the end angle, with every corner passed on the way,
    // so that consecutive points share an edge and the fan covers the sector exactly.
    const float corner = std::atan2(r.Width(), r.Height());
    // Clockwise from the top right; in a square they lie at 45, 135, 225 and 315 degrees.
    const float corners[] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
    std::vector<float> angles{0.0f};
    // The angles stay in rising order. Half a square gives 0, 45, 135 and 180 degrees, hence three
    // triangles.
    for (float a : corners)
        if (a < end) angles.push_back(a);
    angles.push_back(end);

    const Vec2 c = r.Center();
    const auto vertex = [&](Vec2 p) {
        // Counter-clockwise fills mirror the clockwise shape about the vertical centre line.
        if (_fillReverse) p.x = 2 * c.x - p.x;
        // Texture coordinates come from the mirrored position, so a reversed fill uncovers the
        // other side without flipping the picture.
        return UiVertex{p, {(p.x - r.min.x) / r.Width(), (p.y - r.min.y) / r.Height()}};
    };
    std::vector<UiVertex> triangles;
    triangles.reserve((angles.size() - 1) * 3);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        triangles.push_back(vertex(c));
        triangles.push_back(vertex(EdgePoint(r, angles[i])));
        triangles.push_back(vertex(EdgePoint(r, angles[i + 1])));
    }
    painter.DrawTriangles(triangles, texture, color);
}

}  // namespace engine
