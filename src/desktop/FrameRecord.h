#pragma once

#include "desktop/PixelRegion.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class MaterialProperties;
class Texture;
}  // namespace engine

namespace desktop {

class DrawList;

// Everything a frame's picture depends on, as plain numbers: every value of the frame's draw list (each
// camera, light, renderer and particle), every interface graphic's rectangle, colour, picture and text, and
// the drawable size. Two frames with equal records look the same, so the window keeps its
// last picture instead of drawing an equal one again. It records more than the renderers read (every
// material value, hidden-by-alpha graphics), never less: a difference may cost a needless frame, never a
// missed one. Each renderer's entry also keeps the pixels it can cover, so that a frame in which only some
// renderers changed need be drawn again only where they were and are.
class FrameRecord {
public:
    // Replaces the record with the frame drawn from `list` at this drawable size.
    void Record(const DrawList& list, int drawableWidth, int drawableHeight);

    // Whether both records show the same picture; a texture counts as the same only while it lives and
    // keeps its pixels' revision.
    bool SameAs(const FrameRecord& other) const { return !ChangedRegion(other); }

    // Where this frame's picture differs from the one `shown` recorded: nothing, the boxes of the renderers
    // that changed (as they were and as they are) when nothing else did, or else the whole drawable.
    std::optional<PixelRegion> ChangedRegion(const FrameRecord& shown) const;

private:
    struct TextureUse {
        std::weak_ptr<const engine::Texture> texture;
        std::uint64_t revision = 0;
    };

    // One renderer's entry: its words and textures, and the pixels it may cover in any camera (`bounded`
    // false when some of it lies behind a camera, so that it may cover anything).
    struct RendererSpan {
        std::size_t wordBegin = 0, wordEnd = 0, textureBegin = 0, textureEnd = 0;
        PixelRegion box;
        bool bounded = true;
    };

    // A shown camera as the renderers' boxes need it.
    struct View {
        glm::mat4 viewProjection;
        PixelRegion pixels;
    };

    void Add(std::uint32_t word) { words.push_back(word); }
    void Add(float value);
    void Add(const float* values, int count);
    void Add(const std::string& text);
    void Add(const std::shared_ptr<const engine::Texture>& texture);
    void Add(const engine::MaterialProperties& properties);
    void RecordScene(const DrawList& list);
    void RecordInterface(const DrawList& list);
    // Where a renderer with this model matrix can draw: its mesh lies within the unit cube around its origin.
    void Bound(const glm::mat4& model, RendererSpan& span) const;
    // Whether the words and textures of [wordBegin, wordEnd) and [textureBegin, textureEnd) equal those of
    // `other` at its own offsets.
    bool SameRange(const FrameRecord& other, std::size_t wordBegin, std::size_t wordEnd, std::size_t otherWordBegin,
                   std::size_t otherWordEnd, std::size_t textureBegin, std::size_t textureEnd,
                   std::size_t otherTextureBegin, std::size_t otherTextureEnd) const;

    std::vector<std::uint32_t> words;
    std::vector<TextureUse> textures;
    std::vector<RendererSpan> spans;
    std::vector<View> views;
    PixelRegion whole;
};

}  // namespace desktop
