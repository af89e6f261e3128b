#pragma once

#include "desktop/DrawList.h"
#include "desktop/RedrawRule.h"

#include "engine/AudioOutput.h"
#include "engine/Backend.h"

#include <emscripten/html5.h>
#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
class GlRenderer;
class SdlAudioOutput;
class TextRasterizer;
}  // namespace desktop

namespace web {

// The backend of a browser page: a WebGL 2 context on the page's canvas, which fills the page at the
// device's pixel ratio; the mouse and the first finger as one pointer; keys; the page's visibility as the
// game's pause; the browser's back as the back key; the CSS safe-area insets as the safe area; F11 as
// fullscreen; sound through SDL_mixer on Web Audio; vibration for rumble. The browser calls in between
// frames, so its events wait here until the next PollEvents.
class WebBackend final : public engine::Backend {
public:
    // Makes the WebGL 2 context and the renderer on the canvas `#canvas`; nullptr, after an error, when the
    // browser gives no WebGL 2.
    static std::unique_ptr<WebBackend> Create();

    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;
    ~WebBackend() override;

    // Real time since the previous animation frame, capped at 0.1 s; exactly 1/60 while a script plays.
    float NextFrameDelta() override;

    // Hands the events the browser raised since the last frame to the game, and follows the canvas's size.
    void PollEvents(engine::Engine& engine, std::vector<engine::PointerChange>& pointerChanges) override;

    // Draws the frame unless it would look exactly like the picture shown; as on the desktop a frame of
    // motion is followed once by the still picture.
    void Draw(engine::Engine& engine) override;

    engine::AudioOutput& Audio() override { return *audio; }

    // Opens the address in a new tab of the browser; false when the browser refused (a pop-up blocker).
    bool OpenUrl(const std::string& url) override;

    // Vibrates the device for `milliseconds` where the browser can; the amplitude has no say in a browser.
    void Rumble(int milliseconds, int amplitude) override;

    // While set the clock runs at exactly 1/60 s a frame and the player's input waits, as a scripted run
    // of the headless game has it.
    void SetScripted(bool scripted);

    // Frames drawn and shown so far.
    std::uint64_t FramesPresented() const { return framesPresented; }

private:
    WebBackend() = default;
    bool Start();
    // The canvas's size in device pixels, following its size on the page.
    glm::ivec2 FollowCanvasSize();
    // The game's safe area: the canvas less the page's CSS safe-area insets (notches, rounded corners, system
    // bars); the whole canvas when the insets leave nothing.
    void FollowSafeArea();
    // Puts the page in fullscreen, or back in its window when it is.
    static void ToggleFullscreen();
    glm::vec2 FromPagePoint(double x, double y) const;

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<desktop::TextRasterizer> text;
    std::unique_ptr<desktop::GlRenderer> renderer;
    std::unique_ptr<engine::AudioOutput> audio;
    desktop::SdlAudioOutput* mixer = nullptr;
    glm::ivec2 size{0, 0};
    double pixelRatio = 1.0;
    double frameStart = 0.0;
    bool scripted = false;
    // What the browser raised since the last frame.
    std::vector<engine::PointerChange> pendingPointer;
    std::vector<engine::Key> pendingKeys;
    std::optional<bool> pendingPause;
    bool mouseDown = false;
    std::optional<int> finger;
    desktop::DrawList drawList;
    // Made with the renderer, which says whether stills are drawn better than motion.
    std::optional<desktop::RedrawRule> redraw;
    // Whether the textures the still picture does not show were let go since the last drawn frame.
    bool letGo = false;
    std::uint64_t framesPresented = 0;
};

}  // namespace web
