/*
 * Fills the shared question popup with the quit wording, binding the left button to
 * OtherButton::QuitGame and the right one to ClosePopup.
 */
#include "scene/QuitPopupBuilder.h"

#include "screens/OtherButton.h"

namespace scene {

QuestionPopupBuilder::Question QuitPopupBuilder::Build(const UiKit& kit, engine::Transform& canvas) {
    return QuestionPopupBuilder::Build(kit, canvas, {"quitPopUp", "Quit?", "Leave the game for now?", "QUIT", "STAY"},
                                       &screens::OtherButton::QuitGame, &screens::OtherButton::ClosePopup);
}

}  // namespace scene
