#include "scene/PowerUpsBuilder.h"

#include "ads/AdsController.h"
#include "ads/CooldownShade.h"
#include "ads/HammerAdsButton.h"
#include "ads/HammerImage.h"
#include "ads/PowerUp.h"
#include "ads/PowerUpCounter.h"
#include "ads/ResetAdsButton.h"
#include "assets/Icons.h"
#include "assets/PowerUpIcons.h"
#include "board/Block.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "play/GameController.h"
#include "rotation/TouchField.h"
#include "scene/Layout.h"
#include "scene/UiKit.h"
#include "screens/ControlsLayout.h"
#include "state/GameState.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialTextBand.h"

#include <string>

namespace scene {
namespace {

// The buttons stand level with the pause button, about the panel's middle: the top right belongs to the small
// view of the whole cube, which moves left on tall screens and takes the buttons along (ControlsLayout). The
// refresh button goes after the hammer button by its own rule.
constexpr float kButtonY = 730.0f;
constexpr float kHammerX = screens::ControlsLayout::kHammerX;
constexpr float kDiameter = screens::ControlsLayout::kPowerUpSide;
constexpr float kCounterBelow = -78.0f;
constexpr int kCounterFont = 30;
constexpr int kSecondsFont = 34;
constexpr glm::vec2 kErrorSize{760.0f, 240.0f};
// The armed hammer's line stands where the tutorial's instruction line stands, under the lowest brick a slot
// can hold, on a dark band of the same look; the tutorial is over whenever the line shows.
constexpr const char* kArmedText = "Tap a filled cell to break it";
constexpr glm::vec2 kArmedBand{1040.0f, 110.0f};
constexpr glm::vec4 kArmedBandColour{0.06f, 0.08f, 0.14f, 0.78f};
constexpr float kArmedHeight = 190.0f;
constexpr int kArmedFont = 56;
constexpr float kBadgeSide = 46.0f;

// A power-up button with its counter under it and its cooldown shade over it.
engine::Button& PowerUpButton(engine::Scene& scene, const UiKit& kit, engine::Transform& game, const std::string& name,
                              float x, std::shared_ptr<const engine::Texture> icon, int (*secondsLeft)()) {
    auto& button = kit.IconButton(name, game, {x, kButtonY}, kDiameter, UiKit::kAccent, std::move(icon));
    engine::Transform& at = button.GetGameObject().GetTransform();
    kit.Label(name + "Counter", at, "", {0.0f, kCounterBelow}, kCounterFont);
    auto& shade = scene.CreateUIObject(name + "Cooldown", &at);
    UiKit::Rect(shade).SetSize({kDiameter, kDiameter});
    auto& dim = shade.AddComponent<engine::Image>();
    // Dark enough that the white seconds read over the icon under it, which stays a faint hint.
    dim.SetColor(glm::vec4(0.03f, 0.04f, 0.08f, 0.82f));
    dim.SetCornerRadius(kDiameter / 2.0f);
    dim.SetRaycastTarget(false);
    engine::Text& seconds = kit.Label(name + "Seconds", shade.GetTransform(), "", {0.0f, 0.0f}, kSecondsFont);
    seconds.SetBold(true);
    seconds.SetOutline(glm::vec4(0.0f, 0.0f, 0.0f, 0.9f), 3.0f);
    // A small badge on the rim says that the button plays an advert, as the continue button's icon does.
    auto& badge = scene.CreateUIObject(name + "AdBadge", &at);
    UiKit::Rect(badge).SetAnchoredPosition({kDiameter * 0.36f, kDiameter * 0.36f});
    UiKit::Rect(badge).SetSize({kBadgeSide, kBadgeSide});
    auto& disc = badge.AddComponent<engine::Image>();
    disc.SetColor(glm::vec4(1.0f));
    disc.SetCornerRadius(kBadgeSide / 2.0f);
    disc.SetRaycastTarget(false);
    auto& mark = scene.CreateUIObject(name + "AdBadgeIcon", &badge.GetTransform());
    UiKit::Rect(mark).SetSize({kBadgeSide * 0.7f, kBadgeSide * 0.7f});
    auto& markImage = mark.AddComponent<engine::Image>();
    markImage.SetSprite(assets::Icons::Advert(Layout::kIconPixels / 2));
    markImage.SetColor(glm::vec4(0.13f, 0.16f, 0.26f, 1.0f));
    markImage.SetRaycastTarget(false);
    auto& look = button.GetGameObject().AddComponent<ads::CooldownShade>();
    look.shade = &shade;
    look.label = &seconds;
    look.secondsLeft = secondsLeft;
    shade.SetActive(false);
    return button;
}

}  // namespace

void PowerUpsBuilder::Build(engine::Scene& scene, const UiKit& kit, engine::Transform& game) {
    play::GameController* controller = scene.FindObjectOfType<play::GameController>();
    auto& hammerButton =
        PowerUpButton(scene, kit, game, "hammerButton", kHammerX, assets::PowerUpIcons::Hammer(Layout::kIconPixels),
                      &state::GameState::AcquiredHammerTime);
    scene.Find("hammerButtonCounter")->AddComponent<ads::PowerUpCounter>().powerUp = &ads::PowerUp::Hammer();
    auto& swing = scene.Find("hammerButtonIcon")->AddComponent<ads::HammerImage>();
    auto& hammer = hammerButton.GetGameObject().AddComponent<ads::HammerAdsButton>();
    if (controller) {
        hammer.gameController = controller;
        hammer.block = controller->block;
        hammer.cube = controller->cube;
    }
    if (auto* hints = controller ? controller->GetComponent<tutorial::TutorialHints>() : nullptr)
        hints->Listen(hammer.TutorialHammerTaken(), [hints] { hints->AfterHammerGiven(); });
    swing.Listen(hammer.Armed(), [&swing](bool armed) {
        if (armed) swing.StartHammer();
        else swing.StopHammer();
    });

    auto& refreshButton =
        PowerUpButton(scene, kit, game, "refreshButton", kHammerX, assets::PowerUpIcons::Refresh(Layout::kIconPixels),
                      &state::GameState::AcquiredResetTime);
    scene.Find("refreshButtonCounter")->AddComponent<ads::PowerUpCounter>().powerUp = &ads::PowerUp::Refresh();
    auto& reset = refreshButton.GetGameObject().AddComponent<ads::ResetAdsButton>();
    if (controller) {
        hammer.Listen(controller->gameReset, [] { ads::PowerUp::Hammer().Reset(); });
        reset.Listen(controller->gameReset, [] { ads::PowerUp::Refresh().Reset(); });
    }
    reset.enterBlock = &UiKit::Rect(hammerButton.GetGameObject());
}

void PowerUpsBuilder::Connect(engine::Scene& scene, const UiKit& kit, engine::Transform& canvas) {
    auto* ads = scene.FindObjectOfType<ads::AdsController>();
    auto* hammer = scene.FindObjectOfType<ads::HammerAdsButton>();
    auto* reset = scene.FindObjectOfType<ads::ResetAdsButton>();
    if (!ads || !hammer || !reset) return;
    auto& panel = kit.Card("errorPanel", canvas, {0.0f, 0.0f}, kErrorSize);
    kit.Label("errorPanelTitle", panel.GetTransform(), "<b>NO ADVERT YET</b>", {0.0f, 40.0f}, 48);
    kit.Label("errorPanelText", panel.GetTransform(), "Please try again in a moment.", {0.0f, -40.0f}, 34, 0.7f);
    // It tells and takes no press: the game under it goes on as before.
    if (auto* card = panel.GetComponent<engine::Image>()) card->SetRaycastTarget(false);
    panel.SetActive(false);
    ads->errorPanel = &panel;
    ads->hammerAdsButton = hammer;
    ads->resetAdsButton = reset;
    ads->cube = hammer->cube;
    ads->block = hammer->block;
    if (auto* figures = scene.Find("figurePanel")) ads->figurePanel = &UiKit::Rect(*figures);
    hammer->adsController = ads;
    reset->adsController = ads;
    if (hammer->block) hammer->RemoveEffect = hammer->block->RemoveEffect;
    hammer->touchField = scene.FindObjectOfType<rotation::TouchField>();
    if (auto* figures = scene.Find("figurePanel")) hammer->armedLine = &ArmedLine(scene, figures->GetTransform());
}

engine::GameObject& PowerUpsBuilder::ArmedLine(engine::Scene& scene, engine::Transform& figurePanel) {
    auto& band = scene.CreateUIObject("hammerLineBand", &figurePanel);
    auto& line = scene.CreateUIObject("hammerLine", &figurePanel);
    for (engine::GameObject* object : {&band, &line}) {
        auto& rect = UiKit::Rect(*object);
        rect.SetAnchors({0.5f, 0.0f});
        rect.SetAnchoredPosition({0.0f, kArmedHeight});
        rect.SetSize(kArmedBand);
    }
    auto& bandImage = band.AddComponent<engine::Image>();
    bandImage.SetColor(kArmedBandColour);
    bandImage.SetCornerRadius(kArmedBand.y / 2.0f);
    bandImage.SetRaycastTarget(false);
    band.AddComponent<tutorial::TutorialTextBand>().line = &line;
    auto& text = line.AddComponent<engine::Text>();
    text.SetFontSize(kArmedFont);
    text.SetBold(true);
    text.SetString(kArmedText);
    line.SetActive(false);
    return line;
}

}  // namespace scene
