/*
 * Gives the shared question popup its words and its two actions: UPDATE goes to the store, LATER
 * closes the popup.
 */
#include "scene/UpdatePopupBuilder.h"

#include "screens/OtherButton.h"

namespace scene {

QuestionPopupBuilder::Question UpdatePopupBuilder::Build(const UiKit& kit, engine::Transform& canvas) {
    return QuestionPopupBuilder::Build(
        kit, canvas, {"updatePopup", "New version", "A newer version of the game is out.", "UPDATE", "LATER"},
        &screens::OtherButton::GoStore, &screens::OtherButton::ClosePopup);
}

}  // namespace scene
