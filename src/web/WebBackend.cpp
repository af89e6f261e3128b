/*
 * Runs the game in a browser page: it opens a WebGL 2 context on the canvas, sets up sound, and
 * turns page events into engine input. The browser's callbacks only queue pointer changes, keys
 * and the pause state in the backend, and PollEvents hands them to the engine once per call.
 * PollEvents also measures the canvas, and the size and pixel ratio it stores are what Draw, the
 * safe area and the pointer conversion work with. Draw then gathers the scene and renders it only
 * when the redraw rule asks for a frame.
 */
#include "web/WebBackend.h"

#include "desktop/GlApi.h"
#include "desktop/GlRenderer.h"
#include "desktop/SdlAudioOutput.h"
#include "desktop/TextRasterizer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace web {
namespace {

constexpr double kShortestFrame = 1.0 / 60.0;
constexpr double kLongestDelta = 0.1;
constexpr const char* kCanvas = "#canvas";

// The names are the browser's key values, which give what the key types rather than where it sits.
// Letters therefore need both cases, as Shift or Caps Lock turns "q" into "Q". Keys without an
// entry give nothing and are left to the browser.
std::optional<engine::Key> KeyOf(const EmscriptenKeyboardEvent& event) {
    const std::string_view key = event.key;
    if (key == "1") return engine::Key::One;
    if (key == "2") return engine::Key::Two;
    if (key == "3") return engine::Key::Three;
    if (key == "Tab") return event.shiftKey ? engine::Key::ShiftTab : engine::Key::Tab;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return engine::Key::Escape;
    if (key == "ArrowLeft") return engine::Key::Left;
    if (key == "ArrowRight") return engine::Key::Right;
    if (key == "ArrowUp") return engine::Key::Up;
    if (key == "ArrowDown") return engine::Key::Down;
    if (key == "q" || key == "Q") return engine::Key::Q;
    if (key == "e" || key == "E") return engine::Key::E;
    if (key == " ") return engine::Key::Space;
    if (key == "Enter") return engine::Key::Enter;
    if (key == "F11") return engine::Key::F11;
    return std::nullopt;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create() {
    std::unique_ptr<WebBackend> backend(new WebBackend());
    // A failed start destroys the half-built backend here, so the destructor must cope with
    // members that were never set.
    if (!backend->Start()) return nullptr;
    return backend;
}

bool WebBackend::Start() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // RGBA like the scene's multisampled target, which WebGL resolves only into a buffer of its own format;
    // the renderer keeps every pixel's alpha at 1.
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    // The canvas itself must stay single-sampled, since WebGL 2 refuses to resolve a multisampled
    // target into another multisampled buffer.
    attributes.antialias = EM_FALSE;
    // The picture stays on the canvas between frames, since a frame without change draws nothing.
    attributes.preserveDrawingBuffer = EM_TRUE;
    context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::Log::Error("This browser gives no WebGL 2 context; the game needs WebGL 2");
        return false;
    }
    FollowCanvasSize();
    engine::Log::Info("Video: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    text = std::make_unique<desktop::TextRasterizer>();
    renderer = std::make_unique<desktop::GlRenderer>(*text);
    if (!renderer->Initialise()) {
        engine::Log::Error("The WebGL renderer could not start (see above)");
        return false;
    }
    redraw.emplace(false, renderer->RefinesStills());
    auto device = std::make_unique<desktop::SdlAudioOutput>();
    device->OpenDevice();
    // The mixer is a plain pointer to the device that audio owns from the next line on; it is
    // valid only as long as audio holds it.
    mixer = device.get();
    audio = std::move(device);

    // Listeners come last because they use what is set up above: OnVisibility, for one, reaches
    // into redraw without a check.
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebBackend::OnMouse);
    // Moves and releases count wherever the pointer is, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebBackend::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebBackend::OnMouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebBackend::OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebBackend::OnVisibility);
    return true;
}

WebBackend::~WebBackend() {
    // The listeners hold a pointer to this object, so they go first. The renderer goes while its
    // context still exists, and before the text rasterizer it was given by reference.
    emscripten_html5_remove_all_event_listeners();
    audio.reset();
    renderer.reset();
    text.reset();
    if (context > 0) emscripten_webgl_destroy_context(context);
}

float WebBackend::NextFrameDelta() {
    if (scripted) return float(kShortestFrame);
    const double now = emscripten_get_now() / 1000.0;
    // Zero marks that no frame has been timed yet, so the first one counts as 1/60 s instead of
    // the whole time since the page loaded.
    if (frameStart == 0.0) {
        frameStart = now;
        return float(kShortestFrame);
    }
    const double elapsed = now - frameStart;
    frameStart = now;
    // After a 3 s gap, as when the tab was in the background, the game advances by just 0.1 s
    // instead of jumping.
    return float(std::clamp(elapsed, 0.0, kLongestDelta));
}

void WebBackend::SetScripted(bool value) {
    scripted = value;
    // The script's frames are not real time; the next real frame starts from now.
    frameStart = 0.0;
}

glm::ivec2 WebBackend::FollowCanvasSize() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    pixelRatio = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    const glm::ivec2 wanted(std::max(1, int(std::lround(cssWidth * pixelRatio))),
                            std::max(1, int(std::lround(cssHeight * pixelRatio))));
    // Setting a canvas's size clears its picture even when the size is the same, so it is set only
    // on a change.
    if (wanted != size) {
        emscripten_set_canvas_element_size(kCanvas, wanted.x, wanted.y);
        size = wanted;
    }
    return size;
}

void WebBackend::FollowSafeArea() {
    // The page's CSS safe-area insets (top, right, bottom, left) in CSS pixels, as its probe element has them.
    double insets[4] = {0, 0, 0, 0};
    // The script writes straight into the array: HEAPF64 counts in doubles, so the byte address is
    // divided by 8. A page without the probe function, or an entry that is no number, gives 0.
    EM_ASM(
        {
            const found = Module.sixfoldSafeInsets ? Module.sixfoldSafeInsets() : [];
            for (let i = 0; i < 4; ++i) HEAPF64[($0 >> 3) + i] = Number(found[i]) || 0;
        },
        insets);
    for (double& inset : insets) inset = std::isfinite(inset) ? std::max(inset * pixelRatio, 0.0) : 0.0;
    const float top = float(insets[0]), right = float(insets[1]), bottom = float(insets[2]), left = float(insets[3]);
    // On a 1080 by 2400 canvas with insets of 90 at the top and 60 at the bottom, this is 1080 by
    // 2250, starting 60 above the lower edge.
    const engine::ScreenRect inside{left, bottom, float(size.x) - left - right, float(size.y) - top - bottom};
    // With no insets, or insets that leave no room, an empty rectangle is passed instead.
    const bool whole = top + right + bottom + left == 0.0f || inside.width <= 0.0f || inside.height <= 0.0f;
    engine::Screen::SetSafeArea(whole ? engine::ScreenRect{} : inside);
}

// The half moves the point to the middle of its CSS pixel. At a ratio of 2 on a canvas 800 high, y
// 10 becomes 21 from the top and so 779 from the bottom.
glm::vec2 WebBackend::FromPagePoint(double x, double y) const {
    // Page points are CSS pixels from the canvas's top left; the game's are device pixels from the bottom left.
    return engine::Input::ClampToScreen(
        {float((x + 0.5) * pixelRatio), float(size.y) - float((y + 0.5) * pixelRatio)});
}

EM_BOOL WebBackend::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    using Kind = engine::PointerChange::Kind;
    auto& backend = *static_cast<WebBackend*>(self);
    // Only the main button presses and releases; moves pass whatever button they report.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const glm::vec2 point = backend.FromPagePoint(event->targetX, event->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        backend.mouseDown = true;
        backend.pendingPointer.push_back({Kind::Press, point});
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // Releases are heard from the whole window, so one whose press did not begin on the canvas
        // is dropped here.
        if (!backend.mouseDown) return EM_FALSE;
        backend.mouseDown = false;
        backend.pendingPointer.push_back({Kind::Release, point});
        return EM_TRUE;
    default:
        backend.pendingPointer.push_back({Kind::Move, point});
        // Moves are not claimed, so the rest of the page still gets them.
        return EM_FALSE;
    }
}

EM_BOOL WebBackend::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    using Kind = engine::PointerChange::Kind;
    auto& backend = *static_cast<WebBackend*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // An event also lists fingers that did not change; without this test a resting finger
        // could be taken for the one that moved or lifted.
        if (!touch.isChanged) continue;
        const glm::vec2 point = backend.FromPagePoint(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // One finger plays; the others rest.
            if (backend.finger) continue;
            backend.finger = touch.identifier;
            backend.pendingPointer.push_back({Kind::Press, point});
        } else if (backend.finger == touch.identifier) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                backend.pendingPointer.push_back({Kind::Move, point});
            } else {
                // Lifting and cancelling both end the drag and free the place, so the next finger
                // to touch can play.
                backend.finger.reset();
                backend.pendingPointer.push_back({Kind::Release, point});
            }
        }
    }
    // Taken, so the browser neither scrolls nor makes mouse events of the touch as well.
    return EM_TRUE;
}

EM_BOOL WebBackend::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    // A held key counts once; its automatic repeats are left to the browser.
    if (event->repeat) return EM_FALSE;
    auto key = KeyOf(*event);
    if (!key) return EM_FALSE;
    auto& backend = *static_cast<WebBackend*>(self);
    backend.pendingKeys.push_back(*key);
    if (*key == engine::Key::F11) ToggleFullscreen();
    return EM_TRUE;
}

void WebBackend::ToggleFullscreen() {
    // The whole page goes fullscreen, so the canvas keeps filling it and follows its new size. Called from the
    // key's own event, which is the gesture browsers ask for.
    EM_ASM({
        const fail = error => console.warn('Sixfold cannot switch fullscreen:', error.message);
        if (document.fullscreenElement) document.exitFullscreen().catch(fail);
        else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(fail);
    });
}

EM_BOOL WebBackend::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    // Only the latest state is kept, so hiding and showing the page between two polls ends as
    // shown.
    backend.pendingPause = event->hidden != 0;
    if (!event->hidden) backend.redraw->Lost();
    return EM_FALSE;
}

void WebBackend::PollEvents(engine::Engine& engine, std::vector<engine::PointerChange>& pointerChanges) {
    if (mixer != nullptr) mixer->StartReadyVoices();
    // The size comes first, since the safe area below is worked out from the size and pixel ratio
    // stored by this call.
    const glm::ivec2 canvas = FollowCanvasSize();
    engine::Screen::SetSize(canvas.x, canvas.y);
    FollowSafeArea();
    // While a script runs, the page's input and pause state are not passed on, but the canvas is
    // still followed.
    if (scripted) return;
    if (pendingPause) engine.SetPaused(*pendingPause);
    pendingPause.reset();
    for (engine::Key key : pendingKeys) engine::Input::PressKey(key);
    pendingKeys.clear();
    // Changes are added in the order they arrived, so a press and release between two polls both
    // reach the engine.
    pointerChanges.insert(pointerChanges.end(), pendingPointer.begin(), pendingPointer.end());
    pendingPointer.clear();
}

void WebBackend::Draw(engine::Engine& engine) {
    if (size.x <= 0 || size.y <= 0) return;
    drawList.Gather(engine);
    const std::optional<desktop::RedrawRule::Frame> frame = redraw->Next(drawList, size.x, size.y);
    // No frame means that the picture on the canvas still holds. The flag lets the clean-up run
    // once per still stretch, and the next drawn frame arms it again.
    if (!frame) {
        // Texts of an earlier screen would otherwise wait for drawn frames that a still picture never brings.
        if (!letGo) renderer->LetGoOfUndrawn();
        letGo = true;
        return;
    }
    letGo = false;
    // The page's canvas is presented whole after every drawn frame, so every frame is drawn whole.
    renderer->Draw(drawList, size.x, size.y, frame->still);
    // The rule is told only after the drawing is done, and the counter covers drawn frames, not
    // calls.
    redraw->Presented(*frame);
    ++framesPresented;
}

bool WebBackend::OpenUrl(const std::string& url) {
    // The new tab gets no hold on this page.
    const int opened = EM_ASM_INT(
        {
            const tab = window.open(UTF8ToString($0), '_blank');
            if (tab === null) return 0;
            tab.opener = null;
            return 1;
        },
        url.c_str());
    // A browser that blocks the new tab returns null for it, which arrives here as 0.
    if (opened == 0) engine::Log::Warning("The browser did not open {}", url);
    return opened != 0;
}

// The second argument has no effect, and browsers without vibration do nothing. A negative length
// becomes 0, which ends a vibration already running.
void WebBackend::Rumble(int milliseconds, int) {
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, std::max(milliseconds, 0));
}

}  // namespace web
