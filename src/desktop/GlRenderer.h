#pragma once

#include "desktop/DrawList.h"
#include "desktop/GlInterfaceRenderer.h"
#include "desktop/GlSceneRenderer.h"
#include "desktop/GlReducedTarget.h"
#include "desktop/GlSceneTarget.h"
#include "desktop/GlTextureCache.h"
#include "desktop/PixelMapping.h"
#include "desktop/PixelRegion.h"

#include <filesystem>
#include <optional>

namespace desktop {

class TextRasterizer;

// Draws whole frames of the game with OpenGL 3.3 core: the cameras' scene first (multisampled, except in
// motion on a software renderer, which draws the home cube's idle spin in a large window at fewer pixels),
// then the interface on top. Every method needs the window's GL context current, the
// destructor included.
class GlRenderer {
public:
    explicit GlRenderer(TextRasterizer& text);

    // Compiles the shaders and makes the meshes; false (after a Log::Error naming what failed) on failure.
    bool Initialise();

    // Samples per pixel of the scene in frames of motion (0: none); Initialise picks what the driver's
    // renderer can afford. A still picture always gets the full four.
    void SetSceneSamples(int count) { motionSamples = count; }

    // Whether a still picture is drawn better than a frame of motion, so that it is worth drawing again
    // once the motion has stopped.
    bool RefinesStills() const { return motionSamples != kStillSamples; }

    // Draws the frame of `list` into the back buffer of a drawable of that size; `still` when it
    // is a picture that stays on screen (the first frame after motion, a screenshot) rather than a frame
    // of motion. With a `region`, only its pixels are drawn and the rest of the back buffer is kept.
    void Draw(const DrawList& list, int drawableWidth, int drawableHeight, bool still = false,
              std::optional<PixelRegion> region = std::nullopt);

    // Lets go of the texts and the GL copies of textures that the last drawn frame did not show.
    void LetGoOfUndrawn();

    // Writes the back buffer (after Draw, before the swap) to a PNG, top row first; false when writing failed.
    bool SaveScreenshot(const std::filesystem::path& png, int drawableWidth, int drawableHeight);

private:
    // Clears `clip` (the drawable's pixels) and draws the scene there, into a framebuffer that holds the
    // drawable's pixels as `mapping` places them (a band of its rows, or a region at fewer pixels).
    void DrawScene(const DrawList& list, const PixelRegion& clip, const PixelMapping& mapping);

    TextRasterizer& text;
    GlTextureCache textures;
    GlSceneTarget sceneTarget;
    GlReducedTarget reducedTarget;
    GlSceneRenderer scene;
    GlInterfaceRenderer interface;
    static constexpr int kStillSamples = 4;
    // The most a band of a still's samples takes when they are made only to draw it.
    static constexpr long kStillBandBytes = 8L << 20;
    int motionSamples = kStillSamples;

    // Draws the scene in `clip` at the drawable's own resolution: multisampled as `still` asks.
    void DrawSceneWhole(const DrawList& list, const PixelRegion& clip, bool still, int drawableWidth,
                        int drawableHeight);
    // Draws the scene of an idle frame of motion in `clip` reduced and scales it up into the window; false
    // (nothing drawn) when this frame is not one for it.
    bool DrawSceneReduced(const DrawList& list, const PixelRegion& clip, int drawableWidth, int drawableHeight);
};

}  // namespace desktop
