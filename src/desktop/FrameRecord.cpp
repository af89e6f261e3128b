/*
 * Decides how much of the window has to be drawn again by comparing two frames as data. Record
 * flattens a draw list into 32-bit words and a parallel list of textures, noting for each renderer
 * which stretch of both is its own and which pixels it can touch. ChangedRegion then walks two
 * such records side by side: a difference inside a renderer's stretch costs only its old and new
 * boxes, while a difference anywhere else costs the whole drawable. Both records must have been
 * filled by Record first.
 */
#include "desktop/FrameRecord.h"

#include "desktop/DrawList.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/MaterialProperties.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <variant>

namespace desktop {
namespace {
// Kinds of entries, so that differently shaped records never read alike.
enum Tag : std::uint32_t {
    kSize = 1,
    kCamera,
    kLight,
    kRenderer,
    kParticles,
    kImage,
    kText,
    kOther,
    kTexture,
    kNoTexture
};

// Pixels around a renderer's box that its drawing may still touch: rounding, smoothed edges, wide lines.
constexpr int kBoxMargin = 2;

}  // namespace

void FrameRecord::Add(float value) {
    // The bits are kept, not the value, so comparing is exact: 0.0 and -0.0 count as a change,
    // while a NaN equals itself when its bits are the same. At worst this causes a redraw that was
    // not needed.
    words.push_back(std::bit_cast<std::uint32_t>(value));
}

void FrameRecord::Add(const float* values, int count) {
    for (int i = 0; i < count; ++i) Add(values[i]);
}

void FrameRecord::Add(const std::string& text) {
    // The length goes first so that neighbouring strings cannot run into each other and the zero
    // padding of the last word is not mistaken for text. Five characters become the word 5, one
    // full word, and a word holding the last byte and three zero bytes.
    Add(std::uint32_t(text.size()));
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, text.data() + i, std::min<std::size_t>(4, text.size() - i));
        Add(word);
    }
}

void FrameRecord::Add(const std::shared_ptr<const engine::Texture>& texture) {
    if (!texture) {
        Add(kNoTexture);
        return;
    }
    // The texture itself is compared by identity in SameAs; its place in the words keeps the order.
    Add(kTexture);
    // The revision is stored as it is now, so a texture whose revision moves later differs from
    // this entry although it is still the same object.
    textures.push_back({texture, texture->Revision()});
}

void FrameRecord::Add(const engine::MaterialProperties& properties) {
    Add(std::uint32_t(properties.Values().size()));
    // Entries are compared by position, so the same properties met in another order would count as
    // a change.
    for (const auto& [name, value] : properties.Values()) {
        Add(name);
        // The index of the alternative keeps values of different types apart even when their bits
        // agree.
        Add(std::uint32_t(value.index()));
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // A vector is spread into four floats; each other alternative needs an Add
                // overload of its own.
                if constexpr (std::is_same_v<V, glm::vec4>)
                    Add(glm::value_ptr(v), 4);
                else
                    Add(v);
            },
            value);
    }
}

// Starts from nothing each time, so one record can be reused frame after frame. The drawable size
// comes first in the words, which makes a resize show up before any renderer's box is looked at.
void FrameRecord::Record(const DrawList& list, int drawableWidth, int drawableHeight) {
    words.clear();
    textures.clear();
    spans.clear();
    views.clear();
    whole = {0, 0, drawableWidth, drawableHeight};
    Add(kSize);
    Add(std::uint32_t(drawableWidth));
    Add(std::uint32_t(drawableHeight));
    RecordScene(list);
    RecordInterface(list);
}

// Each entry of the list is taken apart whole, so that a value added to an entry does not compile here until
// it is recorded too.
void FrameRecord::RecordScene(const DrawList& list) {
    for (const DrawList::Camera& camera : list.Cameras()) {
        const auto& [rect, viewport, view, projection, position, depth, clears, background] = camera;
        Add(kCamera);
        Add(&rect.x, 1);
        Add(&rect.y, 1);
        Add(&rect.width, 1);
        Add(&rect.height, 1);
        Add(std::uint32_t(viewport.x));
        Add(std::uint32_t(viewport.y));
        Add(std::uint32_t(viewport.width));
        Add(std::uint32_t(viewport.height));
        Add(glm::value_ptr(view), 16);
        Add(glm::value_ptr(projection), 16);
        Add(glm::value_ptr(position), 3);
        Add(depth);
        Add(std::uint32_t(clears));
        Add(glm::value_ptr(background), 4);
        // All views have to be in place before the first renderer is recorded, because Bound
        // projects each renderer through every one of them.
        views.push_back({projection * view, viewport});
    }
    for (const DrawList::Light& light : list.Lights()) {
        const auto& [rotation, color, intensity, ambient] = light;
        Add(kLight);
        Add(glm::value_ptr(rotation), 4);
        Add(glm::value_ptr(color), 3);
        Add(intensity);
        Add(glm::value_ptr(ambient), 3);
    }
    for (const DrawList::Renderer& renderer : list.Renderers()) {
        const auto& [model, mesh, shader, sides, properties] = renderer;
        // The span runs from before the tag to after the last property, in words and in textures
        // alike, so that nothing of the renderer leaks into the stretches between spans, where a
        // difference redraws everything.
        RendererSpan span;
        span.wordBegin = words.size();
        span.textureBegin = textures.size();
        Add(kRenderer);
        Add(std::uint32_t(mesh));
        Add(std::uint32_t(shader));
        Add(std::uint32_t(sides));
        Add(glm::value_ptr(model), 16);
        // The values behind the pointer are copied into the words, so later changes to the
        // properties do not alter this record.
        Add(*properties);
        span.wordEnd = words.size();
        span.textureEnd = textures.size();
        Bound(model, span);
        spans.push_back(span);
    }
    // Particles have no span, so one that moves makes the whole drawable count as changed.
    Add(kParticles);
    Add(std::uint32_t(list.Particles().size()));
    for (const DrawList::Particle& particle : list.Particles()) {
        const auto& [position, color, size] = particle;
        Add(glm::value_ptr(position), 3);
        Add(glm::value_ptr(color), 4);
        Add(size);
    }
}

// Finds the pixels a renderer can touch by projecting the eight corners of a unit cube around its
// origin through each camera and joining the resulting boxes. This holds only for meshes that stay
// within -0.5 to 0.5 on each axis; a larger one would leave old pixels behind when it moves.
void FrameRecord::Bound(const glm::mat4& model, RendererSpan& span) const {
    for (const View& view : views) {
        const glm::mat4 toClip = view.viewProjection * model;
        glm::vec2 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number pick the sign on x, y and z: corner 5, binary
            // 101, is (0.5, -0.5, 0.5).
            const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f,
                                  1.0f);
            const glm::vec4 clip = toClip * local;
            // A corner at or behind the camera's plane projects nowhere sensible: the box is not bounded.
            if (clip.w <= 1e-4f) {
                // One camera without a sensible box is enough to give up on the others, since
                // ChangedRegion redraws everything for a changed renderer that is not bounded.
                span.bounded = false;
                return;
            }
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
        // Wholly outside the camera's view there is nothing to draw; otherwise the box is clamped to the view
        // first, so that its numbers stay within int.
        if (high.x < -1.0f || high.y < -1.0f || low.x > 1.0f || low.y > 1.0f) continue;
        const glm::vec2 origin(float(view.pixels.x), float(view.pixels.y));
        const glm::vec2 size(float(view.pixels.width), float(view.pixels.height));
        // Maps -1 to 1 onto the viewport's pixels. In a view at x 0 and 540 wide, -0.5 to 0.25
        // becomes 135 to 337.5, and rounding outwards with the margin gives 133 to 340.
        low = origin + (glm::max(low, -1.0f) * 0.5f + 0.5f) * size;
        high = origin + (glm::min(high, 1.0f) * 0.5f + 0.5f) * size;
        const int left = int(std::floor(low.x)) - kBoxMargin, bottom = int(std::floor(low.y)) - kBoxMargin;
        const int right = int(std::ceil(high.x)) + kBoxMargin, top = int(std::ceil(high.y)) + kBoxMargin;
        // The margin can reach past the view's edge, so the box is cut back to the view before it
        // is joined.
        span.box = span.box.United(PixelRegion{left, bottom, right - left, top - bottom}.Intersected(view.pixels));
    }
}

// These words follow the last renderer's span, so any change to a graphic, such as a new label
// text, redraws the whole drawable.
void FrameRecord::RecordInterface(const DrawList& list) {
    for (const engine::Graphic* graphic : list.Graphics()) {
        const engine::RectTransform& rect = graphic->Rect();
        const glm::mat4 m = rect.LocalToWorldMatrix();
        const engine::LocalRect area = rect.Rect();
        const auto* button = graphic->GetComponent<engine::Button>();
        // The tint applies only to the graphic the button names as its target; white stands in for
        // all others, so that every entry has the same shape.
        const glm::vec4 tint = button && button->TargetGraphic() == graphic ? button->CurrentTint() : glm::vec4(1.0f);
        const glm::vec4 color = graphic->Color();
        if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
            Add(kImage);
            Add(image->Sprite());
            Add(image->CornerRadius());
            Add(std::uint32_t(image->PreserveAspect()));
        } else if (const auto* label = dynamic_cast<const engine::Text*>(graphic)) {
            Add(kText);
            Add(label->String());
            Add(std::uint32_t(label->FontSize()));
            Add(std::uint32_t(label->Alignment()));
            Add(std::uint32_t(label->Bold()));
            Add(std::uint32_t(label->RichText()));
            const glm::vec4 outline = label->OutlineColor();
            Add(glm::value_ptr(outline), 4);
            Add(label->OutlineWidth());
        } else {
            // Only the shared values below are compared for such a graphic. A kind with looks of
            // its own needs a branch above, or its changes go unnoticed.
            Add(kOther);
        }
        Add(glm::value_ptr(m), 16);
        Add(glm::value_ptr(area.min), 2);
        Add(glm::value_ptr(area.size), 2);
        Add(glm::value_ptr(color), 4);
        Add(glm::value_ptr(tint), 4);
        Add(graphic->Material());
    }
}

bool FrameRecord::SameRange(const FrameRecord& other, std::size_t wordBegin, std::size_t wordEnd,
                            std::size_t otherWordBegin, std::size_t otherWordEnd, std::size_t textureBegin,
                            std::size_t textureEnd, std::size_t otherTextureBegin, std::size_t otherTextureEnd) const {
    // The lengths are compared first because std::equal is given no end for the other record and
    // would read past its range if that were shorter.
    if (wordEnd - wordBegin != otherWordEnd - otherWordBegin ||
        textureEnd - textureBegin != otherTextureEnd - otherTextureBegin)
        return false;
    if (!std::equal(words.begin() + std::ptrdiff_t(wordBegin), words.begin() + std::ptrdiff_t(wordEnd),
                    other.words.begin() + std::ptrdiff_t(otherWordBegin)))
        return false;
    for (std::size_t i = 0; i < textureEnd - textureBegin; ++i) {
        const TextureUse& mine = textures[textureBegin + i];
        const TextureUse& theirs = other.textures[otherTextureBegin + i];
        const auto texture = mine.texture.lock();
        // Textures are not kept alive by the record. One that is gone matches nothing, not even
        // another that is gone, as two null pointers would otherwise compare equal.
        if (!texture || texture != theirs.texture.lock() || mine.revision != theirs.revision) return false;
    }
    return true;
}

std::optional<PixelRegion> FrameRecord::ChangedRegion(const FrameRecord& shown) const {
    // Renderers are paired by their place in the list, so with different counts there is no
    // telling which belongs to which.
    if (spans.size() != shown.spans.size()) return whole;
    PixelRegion changed;
    bool anyChange = false;
    // The words between renderers (size, cameras, lights, particles, the interface) must match exactly;
    // a renderer that differs adds where it was and where it is.
    std::size_t word = 0, otherWord = 0, texture = 0, otherTexture = 0;
    // Takes one more turn than there are renderers, as the stretches between spans number one more
    // than the spans. With two renderers these are the words before the first, between the two,
    // and after the second; the last turn checks only the stretch after the final span.
    for (std::size_t i = 0; i <= spans.size(); ++i) {
        const bool last = i == spans.size();
        const std::size_t wordEnd = last ? words.size() : spans[i].wordBegin;
        const std::size_t otherWordEnd = last ? shown.words.size() : shown.spans[i].wordBegin;
        const std::size_t textureEnd = last ? textures.size() : spans[i].textureBegin;
        const std::size_t otherTextureEnd = last ? shown.textures.size() : shown.spans[i].textureBegin;
        if (!SameRange(shown, word, wordEnd, otherWord, otherWordEnd, texture, textureEnd, otherTexture,
                       otherTextureEnd))
            return whole;
        if (last) break;
        const RendererSpan& mine = spans[i];
        const RendererSpan& theirs = shown.spans[i];
        if (!SameRange(shown, mine.wordBegin, mine.wordEnd, theirs.wordBegin, theirs.wordEnd, mine.textureBegin,
                       mine.textureEnd, theirs.textureBegin, theirs.textureEnd)) {
            // The stretch before the first span has already matched, so size and cameras are the
            // same in both frames and the two boxes can be joined in the same pixels.
            if (!mine.bounded || !theirs.bounded) return whole;
            anyChange = true;
            // The old box is needed to wipe the renderer from where it was. The result is a single
            // box, so changes at x 10 to 20 and 50 to 60 also take in the pixels between them.
            changed = changed.United(mine.box).United(theirs.box);
        }
        // Continues behind this renderer in both records, whose offsets may drift apart when a
        // changed renderer has more or fewer words than before.
        word = mine.wordEnd;
        otherWord = theirs.wordEnd;
        texture = mine.textureEnd;
        otherTexture = theirs.textureEnd;
    }
    // No value means the picture on screen already matches this frame, as opposed to a region that
    // must be drawn.
    if (!anyChange) return std::nullopt;
    // Renderers that changed only where no camera sees them change no pixel.
    changed = changed.Intersected(whole);
    if (changed.Empty()) return std::nullopt;
    return changed;
}

}  // namespace desktop
