#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace audio {
class UIEffectManager;
}
namespace board {
struct ThemePreset;
}
namespace engine {
class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
class Texture;
class Transform;
}  // namespace engine

namespace scene {

// The building blocks the screens share, so that every card, label and button of the game looks alike:
// rounded cards in the theme's field colour, white labels, and buttons with an icon or a label that squash
// when pressed.
class UiKit {
public:
    // The colours of the interface's buttons.
    static constexpr glm::vec4 kAccent{0.98f, 0.62f, 0.22f, 1.0f};
    static constexpr glm::vec4 kCalm{0.30f, 0.38f, 0.62f, 1.0f};
    static constexpr glm::vec4 kGood{0.30f, 0.78f, 0.45f, 1.0f};

    UiKit(engine::Scene& scene, std::shared_ptr<const board::ThemePreset> theme, audio::UIEffectManager* effects);

    // The rectangle of an interface object.
    static engine::RectTransform& Rect(engine::GameObject& object);
    // A child of `parent` covering it whole.
    static engine::GameObject& Stretched(engine::Scene& scene, const std::string& name, engine::Transform& parent);
    // A rounded card of `size` at `at` (anchored at the parent's centre).
    engine::GameObject& Card(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size) const;
    // A centred label; `words` may hold <b> for bold.
    engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& words, glm::vec2 at,
                        int fontSize, float alpha = 1.0f) const;
    // A rounded button with a label, and an icon left of it when given.
    engine::Button& WordButton(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size,
                               glm::vec4 colour, const std::string& words,
                               std::shared_ptr<const engine::Texture> icon = nullptr) const;
    // A round button that shows an icon.
    engine::Button& IconButton(const std::string& name, engine::Transform& parent, glm::vec2 at, float diameter,
                               glm::vec4 colour, std::shared_ptr<const engine::Texture> icon) const;
    // A popup: a dimmed layer over the whole canvas holding a card; hidden. Returns the card.
    engine::GameObject& Popup(const std::string& name, engine::Transform& canvas, glm::vec2 cardSize) const;

private:
    void PressEffect(engine::Button& button) const;

    engine::Scene& scene;
    std::shared_ptr<const board::ThemePreset> theme;
    audio::UIEffectManager* effects;
};

}  // namespace scene
