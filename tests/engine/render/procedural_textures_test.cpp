/*
 * Checks the built-in textures: that they can be found by name, tile without a visible seam,
 * contain detail and come out identical when made again. The registered copies from FindTexture
 * are the reference, and the last test compares a freshly made set with them.
 */
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/render/procedural_textures.h"

namespace {

const char* const kNames[] = {"wood_planks", "bricks", "stripes", "dots", "stone_blocks",
                              "house_icon",  "ground", "grass",   "belt", "soft_circle"};

float Difference(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Mean colour difference between neighbouring columns (or rows), against that across the
// texture's wrap-around seam: a seam that stands out shows as a stripe on every tile.
float MeanStep(const engine::Texture& t, bool acrossSeam, bool horizontal) {
    const int n = horizontal ? t.Height() : t.Width();
    const int last = (horizontal ? t.Width() : t.Height()) - 1;
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        // For a 64 pixel wide texture the seam pair is columns 63 and 0, and the inside pair is
        // columns 31 and 32.
        const int a = acrossSeam ? last : last / 2, b = acrossSeam ? 0 : last / 2 + 1;
        sum += horizontal ? Difference(t.GetPixel(a, i), t.GetPixel(b, i))
                          : Difference(t.GetPixel(i, a), t.GetPixel(i, b));
    }
    return sum / static_cast<float>(n);
}

TEST(ProceduralTexturesTest, AreRegisteredByNameBeforeAnythingAsks) {
    for (const char* name : kNames) {
        engine::TextureRef texture = engine::FindTexture(name);
        ASSERT_TRUE(texture) << name;
        EXPECT_GE(texture->Width(), 64) << name;
    }
}

TEST(ProceduralTexturesTest, TileWithoutVisibleSeams) {
    for (const char* name : kNames) {
        const engine::TextureRef t = engine::FindTexture(name);
        for (bool horizontal : {true, false}) {
            const float seam = MeanStep(*t, true, horizontal);
            const float inside = MeanStep(*t, false, horizontal);
            // The constant 0.04 leaves room for textures that are nearly flat at the middle, where
            // a limit made of the ratio alone would shrink towards zero.
            EXPECT_LT(seam, inside * 2.5f + 0.04f)
                << name << (horizontal ? " left/right" : " top/bottom");
        }
    }
}

TEST(ProceduralTexturesTest, HaveDetailAndAreTheSameOnEveryRun) {
    engine::Random::Global().Seed(7);
    // The first number after seeding with 7. Seeding again and making the textures must leave this
    // same number next in line; a single draw in between would shift the sequence.
    const float before = engine::Random::Global().Range(0.0f, 1.0f);
    engine::Random::Global().Seed(7);
    const std::vector<engine::TextureRef> again = engine::MakeProceduralTextures();
    EXPECT_EQ(engine::Random::Global().Range(0.0f, 1.0f), before)
        << "making textures must not draw from the game's random numbers";
    ASSERT_EQ(again.size(), std::size(kNames));
    for (const engine::TextureRef& t : again) {
        EXPECT_EQ(t->Pixels(), engine::FindTexture(t->Name())->Pixels()) << t->Name();
        // Four channels from 0 to 1 sum to between 0 and 4, so the first sample replaces both
        // starting values. Alpha is included, so detail in transparency alone counts too.
        float lo = 4, hi = 0;
        for (int y = 0; y < t->Height(); y += 3)
            for (int x = 0; x < t->Width(); x += 3) {
                const engine::Color c = t->GetPixel(x, y);
                lo = std::min(lo, c.r + c.g + c.b + c.a);
                hi = std::max(hi, c.r + c.g + c.b + c.a);
            }
        EXPECT_GT(hi - lo, 0.15f) << t->Name() << " is flat";
    }
}

}  // namespace
