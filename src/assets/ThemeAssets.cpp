/*
 * Builds the board's colour theme and its 64 by 64 greyscale maps in memory. The filled and the
 * free face share one rim painter and differ in brightness and rim width, while the marker is
 * painted by a loop of its own. Each call makes a new object and hands it out as shared and const,
 * so a caller that needs it repeatedly should keep the result.
 */
#include "assets/ThemeAssets.h"

#include "board/ThemePreset.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

// A square map whose brightness depends on the distance to the nearest edge (0 at the rim, 0.5 centre).
std::shared_ptr<const engine::Texture> RimTexture(const char* name, float centre, float rim, float rimWidth) {
    constexpr int kSide = 64;
    auto texture = std::make_shared<engine::Texture>(name, kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Sampling at the texel's centre keeps the map symmetric: column 0 gives 0.5 / 64 and
            // column 63 gives 63.5 / 64, equally far from their edges.
            float u = (float(x) + 0.5f) / kSide, v = (float(y) + 0.5f) / kSide;
            float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
            // Falls from 1 at the rim to 0 at rimWidth; squaring it below eases the bevel into the
            // flat centre. For the fill map, the outermost texel has edge 0.008, k 0.94 and value
            // 1 - 0.2 x 0.89 = 0.82.
            float k = std::clamp(1.0f - edge / rimWidth, 0.0f, 1.0f);
            float value = centre + (rim - centre) * k * k;
            texture->SetPixel(x, y, glm::vec4(value, value, value, 1.0f));
        }
    }
    return texture;
}

}  // namespace

std::shared_ptr<const board::ThemePreset> ThemeAssets::Theme() {
    auto theme = std::make_shared<board::ThemePreset>();
    theme->spriteColors = {{0.42f, 0.47f, 0.60f, 1.0f},  // free cell
                           {0.97f, 0.30f, 0.36f, 1.0f},  // red
                           {1.00f, 0.58f, 0.18f, 1.0f},  // orange
                           {0.99f, 0.84f, 0.22f, 1.0f},  // yellow
                           {0.33f, 0.84f, 0.40f, 1.0f},  // green
                           {0.20f, 0.76f, 0.96f, 1.0f},  // sky
                           {0.36f, 0.46f, 0.98f, 1.0f},  // blue
                           {0.80f, 0.40f, 0.96f, 1.0f}}; // violet
    theme->sprites.resize(theme->spriteColors.size());
    // Copies entry 0, so the colour list has to be filled first.
    theme->emptyColor = theme->spriteColors[0];
    theme->fieldColor = {0.16f, 0.19f, 0.30f, 1.0f};
    theme->text = {0.96f, 0.97f, 1.0f, 1.0f};
    theme->background = {0.063f, 0.075f, 0.133f, 1.0f};
    return theme;
}

std::shared_ptr<const engine::Texture> ThemeAssets::FillTexture() { return RimTexture("fill", 1.0f, 0.8f, 0.14f); }

std::shared_ptr<const engine::Texture> ThemeAssets::MarkerTexture() {
    constexpr int kSide = 64;
    auto texture = std::make_shared<engine::Texture>("marker", kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float u = (float(x) + 0.5f) / kSide - 0.5f, v = (float(y) + 0.5f) / kSide - 0.5f;
            // Distance from a circle of radius 0.3: white up to 0.045 either side, black from
            // 0.065.
            const float ring = std::abs(std::sqrt(u * u + v * v) - 0.3f);
            const float dot = std::sqrt(u * u + v * v);
            const float value = std::max(std::clamp(1.0f - (ring - 0.045f) / 0.02f, 0.0f, 1.0f),
                                         std::clamp(1.0f - (dot - 0.08f) / 0.02f, 0.0f, 1.0f));
            texture->SetPixel(x, y, glm::vec4(value, value, value, 1.0f));
        }
    }
    return texture;
}

std::shared_ptr<const engine::Texture> ThemeAssets::EmptyTexture() { return RimTexture("empty", 0.35f, 0.7f, 0.12f); }

}  // namespace assets
