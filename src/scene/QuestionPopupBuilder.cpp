/*
 * Lays a title, a line of text and two buttons on a popup card. Each button gets its own
 * OtherButton, which knows the popup. A press goes from the button's listener through a pointer to
 * member, chosen by the caller, to that component.
 */
#include "scene/QuestionPopupBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "scene/PopupCard.h"
#include "scene/UiKit.h"
#include "screens/OtherButton.h"

#include <string>

namespace scene {
namespace {

// An OtherButton on `button` serving `popup`, bound to one of its actions.
void Bind(engine::Button& button, engine::GameObject& popup, QuestionPopupBuilder::Action action) {
    auto& other = button.GetGameObject().AddComponent<screens::OtherButton>();
    other.popup = &popup;
    // The component is captured by reference and sits on the button's own object, while the
    // pointer to member is copied.
    button.AddListener([&other, action] { (other.*action)(); });
}

}  // namespace

QuestionPopupBuilder::Question QuestionPopupBuilder::Build(const UiKit& kit, engine::Transform& canvas,
                                                           const Words& words, Action yes, Action no) {
    const std::string name = words.name;
    const PopupCard question = PopupCard::Make(kit, name, canvas, {800.0f, 520.0f});
    kit.Label(name + "Title", question.card, std::string("<b>") + words.title + "</b>", {0.0f, 160.0f}, 70);
    kit.Label(name + "Text", question.card, words.line, {0.0f, 50.0f}, 38, 0.75f);
    // Each button is 330 wide and centred 185 off the middle, so they span 20 to 350 on either
    // side and leave a gap of 40.
    auto& yesButton =
        kit.WordButton(name + "Yes", question.card, {-185.0f, -140.0f}, {330.0f, 120.0f}, UiKit::kAccent, words.yes);
    auto& noButton =
        kit.WordButton(name + "No", question.card, {185.0f, -140.0f}, {330.0f, 120.0f}, UiKit::kCalm, words.no);
    Bind(yesButton, question.popup, yes);
    Bind(noButton, question.popup, no);
    return {question.popup, yesButton};
}

}  // namespace scene
