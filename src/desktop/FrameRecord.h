#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Engine;
class Light;
class MaterialProperties;
class MeshRenderer;
class ParticleSystem;
class Texture;
}  // namespace engine

namespace desktop {

// Everything a frame's picture depends on, as plain numbers: every shown renderer's pose, mesh, shader and
// material values, every camera, light and particle, every interface graphic's rectangle, colour, picture
// and text, and the drawable size. Two frames with equal records look the same, so the window keeps its
// last picture instead of drawing an equal one again. It records more than the renderers read (every
// material value, hidden-by-alpha graphics), never less: a difference may cost a needless frame, never a
// missed one.
class FrameRecord {
public:
    // Replaces the record with the engine's current frame at this drawable size.
    void Record(engine::Engine& engine, int drawableWidth, int drawableHeight);

    // Whether both records show the same picture; a texture counts as the same only while it lives and
    // keeps its pixels' revision.
    bool SameAs(const FrameRecord& other) const;

private:
    struct TextureUse {
        std::weak_ptr<const engine::Texture> texture;
        std::uint64_t revision = 0;
    };

    void Add(std::uint32_t word) { words.push_back(word); }
    void Add(float value);
    void Add(const float* values, int count);
    void Add(const std::string& text);
    void Add(const std::shared_ptr<const engine::Texture>& texture);
    void Add(const engine::MaterialProperties& properties);
    void RecordScene(engine::Engine& engine);
    void RecordInterface(engine::Engine& engine);

    std::vector<std::uint32_t> words;
    std::vector<TextureUse> textures;

    // The scene's drawable components as of scene revision `collected`, found again only when it changes.
    std::vector<const engine::MeshRenderer*> renderers;
    std::vector<const engine::Camera*> cameras;
    std::vector<const engine::ParticleSystem*> particles;
    std::vector<const engine::Light*> lights;
    std::uint64_t collected = ~std::uint64_t(0);
};

}  // namespace desktop
