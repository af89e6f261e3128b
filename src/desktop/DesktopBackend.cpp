#include "desktop/DesktopBackend.h"

#include "desktop/FirstWindowSize.h"
#include "desktop/GlRenderer.h"
#include "desktop/GlTextureCache.h"
#include "desktop/GlxSubBufferCopy.h"
#include "desktop/SdlAudioOutput.h"
#include "desktop/TextRasterizer.h"
#include "desktop/WindowIcon.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Texture.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <limits>
#include <string_view>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace desktop {
namespace {

constexpr double kShortestFrame = 1.0 / 60.0;
// Idle motion drawn in part by a software renderer is shown at 15 frames a second: every fourth frame of the
// 60 Hz loop, whose frames come at least this far apart. The home cube's quarter turn a second then moves in
// steps of six degrees, and its spin costs the processor about what a game's animated menu does.
constexpr double kShortestIdleFrame = 1.0 / 18.0;
// The longest time one frame reports, so that a stall does not make the game jump ahead.
constexpr double kLongestDelta = 0.1;
// SDL_TOUCH_MOUSEID, the mouse id of the mouse events SDL makes from touches (the macro is a C cast).
constexpr Uint32 kTouchMouse = std::numeric_limits<Uint32>::max();

// SDL's text is passed as an argument and not as the format, so braces in it are printed as they
// are. Critical messages share the default case with errors.
void RouteSdlLog(void*, int, SDL_LogPriority priority, const char* message) {
    switch (priority) {
    case SDL_LOG_PRIORITY_VERBOSE:
    case SDL_LOG_PRIORITY_DEBUG: engine::Log::Get().debug("SDL: {}", message); break;
    case SDL_LOG_PRIORITY_INFO: engine::Log::Info("SDL: {}", message); break;
    case SDL_LOG_PRIORITY_WARN: engine::Log::Warning("SDL: {}", message); break;
    default: engine::Log::Error("SDL: {}", message); break;
    }
}

// Maps by key code, the symbol of the player's layout, and not by the key's position. Keypad
// digits and Enter count as the main keys, the Back key of Android as Escape, and either Shift key
// turns Tab into ShiftTab; other keys give nothing.
std::optional<engine::Key> KeyOf(SDL_Keycode code, Uint16 modifiers) {
    switch (code) {
    case SDLK_1:
    case SDLK_KP_1: return engine::Key::One;
    case SDLK_2:
    case SDLK_KP_2: return engine::Key::Two;
    case SDLK_3:
    case SDLK_KP_3: return engine::Key::Three;
    case SDLK_TAB: return (modifiers & KMOD_SHIFT) != 0 ? engine::Key::ShiftTab : engine::Key::Tab;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return engine::Key::Escape;
    case SDLK_LEFT: return engine::Key::Left;
    case SDLK_RIGHT: return engine::Key::Right;
    case SDLK_UP: return engine::Key::Up;
    case SDLK_DOWN: return engine::Key::Down;
    case SDLK_q: return engine::Key::Q;
    case SDLK_e: return engine::Key::E;
    case SDLK_SPACE: return engine::Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return engine::Key::Enter;
    case SDLK_F11: return engine::Key::F11;
    default: return std::nullopt;
    }
}

std::optional<engine::PadButton> PadButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return engine::PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return engine::PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return engine::PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return engine::PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START: return engine::PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return engine::PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return engine::PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return engine::PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return engine::PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return engine::PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return engine::PadButton::Right;
    default: return std::nullopt;
    }
}

// The stick counts as pushed beyond about half way and as back in the middle below a quarter, so that a
// stick held near the edge of the dead zone does not press again and again.
constexpr int kStickPushed = 16000;
constexpr int kStickReleased = 8000;

// Where one stick axis points, given where it pointed before.
int StickDirection(int value, int before) {
    if (value >= kStickPushed) return 1;
    if (value <= -kStickPushed) return -1;
    // From the middle, 10000 still gives 0; after 17000 has given 1, 10000 keeps 1 and only 8000
    // or less gives 0 again.
    if (before != 0 && std::abs(value) > kStickReleased) return before;
    return 0;
}

}  // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Create(const DesktopOptions& options) {
    std::unique_ptr<DesktopBackend> backend = StartVideo(options);
    if (!backend || !backend->OpenWindow()) return nullptr;
    const glm::ivec2 drawable = backend->DrawableSize();
    engine::Screen::SetSize(drawable.x, drawable.y);
    return backend;
}

std::unique_ptr<DesktopBackend> DesktopBackend::StartVideo(const DesktopOptions& options) {
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
    // The fonts are looked up while the window and its GL context open, which takes far longer.
    backend->fonts = std::async(std::launch::async, &FontLocator::Locate);
    if (!backend->OpenVideo()) return nullptr;
    backend->firstSize = FirstSize(options);
    backend->startsFullscreen = options.fullscreen;
    backend->audio = std::make_unique<SdlAudioOutput>();
    engine::Screen::SetSize(backend->firstSize.x, backend->firstSize.y);
    return backend;
}

bool DesktopBackend::OpenWindow() { return MakeWindow() && StartRenderer(std::move(fonts)); }

bool DesktopBackend::OpenVideo() {
    SDL_LogGetOutputFunction(&previousLogOutput, &previousLogData);
    SDL_LogSetOutputFunction(RouteSdlLog, nullptr);
    // SDL blocks the screensaver for as long as it runs; the game blocks it only while a round is played.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error("No display found ({}). Set $DISPLAY to a running X server (or SDL_VIDEODRIVER to a "
                           "video driver that works here), or run with --headless.",
                           SDL_GetError());
        return false;
    }
    // With no display SDL quietly picks a driver that shows nothing; only a request for it is honoured.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
        engine::Log::Error("No display found (SDL could only start its \"{}\" video driver, which shows nothing). Set "
                           "$DISPLAY to a running X server (or SDL_VIDEODRIVER to a video driver that works here), or "
                           "run with --headless.",
                           driver);
        return false;
    }
    return true;
}

glm::ivec2 DesktopBackend::FirstSize(const DesktopOptions& options) {
    const glm::ivec2 size(options.width, options.height);
    if (!options.fitToDisplay) return size;
    // The window opens centred on the first display, so that display's bounds and density count.
    SDL_Rect usable{};
    const glm::ivec2 free = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? glm::ivec2(usable.w, usable.h) : glm::ivec2(0);
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
    const glm::ivec2 fitted = FirstWindowSize::Fit(size, free, dpi);
    engine::Log::Info("Window {}x{} (display {}x{} free, {:.0f} dpi)", fitted.x, fitted.y, free.x, free.y, dpi);
    return fitted;
}

bool DesktopBackend::MakeWindow() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (startsFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Sixfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, firstSize.x, firstSize.y,
                              flags);
    if (window != nullptr) {
        SDL_SetWindowMinimumSize(window, FirstWindowSize::kMinimum.x, FirstWindowSize::kMinimum.y);
        context = SDL_GL_CreateContext(window);
    }
    if (context == nullptr) {
        engine::Log::Error("No OpenGL 3.3 core context could be made ({}). The game needs GL 3.3 core; update "
                           "the graphics driver, or run with --headless.",
                           SDL_GetError());
        return false;
    }
    if (epoxy_gl_version() < 33) {
        engine::Log::Error("The driver gave OpenGL {}.{}, not 3.3 core. Update the graphics driver, or run with "
                           "--headless.",
                           epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return false;
    }
    return true;
}

bool DesktopBackend::StartRenderer(std::future<FontLocator::Faces> located) {
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    engine::Log::Info("Video {}: OpenGL {} on {}; vsync {}", SDL_GetCurrentVideoDriver(),
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)), vsync ? "on" : "off");

    text = std::make_unique<TextRasterizer>(std::move(located));
    renderer = std::make_unique<GlRenderer>(*text);
    if (!renderer->Initialise()) {
        engine::Log::Error("The OpenGL renderer could not start (see above); run with --headless.");
        return false;
    }
    // A software renderer pays for every pixel drawn and shown; graphics hardware draws whole frames for
    // next to nothing, and swapping keeps its timing.
    if (renderer->RefinesStills()) subBuffer = GlxSubBufferCopy::ForCurrentContext();
    if (subBuffer) engine::Log::Info("Frames are drawn and shown only where they change");
    redraw.emplace(subBuffer != nullptr, renderer->RefinesStills());
    return true;
}

void DesktopBackend::PaintShownPictures(engine::Engine& engine) {
    std::vector<const engine::Texture*> pictures;
    for (const engine::Graphic* graphic : engine.Events().GraphicsInDrawOrder())
        if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) pictures.push_back(image->Sprite().get());
    GlTextureCache::Paint(pictures);
}

void DesktopBackend::FinishStart() {
    firstFrameShown = true;
    SetIcon();
    // Controllers are optional: without the subsystem the game is played with the keys and the pointer. Those
    // already connected are announced as added, as a later one is.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warning("Game controllers are not available: {}", SDL_GetError());
    audio->OpenDevice();
}

void DesktopBackend::SetIcon() {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> pixels = WindowIcon::Pixels(kSide);
    // The surface borrows the pixel buffer and does not copy it, so `pixels` must outlive the
    // surface. The pitch is 4 bytes for each of the 64 pixels in a row.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        engine::Log::Warning("The window gets no icon: {}", SDL_GetError());
        return;
    }
    // SDL copies the pixels into the window's property.
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Also runs after a failed Start, hence the null tests. Controllers and audio go before SDL shuts
// down, and the renderer goes before the text it refers to and before the context. The log
// function is restored last, so messages from the shutdown still reach the engine's log.
DesktopBackend::~DesktopBackend() {
    if (context != nullptr) engine::Log::Info("{} frames were drawn", framesPresented);
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    pads.clear();
    audio.reset();
    renderer.reset();
    text.reset();
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    SDL_LogSetOutputFunction(previousLogOutput, previousLogData);
}

// Sleeps out the rest of a short frame and returns the seconds since the previous call. After 5 ms
// it sleeps about 11.7 ms; after 250 ms it does not sleep and returns 0.1.
float DesktopBackend::NextFrameDelta() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero marks the first call, which has no earlier frame to measure from and reports one frame
    // of normal length.
    if (frameStart == 0) {
        frameStart = now;
        return float(kShortestFrame);
    }
    double elapsed = double(now - frameStart) / frequency;
    if (elapsed < kShortestFrame) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kShortestFrame - elapsed));
        // A sleep can last longer than asked, so the time is measured again instead of assumed.
        now = SDL_GetPerformanceCounter();
        elapsed = double(now - frameStart) / frequency;
    }
    // The true time is stored, not the capped one, so time beyond the cap is dropped and not made
    // up in later frames.
    frameStart = now;
    return float(std::min(elapsed, kLongestDelta));
}

glm::ivec2 DesktopBackend::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

// Turns a mouse point in window units, y downwards, into drawable pixels, y upwards, aiming at the
// middle of the unit. In a 400 x 800 window with an 800 x 1600 drawable, (10, 20) becomes (21,
// 1559).
glm::vec2 DesktopBackend::FromWindowPoint(int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const glm::vec2 drawable(DrawableSize());
    // The lower bound of 1 keeps a window reported with no width or height from causing a division
    // by zero.
    const glm::vec2 scale = drawable / glm::vec2(std::max(windowWidth, 1), std::max(windowHeight, 1));
    // A drag that leaves the window goes on reporting points outside it.
    return engine::Input::ClampToScreen({(float(x) + 0.5f) * scale.x, drawable.y - (float(y) + 0.5f) * scale.y});
}

void DesktopBackend::ToggleFullscreen() {
    // The desktop fullscreen flag contains the bit of the plain one, so this test recognises both
    // kinds.
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::Log::Warning("Cannot switch fullscreen: {}", SDL_GetError());
}

void DesktopBackend::HandleWindowEvent(engine::Engine& engine, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: engine.RequestQuit(); break;
    // Only a window the player cannot see is in the background; clicking another window is not.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: engine.SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: engine.SetPaused(false); break;
    case SDL_WINDOWEVENT_EXPOSED: redraw->Lost(); break;
    default: break;
    }
}

void DesktopBackend::HandleControllerDevice(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is the device index here; the pad is known afterwards by its joystick instance id.
        SDL_GameController* pad = SDL_GameControllerOpen(event.which);
        if (pad == nullptr) {
            engine::Log::Warning("A game controller could not be opened: {}", SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // SDL can report a pad that is already open, and opening it again only raises its use
        // count. The close gives that extra use back and leaves the known pad open.
        if (std::any_of(pads.begin(), pads.end(), [id](const auto& known) { return known.first == id; })) {
            SDL_GameControllerClose(pad);
        } else {
            pads.emplace_back(id, pad);
            const char* name = SDL_GameControllerName(pad);
            engine::Log::Info("Game controller connected: {}", name ? name : "unnamed");
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // For a removal `which` is the instance id, the same key the list was filled with. A pad
        // that was never opened is simply not found.
        auto gone = std::find_if(pads.begin(), pads.end(), [&](const auto& known) { return known.first == event.which; });
        if (gone != pads.end()) {
            SDL_GameControllerClose(gone->second);
            pads.erase(gone);
            engine::Log::Info("Game controller disconnected");
        }
    }
    engine::Input::SetPadConnected(!pads.empty());
}

// Turns the left stick into single direction presses. A press is sent only when an axis takes a
// new direction other than the middle, so holding the stick does not repeat it.
void DesktopBackend::HandleStick(const SDL_ControllerAxisEvent& event) {
    using engine::PadButton;
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const int now = StickDirection(event.value, stickX);
        if (now != stickX && now != 0) engine::Input::PressPadButton(now > 0 ? PadButton::Right : PadButton::Left);
        stickX = now;
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y axis grows downwards.
        const int now = StickDirection(event.value, stickY);
        if (now != stickY && now != 0) engine::Input::PressPadButton(now > 0 ? PadButton::Down : PadButton::Up);
        stickY = now;
    }
}

void DesktopBackend::Rumble(int milliseconds, int amplitude) {
    // The factor 257 stretches 0 to 255 over SDL's full 16-bit range: 255 gives 65535 and 128
    // gives 32896. Clamping comes first so that the product fits. Both motors get the same
    // strength.
    const auto strength = Uint16(std::clamp(amplitude, 0, 255) * 257);
    for (auto& [id, pad] : pads)
        if (SDL_GameControllerRumble(pad, strength, strength, Uint32(std::max(milliseconds, 0))) != 0)
            engine::Log::Get().debug("No rumble on this controller: {}", SDL_GetError());
}

void DesktopBackend::PollEvents(engine::Engine& engine, std::vector<engine::PointerChange>& pointerChanges) {
    if (framesPresented > 0 && !firstFrameShown) FinishStart();
    audio->StartReadyVoices();
    const glm::ivec2 size = DrawableSize();
    engine::Screen::SetSize(size.x, size.y);
    if (engine::Screen::KeepAwake() != keptAwake) {
        keptAwake = engine::Screen::KeepAwake();
        if (keptAwake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT: engine.RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: engine.SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine.SetPaused(false); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(engine, event.window); break;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) break;
            if (auto key = KeyOf(event.key.keysym.sym, event.key.keysym.mod)) {
                engine::Input::PressKey(*key);
                if (*key == engine::Key::F11) ToggleFullscreen();
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: HandleControllerDevice(event.cdevice); break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto button = PadButtonOf(event.cbutton.button)) engine::Input::PressPadButton(*button);
            break;
        case SDL_CONTROLLERAXISMOTION: HandleStick(event.caxis); break;
        default: HandlePointer(event, size, pointerChanges); break;
        }
    }
}

void DesktopBackend::HandlePointer(const SDL_Event& event, glm::ivec2 size,
                                   std::vector<engine::PointerChange>& pointerChanges) {
    using Kind = engine::PointerChange::Kind;
    const auto fromTouch = [&size](float x, float y) {
        return engine::Input::ClampToScreen({x * float(size.x), (1.0f - y) * float(size.y)});
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == kTouchMouse || event.button.button != SDL_BUTTON_LEFT) break;
        pointerChanges.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                                  FromWindowPoint(event.button.x, event.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == kTouchMouse) break;
        pointerChanges.push_back({Kind::Move, FromWindowPoint(event.motion.x, event.motion.y)});
        break;
    case SDL_FINGERDOWN:
        if (finger) break;
        finger = event.tfinger.fingerId;
        pointerChanges.push_back({Kind::Press, fromTouch(event.tfinger.x, event.tfinger.y)});
        break;
    case SDL_FINGERMOTION:
        if (finger != event.tfinger.fingerId) break;
        pointerChanges.push_back({Kind::Move, fromTouch(event.tfinger.x, event.tfinger.y)});
        break;
    case SDL_FINGERUP:
        if (finger != event.tfinger.fingerId) break;
        finger.reset();
        pointerChanges.push_back({Kind::Release, fromTouch(event.tfinger.x, event.tfinger.y)});
        break;
    default: break;
    }
}

void DesktopBackend::Draw(engine::Engine& engine) {
    const glm::ivec2 size = DrawableSize();
    if (size.x <= 0 || size.y <= 0) return;  // minimised: nothing to draw into
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // An idle frame due too soon is not even gathered. The record of the picture on screen stays, so the next
    // frame draws both frames' change; a frame that must be drawn whole is never put off.
    if (engine::Screen::IdleMotion() && redraw->DrawsInPart(size.x, size.y) &&
        double(now - lastShown) < kShortestIdleFrame * double(SDL_GetPerformanceFrequency()))
        return;
    drawList.Gather(engine);
    const std::optional<RedrawRule::Frame> frame = redraw->Next(drawList, size.x, size.y);
    if (!frame) {
        if (!heapTrimmed) ReturnFreeMemory();
        return;
    }
    lastShown = now;
    heapTrimmed = false;
    renderer->Draw(drawList, size.x, size.y, frame->still, frame->region);
    if (frame->inPart)
        subBuffer->Show(frame->region);
    else
        SDL_GL_SwapWindow(window);
    redraw->Presented(*frame);
    ++framesPresented;
    movingTrim.AfterFrame(now, SDL_GetPerformanceFrequency());
}

void DesktopBackend::ReturnFreeMemory() {
    heapTrimmed = true;
    // Texts of an earlier screen or of a finished tween would wait for 300 drawn frames, which a still
    // picture never brings.
    renderer->LetGoOfUndrawn();
#ifdef __GLIBC__
    // The heap keeps the pages of blocks freed inside it (a screen's texts, a composed piece's mix, the
    // driver's scratch) until told; once the picture is still they go back to the system.
    malloc_trim(0);
#endif
}

bool DesktopBackend::Screenshot(engine::Engine& engine, const std::filesystem::path& png) {
    const glm::ivec2 size = DrawableSize();
    drawList.Gather(engine);
    renderer->Draw(drawList, size.x, size.y, true);
    // The kept back buffer now holds this picture rather than the one on screen: the next frame starts whole.
    if (subBuffer) redraw->Lost();
    return renderer->SaveScreenshot(png, size.x, size.y);
}

bool DesktopBackend::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Warning("Cannot open {}: {}", url, SDL_GetError());
    return false;
}

engine::AudioOutput& DesktopBackend::Audio() { return *audio; }

// Takes window units, not pixels; the resulting drawable size reaches Screen with a later
// PollEvents.
void DesktopBackend::Resize(int width, int height) { SDL_SetWindowSize(window, width, height); }

}  // namespace desktop
