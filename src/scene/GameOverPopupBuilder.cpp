/*
 * Lays out the game-over card, then wires the components that run it. The popup logic, the advert
 * controller and the game controller are given the same panel and continue button, so they act on
 * the same objects. The turn buttons, and the play screen's root if there is to be a banner, must
 * already be set in the controller. The result hands the caller the panel, the two lower buttons
 * and the advert controller.
 */
#include "scene/GameOverPopupBuilder.h"

#include "ads/AdsController.h"
#include "assets/Icons.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "scene/Layout.h"
#include "scene/PopupCard.h"
#include "scene/UiKit.h"
#include "screens/GameOverBanner.h"
#include "screens/GameOverPopup.h"
#include "screens/ScoreCounter.h"
#include "screens/TopScoreCounter.h"

#include <glm/gtc/quaternion.hpp>

namespace scene {
namespace {

constexpr int kIconPixels = Layout::kIconPixels;
// The continue button's row, from its centre to the centre of the row of buttons under it.
constexpr float kContinueGap = 170.0f;

}  // namespace

GameOverPopupBuilder::Popup GameOverPopupBuilder::Build(engine::Scene& scene, const UiKit& kit,
                                                        engine::Transform& canvas, play::GameController& controller) {
    // The root covers the screen, so that the popup's dim layer does too.
    auto& root = UiKit::Stretched(scene, "GameOverPopup", canvas);
    const PopupCard over = PopupCard::Make(kit, "gameOverPopup", root.GetTransform(), {800.0f, 820.0f});
    kit.Label("gameOverTitle", over.card, "<b>GAME OVER</b>", {0.0f, 310.0f}, 76);
    kit.Label("gameOverScoreCaption", over.card, "SCORE", {0.0f, 215.0f}, 34, 0.6f);
    kit.Label("gameOverScore", over.card, "", {0.0f, 150.0f}, 96).GetGameObject().AddComponent<screens::ScoreCounter>();
    kit.Label("gameOverBestCaption", over.card, "BEST", {0.0f, 65.0f}, 30, 0.6f);
    kit.Label("gameOverBest", over.card, "", {0.0f, 15.0f}, 52)
        .GetGameObject()
        .AddComponent<screens::TopScoreCounter>();
    auto& continueButton = kit.WordButton("ContinueButton", over.card, {0.0f, -120.0f}, {640.0f, 130.0f}, UiKit::kGood,
                                          "CONTINUE", assets::Icons::Advert(kIconPixels));
    auto& retryButton = kit.WordButton("retryButton", over.card, {-165.0f, -290.0f}, {310.0f, 120.0f}, UiKit::kAccent,
                                       "RETRY", assets::Icons::Retry(kIconPixels));
    // The lower buttons are 310 wide and centred at -165 and 165, so they span -320 to -10 and 10
    // to 320: together as wide as the 640 unit continue button, with a gap of 20.
    auto& homeButton = kit.WordButton("homeButton1", over.card, {165.0f, -290.0f}, {310.0f, 120.0f}, UiKit::kCalm,
                                      "HOME", assets::Icons::Home(kIconPixels));
    // Sits on the root rather than on the panel, so hiding the panel does not switch this
    // component off with it.
    auto& gameOver = root.AddComponent<screens::GameOverPopup>();
    gameOver.popupPanel = &over.popup;
    gameOver.continueButton = &continueButton;
    gameOver.retryButton = &retryButton;
    auto& ads = scene.CreateObject("adsController").AddComponent<ads::AdsController>();
    gameOver.adsController = &ads;
    ads.gameController = &controller;
    ads.popupPanel = &over.popup;
    ads.ContinueButton = &continueButton.GetGameObject();
    controller.gameOverPanel = &over.popup;

    auto& extras = root.AddComponent<screens::GameOverBanner>();
    extras.popupPanel = &over.popup;
    // Taken from the controller here and not looked up again, so both buttons have to be set
    // before this runs.
    extras.rotationButtons = {controller.LeftRotationButton, controller.RightRotationButton};
    extras.card = &static_cast<engine::RectTransform&>(over.card);
    extras.continueButton = &continueButton.GetGameObject();
    extras.lowerButtons = {&UiKit::Rect(retryButton.GetGameObject()), &UiKit::Rect(homeButton.GetGameObject())};
    // Must match the rows placed above: continue at -120 and the lower buttons at -290 are 170
    // apart. Move one row and this constant has to follow.
    extras.continueGap = kContinueGap;
    engine::Text& mark = kit.Label("newBestMark", over.card, "<b>NEW BEST!</b>", {230.0f, 40.0f}, 34);
    mark.SetColor(UiKit::kAccent);
    UiKit::Rect(mark.GetGameObject()).SetLocalRotation(glm::angleAxis(glm::radians(12.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    extras.newBest = &mark.GetGameObject();
    // Without a play screen root no banner is made and extras.banner is left as it was. The banner
    // hangs from that root, not from the card, so it can show while the popup is hidden.
    if (controller.UI) {
        engine::Text& banner = kit.Label("noMoreMovesBanner", controller.UI->GetTransform(), "<b>No more moves</b>",
                                         Layout::kDropAreaCentre - Layout::kReference / 2.0f, 84);
        UiKit::Rect(banner.GetGameObject()).SetSize({1000.0f, 140.0f});
        banner.SetOutline(glm::vec4(0.02f, 0.03f, 0.07f, 0.95f), 5.0f);
        extras.banner = &banner;
    }
    extras.Listen(controller.gameEnded, [&extras] { extras.GameEnded(); });
    controller.ContinueButton = &continueButton.GetGameObject();
    return {over.popup, retryButton, homeButton, ads};
}

}  // namespace scene
