// A hand check of the desktop backend, outside the main build: it opens the real window, lays out a
// Korean label with a bold run and a tinted panel, plays a short beep, runs a few frames, saves a
// screenshot, and writes what the text rasterizer made (a right-aligned two-line text) as a second PNG.
// The exit status is 1 when the backend cannot start, 2 when a picture cannot be saved.
//
// Build (from the repository root):
//   libs="sdl2 SDL2_ttf SDL2_mixer epoxy fontconfig"
//   g++ -std=c++20 -O1 -Isrc -Ibuild/generated -DGLM_FORCE_XYZW_ONLY -DGLM_ENABLE_EXPERIMENTAL
//       -DSPDLOG_FMT_EXTERNAL $(pkg-config --cflags $libs) tools/backend_check.cpp src/engine/*.cpp
//       src/desktop/*.cpp -o build/backend_check $(pkg-config --libs $libs) -lspdlog -lfmt
// Run: Xvfb :99 -screen 0 1080x1920x24 & DISPLAY=:99 SDL_AUDIODRIVER=dummy build/backend_check /tmp/check

#include "desktop/DesktopBackend.h"
#include "desktop/TextRasterizer.h"

#include "engine/AudioClip.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

#include <stb/stb_image_write.h>

#include <cmath>
#include <filesystem>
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
    return 0;
}
