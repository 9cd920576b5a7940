/*
 * Checks which anti-aliasing mode ChooseAntiAliasing returns for a requested mode and a renderer
 * name.
 */
#include "engine/render/anti_aliasing.h"

#include <gtest/gtest.h>

namespace {

using engine::AntiAliasing;

TEST(AntiAliasingTest, AutoChoosesByWhatTheRendererCanAfford) {
    struct Case {
        AntiAliasing asked;
        const char* renderer;
        AntiAliasing expected;
    };
    // With Auto, the names containing llvmpipe, softpipe or swrast, which are software
    // rasterisers, get PostProcess; the hardware names and an empty name get Multisample. The same
    // llvmpipe string appears under both Auto and Multisample, so the table shows that an explicit
    // request overrides the name.
    const Case cases[] = {
        {AntiAliasing::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", AntiAliasing::PostProcess},
        {AntiAliasing::Auto, "softpipe", AntiAliasing::PostProcess},
        {AntiAliasing::Auto, "Mesa X11 swrast", AntiAliasing::PostProcess},
        {AntiAliasing::Auto, "NVIDIA GeForce RTX 3060/PCIe/SSE2", AntiAliasing::Multisample},
        {AntiAliasing::Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", AntiAliasing::Multisample},
        {AntiAliasing::Auto, "", AntiAliasing::Multisample},
        // Forced either way, whatever the GL.
        {AntiAliasing::Multisample, "llvmpipe (LLVM 15.0.6, 256 bits)", AntiAliasing::Multisample},
        {AntiAliasing::PostProcess, "AMD Radeon RX 6800", AntiAliasing::PostProcess},
        {AntiAliasing::None, "AMD Radeon RX 6800", AntiAliasing::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ChooseAntiAliasing(c.asked, c.renderer), c.expected) << c.renderer;
}

}  // namespace
