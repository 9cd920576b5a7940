/*
 * Checks two decisions with no window or GL context opened: whether a renderer's name means
 * software drawing, and which quality settings follow from the ones asked for and that name. Both
 * tests walk a table and call the engine function once per row, so covering another rule takes
 * only another row. In the second table a row holds the request, the renderer name and the
 * complete expected result, with the automatic choices already replaced by real ones.
 */
#include "engine/render/render_quality.h"

#include <gtest/gtest.h>

namespace {

using engine::AntiAliasing;
using engine::Lighting;
using engine::RenderQuality;
using engine::ShadowQuality;

constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* kGpu = "NVIDIA GeForce RTX 3060/PCIe/SSE2";

// The telling word may stand anywhere in the name, as in "Mesa X11 swrast", while "Mesa" by itself
// proves nothing: the Intel row has it too and is hardware. An empty name counts as hardware,
// which the automatic choice below relies on.
TEST(RenderQualityTest, SoftwareRasterisersAreKnownByName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {kLlvmpipe, true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {kGpu, false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(RenderQualityTest, AutoChoosesByWhatTheRendererCanAfford) {
    struct Case {
        const char* what;
        RenderQuality asked;
        const char* renderer;
        RenderQuality expected;
    };
    // A scale of 0 asks for the automatic one, and fields left out of a request keep their
    // automatic defaults. Forced multisampling wins over a scale: asked with 0.5 it still expects
    // 1. A forced scale wins over automatic smoothing: 0.75 on a GPU is kept and turns
    // multisampling into the post-process pass.
    const Case cases[] = {
        {"all auto on a GPU",
         {},
         kGpu,
         {AntiAliasing::Multisample, 1, ShadowQuality::Soft, Lighting::PerPixel}},
        {"all auto on software GL",
         {},
         kLlvmpipe,
         {AntiAliasing::None, 0.5f, ShadowQuality::Hard, Lighting::PerVertex}},
        {"an unknown GL counts as a GPU",
         {},
         "",
         {AntiAliasing::Multisample, 1, ShadowQuality::Soft, Lighting::PerPixel}},
        // Software GL at full size can afford the post-process pass, not multisampling.
        {"full size on software GL",
         {AntiAliasing::Auto, 1, ShadowQuality::Auto},
         kLlvmpipe,
         {AntiAliasing::PostProcess, 1, ShadowQuality::Hard, Lighting::PerVertex}},
        // Multisampled samples resolve only at their own size.
        {"multisampling forced on software GL",
         {AntiAliasing::Multisample, 0, ShadowQuality::Auto},
         kLlvmpipe,
         {AntiAliasing::Multisample, 1, ShadowQuality::Hard, Lighting::PerVertex}},
        {"multisampling forced with a scale",
         {AntiAliasing::Multisample, 0.5f, ShadowQuality::Auto},
         kGpu,
         {AntiAliasing::Multisample, 1, ShadowQuality::Soft, Lighting::PerPixel}},
        {"a scale asked on a GPU smooths after the fact",
         {AntiAliasing::Auto, 0.75f, ShadowQuality::Auto},
         kGpu,
         {AntiAliasing::PostProcess, 0.75f, ShadowQuality::Soft, Lighting::PerPixel}},
        {"everything forced is kept",
         {AntiAliasing::PostProcess, 0.5f, ShadowQuality::Soft, Lighting::PerPixel},
         kLlvmpipe,
         {AntiAliasing::PostProcess, 0.5f, ShadowQuality::Soft, Lighting::PerPixel}},
        {"light per vertex forced on a GPU",
         {AntiAliasing::Auto, 0, ShadowQuality::Auto, Lighting::PerVertex},
         kGpu,
         {AntiAliasing::Multisample, 1, ShadowQuality::Soft, Lighting::PerVertex}},
        {"hard shadows forced on a GPU",
         {AntiAliasing::None, 1, ShadowQuality::Hard},
         kGpu,
         {AntiAliasing::None, 1, ShadowQuality::Hard, Lighting::PerPixel}},
        {"a scale below the smallest is raised to it",
         {AntiAliasing::None, 0.1f, ShadowQuality::Auto},
         kGpu,
         {AntiAliasing::None, engine::kSmallestRenderScale, ShadowQuality::Soft,
          Lighting::PerPixel}},
        {"a scale above 1 is lowered to it",
         {AntiAliasing::None, 3, ShadowQuality::Auto},
         kLlvmpipe,
         {AntiAliasing::None, 1, ShadowQuality::Hard, Lighting::PerVertex}},
    };
    // These checks do not stop the loop, so one run reports each wrong field of each row.
    for (const Case& c : cases) {
        const RenderQuality got = engine::ChooseRenderQuality(c.asked, c.renderer);
        EXPECT_EQ(got.antiAliasing, c.expected.antiAliasing) << c.what;
        EXPECT_FLOAT_EQ(got.renderScale, c.expected.renderScale) << c.what;
        EXPECT_EQ(got.shadows, c.expected.shadows) << c.what;
        EXPECT_EQ(got.lighting, c.expected.lighting) << c.what;
    }
}

}  // namespace
