// A hand check of the desktop backend, outside the main build: it opens the real window, lays out a
// Korean label with a bold run and a tinted panel, plays a short beep, runs a few frames, saves a
// screenshot, and writes what the text rasterizer made (a right-aligned two-line text) as a second PNG.
// Then it feeds SDL events through the frame loop and checks what the game sees (pointer, touch, keys,
// fullscreen, resizing, pause, quit, frame pacing). The exit status is 1 when the backend cannot start,
// 2 when a picture cannot be saved, 3 when a check fails.
//
// Build: cmake --build build --target backend_check
// Run: Xvfb :99 -screen 0 1080x1920x24 & DISPLAY=:99 SDL_AUDIODRIVER=dummy build/backend_check /tmp/check

#include "desktop/DesktopBackend.h"
#include "desktop/TextRasterizer.h"

#include "engine/AudioClip.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"

#include <SDL.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numbers>

namespace {

// A rectangle centred at `center` (reference units) with `size`, under `parent`.
engine::GameObject& Place(engine::Scene& scene, const char* name, engine::Transform& parent, glm::vec2 center,
                          glm::vec2 size) {
    auto& object = scene.CreateUIObject(name, &parent);
    auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
    rect.SetAnchors({0.5f, 0.5f});
    rect.SetAnchoredPosition(center);
    rect.SetSizeDelta(size);
    return object;
}

// Writes a texture (rows bottom-up) as a PNG with black under the coverage, so white glyphs show.
bool SaveCoverage(const engine::Texture& texture, const std::filesystem::path& png) {
    std::vector<unsigned char> rgb;
    for (int y = texture.Height() - 1; y >= 0; --y)
        for (int x = 0; x < texture.Width(); ++x) {
            const auto alpha = texture.Pixels()[(std::size_t(y) * std::size_t(texture.Width()) + std::size_t(x)) * 4 + 3];
            rgb.insert(rgb.end(), {alpha, alpha, alpha});
        }
    return stbi_write_png(png.c_str(), texture.Width(), texture.Height(), 3, rgb.data(), texture.Width() * 3) != 0;
}

int failures = 0;
constexpr Uint32 kTouchMouse = std::numeric_limits<Uint32>::max();  // SDL_TOUCH_MOUSEID without its C cast

void Check(const char* what, bool passed) {
    std::printf("%s: %s\n", passed ? "PASS" : "FAIL", what);
    if (!passed) ++failures;
}

bool Near(glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

void PushMouseButton(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushMouseMotion(int x, int y, Uint32 which) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void RunFrames(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
}

// Feeds events through the loop; the window is 540 x 960 points and as many pixels (no HiDPI under X).
void CheckEvents(engine::Engine& engine) {
    using engine::Input;
    const float height = float(engine::Screen::Height());
    Check("screen is the window's drawable size", engine::Screen::Width() == 540 && engine::Screen::Height() == 960);

    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, 0);
    RunFrames(engine, 1);
    Check("mouse press: down at the pixel centre, y from the bottom",
          Input::PointerDown() && Near(Input::PointerPosition(), {100.5f, height - 200.5f}));
    PushMouseMotion(300, 300, kTouchMouse);
    PushMouseMotion(120, 220, 0);
    RunFrames(engine, 1);
    Check("mouse motion moves, a touch's synthetic motion is dropped",
          Near(Input::PointerPosition(), {120.5f, height - 220.5f}));
    PushMouseButton(SDL_MOUSEBUTTONUP, 130, 230, 0);
    RunFrames(engine, 1);
    Check("mouse release", !Input::PointerDown() && Near(Input::PointerPosition(), {130.5f, height - 230.5f}));
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, kTouchMouse);
    RunFrames(engine, 1);
    Check("a touch's synthetic press is dropped", !Input::PointerDown());

    PushFinger(SDL_FINGERDOWN, 5, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 6, 0.9f, 0.9f);
    RunFrames(engine, 1);
    Check("first finger presses in drawable pixels", Input::PointerDown() && Near(Input::PointerPosition(), {135.0f, 240.0f}));
    PushFinger(SDL_FINGERMOTION, 6, 0.1f, 0.1f);
    PushFinger(SDL_FINGERUP, 6, 0.1f, 0.1f);
    RunFrames(engine, 1);
    Check("second finger is ignored", Input::PointerDown() && Near(Input::PointerPosition(), {135.0f, 240.0f}));
    PushFinger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    RunFrames(engine, 1);
    Check("first finger releases", !Input::PointerDown() && Near(Input::PointerPosition(), {270.0f, 480.0f}));

    PushKey(SDLK_LEFT);
    PushKey(SDLK_ESCAPE);
    RunFrames(engine, 1);
    Check("keys arrive for one frame", Input::GetKeyDown(engine::Key::Left) && Input::GetKeyDown(engine::Key::Escape));
    RunFrames(engine, 1);
    Check("keys are gone the next frame", !Input::GetKeyDown(engine::Key::Left));

    PushKey(SDLK_F11);
    RunFrames(engine, 1);
    Check("F11 is a key too", Input::GetKeyDown(engine::Key::F11));
    RunFrames(engine, 20);
    std::printf("fullscreen: %d x %d\n", engine::Screen::Width(), engine::Screen::Height());
    Check("F11 makes the window fill the display", engine::Screen::Width() == 1080 && engine::Screen::Height() == 1920);
    PushKey(SDLK_F11);
    RunFrames(engine, 20);
    // Without a window manager (bare Xvfb) SDL 2 cannot give the old size back, so only the state is checked.
    std::printf("windowed: %d x %d\n", engine::Screen::Width(), engine::Screen::Height());
    Check("F11 again leaves fullscreen", (SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN) == 0);

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 800);
    RunFrames(engine, 20);
    Check("resizing changes the screen size", engine::Screen::Width() == 600 && engine::Screen::Height() == 800);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    RunFrames(engine, 1);
    Check("minimising pauses", engine.IsPaused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    RunFrames(engine, 1);
    Check("restoring resumes", !engine.IsPaused());

    const auto start = std::chrono::steady_clock::now();
    RunFrames(engine, 30);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("30 frames took %.3f s\n", seconds);
    Check("at most 60 frames a second", seconds >= 29.0 / 60.0);

    engine::Log::StartCapture();
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "routed %d", 42);
    const auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    Check("SDL's log lands in the game's log", std::find(lines.begin(), lines.end(), "warning: SDL: routed 42") != lines.end());
    std::printf("opening an address: %s\n", engine::Application::OpenUrl("https://example.invalid/") ? "opened" : "failed");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RunFrames(engine, 1);
    Check("closing asks the loop to end", engine.QuitRequested());
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "backend_check";
    std::filesystem::create_directories(out);

    auto backend = desktop::DesktopBackend::Create({});
    if (!backend) return 1;
    engine::Engine engine(*backend);
    auto& scene = engine.GetScene();

    auto& canvas = scene.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& panel = Place(scene, "Panel", canvas.GetTransform(), {0, 300}, {800, 300});
    panel.AddComponent<engine::Image>().SetColor({0.9f, 0.4f, 0.1f, 1.0f});
    auto& label = Place(scene, "Label", canvas.GetTransform(), {0, -200}, {1000, 200});
    auto& text = label.AddComponent<engine::Text>();
    text.SetString("안녕하세요 <b>Sixfold</b>");
    text.SetFontSize(80);

    std::vector<std::int16_t> beep(engine::AudioClip::kSampleRate / 5);
    for (std::size_t i = 0; i < beep.size(); ++i)
        beep[i] = std::int16_t(8000.0 * std::sin(2.0 * std::numbers::pi * 880.0 * double(i) / engine::AudioClip::kSampleRate));
    auto clip = std::make_shared<engine::AudioClip>("beep", std::move(beep));
    engine.Audio().PlayOneShot(clip, 0.5f);
    engine.Audio().PlayVoice(7, clip, 0.25f, true);

    for (int frame = 0; frame < 30 && !engine.QuitRequested(); ++frame) engine.RunFrame();
    engine.Audio().StopVoice(7);
    engine::Log::Info("Sounds started: {}", engine.Audio().History().size());

    if (!backend->Screenshot(engine, out / "window.png")) return 2;

    desktop::TextRasterizer rasterizer;
    engine::Text block;
    block.SetString("Score <b>1,234</b>\n점수 두 줄");
    block.SetAlignment(engine::TextAnchor::MiddleRight);
    const auto& made = rasterizer.Rasterize(block, 1.5f);
    engine::Log::Info("Two-line text: {} x {} px, same entry again: {}", made.size.x, made.size.y,
                      &rasterizer.Rasterize(block, 1.5f) == &made);
    if (!made.texture || !SaveCoverage(*made.texture, out / "text.png")) return 2;

    CheckEvents(engine);
    return failures == 0 ? 0 : 3;
}
