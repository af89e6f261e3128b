/*
 * Checks the sample count chosen from a renderer's name: none for software rasterisers, four
 * otherwise.
 */
#include "desktop/GlSceneTarget.h"

#include <gtest/gtest.h>

namespace {

TEST(GlSceneTargetTest, SoftwareRasterisersDrawWithoutSamplesAndHardwareWithFour) {
    // LLVM and Mesa each appear in both software and hardware names, so neither word alone can
    // decide.
    const std::pair<const char*, int> renderers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"Mesa X11 Software Rasterizer", 0},
        {"SWRAST", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", 4},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", 4},
        {"", 4},
    };
    for (const auto& [name, samples] : renderers) {
        SCOPED_TRACE(name);
        EXPECT_EQ(desktop::GlSceneTarget::SamplesFor(name), samples);
    }
}

}  // namespace
