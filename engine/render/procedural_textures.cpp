#include "engine/render/procedural_textures.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {
namespace {

// Integer lattice hash: the same value on every run and platform.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Hash01(int x, int y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

int Wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// Value noise over a lattice of cellsX × cellsY cells across the texture; it wraps at the
// edges, so the texture tiles.
float Noise(float u, float v, int cellsX, int cellsY, std::uint32_t seed) {
    const float x = u * static_cast<float>(cellsX), y = v * static_cast<float>(cellsY);
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const auto at = [&](int dx, int dy) {
        return Hash01(Wrap(x0 + dx, cellsX), Wrap(y0 + dy, cellsY), seed);
    };
    return Lerp(Lerp(at(0, 0), at(1, 0), sx), Lerp(at(0, 1), at(1, 1), sx), sy);
}

// Octaves of noise, each twice as fine and half as strong; in [0, 1].
float Fbm(float u, float v, int cellsX, int cellsY, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum +=
            Noise(u, v, cellsX << i, cellsY << i, seed + static_cast<std::uint32_t>(i)) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

Color Hex(std::uint32_t rgb) {
    return Color::FromRgba8((rgb >> 16) & 255u, (rgb >> 8) & 255u, rgb & 255u);
}

Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

float Smooth01(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A texture painted from a function of the pixel's centre (x, y in pixels) when its pixels are
// first read; with `samples` > 1 each pixel averages a samples × samples grid, which smooths
// hard shape edges.
using PixelFunction = std::function<Color(float x, float y)>;

void PaintPixels(std::vector<std::uint8_t>& pixels, int width, int height,
                 const PixelFunction& colorAt, int samples) {
    const float step = 1.0f / static_cast<float>(samples);
    const float weight = step * step;
    std::size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const Color c =
                        colorAt(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step,
                                static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step);
                    sum = {sum.r + c.r * weight, sum.g + c.g * weight, sum.b + c.b * weight,
                           sum.a + c.a * weight};
                }
            for (float channel : {sum.r, sum.g, sum.b, sum.a})
                pixels[i++] = static_cast<std::uint8_t>(Clamp01(channel) * 255.0f + 0.5f);
        }
}

TextureRef Paint(std::string name, int width, int height, PixelFunction colorAt, int samples = 1) {
    return std::make_shared<Texture>(
        std::move(name), width, height,
        [width, height, colorAt = std::move(colorAt), samples](std::vector<std::uint8_t>& rgba) {
            PaintPixels(rgba, width, height, colorAt, samples);
        });
}

// Four rows of planks with grain, dark seams, staggered end joints and a nail at each joint.
TextureRef WoodPlanks() {
    constexpr int kSize = 256, kRow = 64;
    return Paint("wood_planks", kSize, kSize, [](float x, float y) {
        const int row = static_cast<int>(y) / kRow;
        const float ly = y - static_cast<float>(row * kRow);
        const float joint = static_cast<float>((row * 97 + 23) % 128);
        const float along = std::fmod(x - joint + kSize, 128.0f);  // distance past a joint
        const int piece = static_cast<int>(std::fmod(x - joint + 2 * kSize, kSize)) / 128;
        Color c = Lerp(Hex(0xD39A5E), Hex(0xB47A45), Hash01(row, piece, 11));
        const float grain =
            Fbm(x / kSize, y / kSize, 2, 24, 3, 7u + static_cast<std::uint32_t>(row));
        const float lines = 0.5f + 0.5f * std::sin((ly + grain * 22.0f) * 0.8f);
        c = Shade(c, 0.9f + 0.1f * lines + 0.08f * (grain - 0.5f));
        if (ly < 2 || ly >= kRow - 2 || along < 1.5f || along > 126.5f) return Shade(c, 0.5f);
        if (ly < 4) c = Shade(c, 1.07f);
        if (ly >= kRow - 5) c = Shade(c, 0.88f);
        for (float nx : {6.0f, 122.0f})
            for (float ny : {13.0f, 51.0f}) {
                const float d = std::hypot(along - nx, ly - ny);
                if (d < 2.6f) return Lerp(Hex(0x5E5650), Hex(0x8C847C), Clamp01(1.5f - d));
            }
        return c;
    });
}

// Staggered red bricks with light mortar, each brick its own shade.
TextureRef Bricks() {
    constexpr int kSize = 256, kW = 64, kH = 32, kMortar = 3;
    return Paint("bricks", kSize, kSize, [](float x, float y) {
        const int row = static_cast<int>(y) / kH;
        const float bx = std::fmod(x + static_cast<float>((row % 2) * kW / 2), float{kSize});
        const int col = static_cast<int>(bx) / kW;
        const float lx = bx - static_cast<float>(col * kW), ly = y - static_cast<float>(row * kH);
        const float fine = Noise(x / kSize, y / kSize, 64, 64, 5);
        if (lx < kMortar || ly < kMortar) return Shade(Hex(0xDCD5C8), 0.94f + 0.08f * fine);
        const float pick = Hash01(col, row, 3);
        Color c = pick < 0.5f ? Lerp(Hex(0xA8442F), Hex(0xBD5538), pick * 2)
                              : Lerp(Hex(0xBD5538), Hex(0xC8694A), pick * 2 - 1);
        const float edge = std::min({lx - kMortar, ly - kMortar, kW - lx, kH - ly});
        c = Shade(c, (0.9f + 0.14f * fine) * (edge < 2.5f ? 0.9f : 1.0f));
        return c;
    });
}

// Soft diagonal stripes in white and pale grey; materials tint them.
TextureRef Stripes() {
    constexpr int kSize = 256;
    constexpr float kPeriod = 64;
    return Paint(
        "stripes", kSize, kSize,
        [](float x, float y) {
            const float d = std::fmod(x + y, kPeriod);
            return d < kPeriod / 2 ? Hex(0xFFFFFF) : Hex(0xD3D7DC);
        },
        4);
}

// Pale grey polka dots in a staggered grid on white; materials tint them.
TextureRef Dots() {
    constexpr int kSize = 256;
    constexpr float kCell = 32, kRadius = 8.5f;
    return Paint(
        "dots", kSize, kSize,
        [](float x, float y) {
            const int row = static_cast<int>(y / kCell);
            const float shift = static_cast<float>(row % 2) * kCell / 2;
            const float cx = std::fmod(x + shift, kCell) - kCell / 2;
            const float cy = std::fmod(y, kCell) - kCell / 2;
            return std::hypot(cx, cy) < kRadius ? Hex(0xCDD1D8) : Hex(0xFFFFFF);
        },
        4);
}

// Grey dressed stone: two staggered courses of large blocks with lit top-left and shaded
// bottom-right bevels and a speckled face, so an icon of it reads as a stone block.
TextureRef StoneBlocks() {
    constexpr int kSize = 256, kW = 256, kH = 128, kJoint = 5;
    constexpr float kBevel = 12;
    return Paint("stone_blocks", kSize, kSize, [](float x, float y) {
        const int row = static_cast<int>(y) / kH;
        const float bx = std::fmod(x + static_cast<float>((row % 2) * kW / 2), float{kSize});
        const float lx = bx, ly = y - static_cast<float>(row * kH);
        const float speckle = Noise(x / kSize, y / kSize, 48, 48, 51);
        if (lx < kJoint || ly < kJoint) return Shade(Hex(0x5C6168), 0.9f + 0.15f * speckle);
        const float broad =
            Fbm(x / kSize, y / kSize, 4, 4, 3, 52u + static_cast<std::uint32_t>(row));
        Color c = Shade(Lerp(Hex(0x9DA3AA), Hex(0xB7BCC2), broad), 0.92f + 0.14f * speckle);
        const float fromLit = std::min(lx - kJoint, ly - kJoint);
        const float fromDark = std::min(kW - lx, kH - ly);
        if (fromLit < kBevel) c = Shade(c, 1.18f - 0.08f * fromLit / kBevel);
        if (fromDark < kBevel) c = Shade(c, 0.7f + 0.2f * fromDark / kBevel);
        return c;
    });
}

// A house seen from the front (pitched roof, walls, a door) in mid grey on a clear ground: the
// mark of a building not built yet. Images tint it.
TextureRef HouseIcon() {
    constexpr int kSize = 128;
    return Paint(
        "house_icon", kSize, kSize,
        [](float x, float y) {
            const Color clear{1, 1, 1, 0};
            const Color ink = Hex(0x8C95A1);
            const float cx = std::fabs(x - kSize / 2.0f);
            const bool door = cx < 12 && y > 80 && y < 108;
            const bool walls = cx < 38 && y >= 58 && y < 108;
            const bool roof = y >= 18 && y < 62 && cx < (y - 18) * 1.3f;
            const bool chimney = x > 80 && x < 92 && y > 24 && y < 46;
            return (walls || roof || chimney) && !door ? ink : clear;
        },
        4);
}

// Dry earth: broad patches and small pebbles.
TextureRef Ground() {
    constexpr int kSize = 256;
    constexpr float kCell = 16;
    return Paint("ground", kSize, kSize, [](float x, float y) {
        const float broad = Fbm(x / kSize, y / kSize, 4, 4, 4, 21);
        Color c = Lerp(Hex(0xB99D70), Hex(0xD8C59D), Smooth01(0.25f, 0.75f, broad));
        c = Shade(c, 0.95f + 0.1f * Noise(x / kSize, y / kSize, 96, 96, 22));
        // One pebble per cell, at a hashed spot; cells wrap with the texture.
        const int cx = static_cast<int>(x / kCell), cy = static_cast<int>(y / kCell);
        const float px = (static_cast<float>(cx) + 0.2f + 0.6f * Hash01(cx, cy, 23)) * kCell;
        const float py = (static_cast<float>(cy) + 0.2f + 0.6f * Hash01(cx, cy, 24)) * kCell;
        const float radius = 1.2f + 1.8f * Hash01(cx, cy, 25);
        if (std::hypot(x - px, y - py) < radius)
            c = Shade(c, Hash01(cx, cy, 26) < 0.5f ? 0.8f : 1.12f);
        return c;
    });
}

// Lawn: patches of lighter and darker green with fine upright blade streaks.
TextureRef Grass() {
    constexpr int kSize = 256;
    return Paint("grass", kSize, kSize, [](float x, float y) {
        const float broad = Fbm(x / kSize, y / kSize, 6, 6, 4, 31);
        Color c = Lerp(Hex(0x68A945), Hex(0x78BA4F), Smooth01(0.2f, 0.8f, broad));
        const float blades = Noise(x / kSize, y / kSize, 128, 32, 32);
        return Shade(c, 0.93f + 0.12f * blades);
    });
}

// Rubber conveyor belt: ribs across the direction of travel (u) between metal edge rails.
TextureRef Belt() {
    constexpr int kSize = 128;
    constexpr float kRib = 32, kRail = 7;
    return Paint("belt", kSize, kSize, [](float x, float y) {
        const float fine = Noise(x / kSize, y / kSize, 32, 32, 41);
        if (y < kRail || y >= kSize - kRail) {
            const float fromEdge = std::min(y, kSize - y);
            return Shade(Hex(0x9AA0A8),
                         (fromEdge > kRail - 1.5f ? 0.7f : 1.0f) * (0.95f + 0.08f * fine));
        }
        const float lx = std::fmod(x, kRib);
        Color c = Hex(0x42454B);
        if (lx >= 3 && lx < 10) c = lx < 5 ? Hex(0x6C7078) : Hex(0x575B62);
        return Shade(c, 0.94f + 0.1f * fine);
    });
}

// A white disc fading out towards its rim: what particles draw when their system names no
// texture.
TextureRef SoftCircle() {
    constexpr int kSize = 64;
    return Paint("soft_circle", kSize, kSize, [](float x, float y) {
        const float r = std::hypot(x - kSize / 2.0f, y - kSize / 2.0f) / (kSize / 2.0f);
        return Color{1, 1, 1, 1 - Smooth01(0.45f, 1.0f, r)};
    });
}

}  // namespace

std::vector<TextureRef> MakeProceduralTextures() {
    return {WoodPlanks(), Bricks(), Stripes(), Dots(), StoneBlocks(),
            HouseIcon(),  Ground(), Grass(),   Belt(), SoftCircle()};
}

}  // namespace engine
