/*
 * Assembles interface objects from a few shared steps: create the object under its parent, place
 * its rectangle, then add an image, text or button. The larger blocks reuse the smaller ones: a
 * word button contains a Label, a popup is a Stretched layer holding a Card, and both kinds of
 * button end in PressEffect. Cards and labels take their colours from the theme, while button
 * colours come from the caller. The created objects belong to the scene, and the kit hands back
 * references to them.
 */
#include "scene/UiKit.h"

#include "audio/UIEffectManager.h"
#include "board/ThemePreset.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace scene {

// The scene is kept by reference and must outlive the kit. The theme must not be null, since Card
// and Label read it unchecked; the effects may be null, which leaves the buttons without a press
// effect.
UiKit::UiKit(engine::Scene& s, std::shared_ptr<const board::ThemePreset> t, audio::UIEffectManager* e)
    : scene(s), theme(std::move(t)), effects(e) {}

// The cast is unchecked, so the object must carry a RectTransform, as those made with
// CreateUIObject do here; a plain scene object must not be passed.
engine::RectTransform& UiKit::Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

engine::GameObject& UiKit::Stretched(engine::Scene& scene, const std::string& name, engine::Transform& parent) {
    auto& object = scene.CreateUIObject(name, &parent);
    // With the anchors on the parent's opposite corners, a size delta of zero means exactly the
    // parent's size, and the child follows when the parent is resized.
    Rect(object).SetAnchorMin({0.0f, 0.0f});
    Rect(object).SetAnchorMax({1.0f, 1.0f});
    Rect(object).SetSizeDelta({0.0f, 0.0f});
    return object;
}

engine::GameObject& UiKit::Card(const std::string& name, engine::Transform& parent, glm::vec2 at,
                                glm::vec2 size) const {
    auto& card = scene.CreateUIObject(name, &parent);
    Rect(card).SetAnchoredPosition(at);
    Rect(card).SetSize(size);
    auto& image = card.AddComponent<engine::Image>();
    image.SetColor(theme->fieldColor);
    image.SetCornerRadius(48.0f);
    return card;
}

engine::Text& UiKit::Label(const std::string& name, engine::Transform& parent, const std::string& words, glm::vec2 at,
                           int fontSize, float alpha) const {
    auto& object = scene.CreateUIObject(name, &parent);
    Rect(object).SetAnchoredPosition(at);
    // The box is 900 wide whatever the words are, and half as tall again as the font: size 40
    // gives a height of 60.
    Rect(object).SetSize({900.0f, float(fontSize) * 1.5f});
    auto& text = object.AddComponent<engine::Text>();
    text.SetString(words);
    text.SetFontSize(fontSize);
    text.SetColor(glm::vec4(theme->text.x, theme->text.y, theme->text.z, alpha));
    return text;
}

engine::Button& UiKit::WordButton(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size,
                                  glm::vec4 colour, const std::string& words,
                                  std::shared_ptr<const engine::Texture> icon) const {
    auto& object = scene.CreateUIObject(name, &parent);
    Rect(object).SetAnchoredPosition(at);
    Rect(object).SetSize(size);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(colour);
    // A radius of half the height rounds the ends into semicircles.
    image.SetCornerRadius(size.y / 2.0f);
    auto& button = object.AddComponent<engine::Button>();
    const float iconSide = size.y * 0.62f;
    // Room for the icon is made by moving the label right. At a height of 100 the icon is 62 wide
    // and the shift is 34.1; without an icon the label stays centred.
    const float labelShift = icon ? iconSide * 0.55f : 0.0f;
    auto& label =
        Label(name + "Label", object.GetTransform(), "<b>" + words + "</b>", {labelShift, 0.0f}, int(size.y * 0.42f));
    // Replaces Label's 900-wide box. Taking off twice the shift keeps the right edge on the
    // button's edge: with a shift of 34.1 the box loses 68.2, all of it on the left, where the
    // icon stands.
    Rect(label.GetGameObject()).SetSize({size.x - labelShift * 2.0f, size.y});
    if (icon) {
        auto& picture = scene.CreateUIObject(name + "Icon", &object.GetTransform());
        // The icon stands left of the label, the pair centred on the button.
        const float labelWidth = float(words.size()) * size.y * 0.30f;
        // The label's width is an estimate of 0.30 of the height per byte of the words, not a
        // measurement. Four letters at height 100 give 120, which puts the icon's centre at -60 -
        // 9.3 = -69.3.
        Rect(picture).SetAnchoredPosition({-(labelWidth / 2.0f) - iconSide * 0.15f, 0.0f});
        Rect(picture).SetSize({iconSide, iconSide});
        auto& pictureImage = picture.AddComponent<engine::Image>();
        pictureImage.SetSprite(std::move(icon));
        // The icon lies over the button, so it must not catch presses meant for it.
        pictureImage.SetRaycastTarget(false);
    }
    PressEffect(button);
    return button;
}

engine::Button& UiKit::IconButton(const std::string& name, engine::Transform& parent, glm::vec2 at, float diameter,
                                  glm::vec4 colour, std::shared_ptr<const engine::Texture> icon) const {
    auto& object = scene.CreateUIObject(name, &parent);
    Rect(object).SetAnchoredPosition(at);
    Rect(object).SetSize({diameter, diameter});
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetCornerRadius(diameter / 2.0f);
    auto& button = object.AddComponent<engine::Button>();
    auto& picture = scene.CreateUIObject(name + "Icon", &object.GetTransform());
    Rect(picture).SetSize({diameter * 0.7f, diameter * 0.7f});
    auto& pictureImage = picture.AddComponent<engine::Image>();
    pictureImage.SetSprite(std::move(icon));
    pictureImage.SetRaycastTarget(false);
    PressEffect(button);
    return button;
}

engine::GameObject& UiKit::Popup(const std::string& name, engine::Transform& canvas, glm::vec2 cardSize) const {
    auto& popup = Stretched(scene, name, canvas);
    // The dim layer takes every press, so nothing behind the popup reacts.
    popup.AddComponent<engine::Image>().SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    auto& card = Card(name + "Card", popup.GetTransform(), {0.0f, 60.0f}, cardSize);
    // Hides the layer, and the card with it. The caller receives the card, so showing the popup
    // means activating the card's parent; activating the card alone shows nothing.
    popup.SetActive(false);
    return card;
}

void UiKit::PressEffect(engine::Button& button) const {
    if (!effects) return;
    auto& rect = Rect(button.GetGameObject());
    // The listener copies the effects pointer, so it does not need the kit to stay alive, but the
    // effect manager must outlive the button's presses. The rectangle belongs to the button's own
    // object.
    button.AddListener([effects = effects, &rect] { effects->PointerClickButton(rect); });
}

}  // namespace scene
