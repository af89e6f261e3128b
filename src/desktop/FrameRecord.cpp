/*
 * Flattens what a frame would show into a list of 32-bit words and a list of textures, so that two
 * frames can be compared without drawing either. Record refills both lists with the drawable size,
 * then the scene, then the interface, and the Add overloads do the packing. SameAs compares the
 * words exactly and the textures by identity and revision. State that alters the picture has to
 * pass through Record, or a change to it goes unnoticed. The component lists gathered from the
 * scene outlive a call and are rebuilt when the scene's structure revision changes.
 */
#include "desktop/FrameRecord.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/MaterialProperties.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

#include <glm/gtc/type_ptr.hpp>

#include <bit>
#include <cstring>
#include <type_traits>
#include <variant>

namespace desktop {
namespace {
// Kinds of entries, so that differently shaped records never read alike.
enum Tag : std::uint32_t {
    // The fixed underlying type lets Add(kSize) promote to the integer overload; a plain enum
    // would be ambiguous between integer and float.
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

bool Shown(const engine::Component& c) {
    return c.Enabled() && !c.GetGameObject().IsDestroyed() && c.GetGameObject().ActiveInHierarchy();
}
}  // namespace

// Stores the bits, not a rounded value: the smallest change counts, 0.0 and -0.0 differ, and a NaN
// equals itself when its bits match.
void FrameRecord::Add(float value) {
    words.push_back(std::bit_cast<std::uint32_t>(value));
}

void FrameRecord::Add(const float* values, int count) {
    for (int i = 0; i < count; ++i) Add(values[i]);
}

// The length comes first so that the zero padding of the last word stays unambiguous. "abcde"
// becomes three words: 5, "abcd", and "e" followed by three zero bytes.
void FrameRecord::Add(const std::string& text) {
    Add(std::uint32_t(text.size()));
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, text.data() + i, std::min<std::size_t>(4, text.size() - i));
        Add(word);
    }
}

void FrameRecord::Add(const std::shared_ptr<const engine::Texture>& texture) {
    if (!texture) {
        // An empty slot still leaves a word, so setting or clearing a texture changes the record.
        Add(kNoTexture);
        return;
    }
    // The texture itself is compared by identity in SameAs; its place in the words keeps the order.
    Add(kTexture);
    // The revision is taken now because the same texture object can get new contents later; the
    // reference does not keep the texture alive.
    textures.push_back({texture, texture->Revision()});
}

void FrameRecord::Add(const engine::MaterialProperties& properties) {
    Add(std::uint32_t(properties.Values().size()));
    for (const auto& [name, value] : properties.Values()) {
        Add(name);
        // The index tells apart values of different types whose words would otherwise be equal.
        Add(std::uint32_t(value.index()));
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>)
                    Add(v);
                else if constexpr (std::is_same_v<V, glm::vec4>)
                    Add(glm::value_ptr(v), 4);
                else
                    Add(v);
            },
            value);
    }
}

void FrameRecord::Record(engine::Engine& engine, int drawableWidth, int drawableHeight) {
    // Only the frame's data is dropped; the component lists stay for RecordScene to reuse.
    words.clear();
    textures.clear();
    Add(kSize);
    Add(std::uint32_t(drawableWidth));
    Add(std::uint32_t(drawableHeight));
    RecordScene(engine);
    RecordInterface(engine);
}

void FrameRecord::RecordScene(engine::Engine& engine) {
    const engine::Scene& scene = engine.GetScene();
    // Walking every component is saved while the structure is unchanged. The lists hold raw
    // pointers, so this relies on the revision changing whenever a component is added or removed.
    if (collected != scene.StructureRevision()) {
        renderers.clear();
        cameras.clear();
        particles.clear();
        lights.clear();
        for (const auto& object : scene.Objects()) {
            for (const auto& component : object->Components()) {
                const engine::Component* c = component.get();
                // Hidden components are collected too, since Shown is asked again for each frame;
                // enabling or disabling one therefore needs no rebuild here. A component lands in
                // the first list whose type fits.
                if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(c))
                    renderers.push_back(renderer);
                else if (const auto* camera = dynamic_cast<const engine::Camera*>(c))
                    cameras.push_back(camera);
                else if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(c))
                    particles.push_back(system);
                else if (const auto* light = dynamic_cast<const engine::Light*>(c))
                    lights.push_back(light);
            }
        }
        collected = scene.StructureRevision();
    }
    for (const engine::Camera* camera : cameras) {
        if (!Shown(*camera)) continue;
        const engine::ScreenRect rect = camera->PixelRect();
        const glm::mat4 view = camera->ViewMatrix();
        const glm::mat4 projection = camera->ProjectionMatrix();
        const glm::vec4 background = camera->Background();
        Add(kCamera);
        Add(&rect.x, 1);
        Add(&rect.y, 1);
        Add(&rect.width, 1);
        Add(&rect.height, 1);
        Add(glm::value_ptr(view), 16);
        Add(glm::value_ptr(projection), 16);
        Add(camera->Depth());
        Add(std::uint32_t(camera->ClearColor()));
        Add(glm::value_ptr(background), 4);
    }
    for (const engine::Light* light : lights) {
        if (!Shown(*light)) continue;
        const glm::quat rotation = light->GetTransform().Rotation();
        Add(kLight);
        Add(glm::value_ptr(rotation), 4);
        Add(glm::value_ptr(light->color), 3);
        Add(light->intensity);
        Add(glm::value_ptr(light->ambient), 3);
    }
    for (const engine::MeshRenderer* renderer : renderers) {
        if (!Shown(*renderer)) continue;
        // The world matrix includes the parents' transforms, so moving a parent changes the record
        // of its children.
        const glm::mat4 model = renderer->GetTransform().LocalToWorldMatrix();
        Add(kRenderer);
        Add(std::uint32_t(renderer->GetMesh()));
        Add(std::uint32_t(renderer->GetShader()));
        Add(glm::value_ptr(model), 16);
        Add(renderer->Properties());
    }
    for (const engine::ParticleSystem* system : particles) {
        if (!Shown(*system)) continue;
        Add(kParticles);
        // The count marks where this system's particles end. Each one adds eight words (3 + 4 +
        // 1), so two particles make 18 words with the tag and the count.
        Add(std::uint32_t(system->Particles().size()));
        for (const engine::Particle& p : system->Particles()) {
            Add(glm::value_ptr(p.position), 3);
            Add(glm::value_ptr(p.color), 4);
            Add(p.size);
        }
    }
}

void FrameRecord::RecordInterface(engine::Engine& engine) {
    // Entries follow the draw order, so swapping two overlapping graphics changes the record even
    // if neither changed itself.
    for (const engine::Graphic* graphic : engine.Events().GraphicsInDrawOrder()) {
        const engine::RectTransform& rect = graphic->Rect();
        const glm::mat4 m = rect.LocalToWorldMatrix();
        const engine::LocalRect area = rect.Rect();
        const auto* button = graphic->GetComponent<engine::Button>();
        // The tint is recorded apart from the graphic's own color, so a change of button state
        // shows up although Color stays the same. It is white unless a button on the same object
        // targets this graphic.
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
            // Other graphics are known only by the shared fields below. A new kind with a look of
            // its own needs its own branch, or changes to that look are missed.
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

bool FrameRecord::SameAs(const FrameRecord& other) const {
    // The size check also keeps the index into the other list within bounds.
    if (words != other.words || textures.size() != other.textures.size()) return false;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        // A texture that is gone counts as different; without the null test, two expired
        // references would compare as equal. Locking also prevents a new texture at a reused
        // address from passing for the old one.
        const auto mine = textures[i].texture.lock();
        if (!mine || mine != other.textures[i].texture.lock() || textures[i].revision != other.textures[i].revision)
            return false;
    }
    return true;
}

}  // namespace desktop
