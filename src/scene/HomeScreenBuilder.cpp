/*
 * Lays out the home screen under one parent transform and hands back the play button, which gets
 * no listener here, so the caller can attach its action; the new-game button is likewise left
 * unwired. The tool buttons are wired on the spot: two call the game service, and three carry a
 * settings component that is given its pictures and the image to show them in. The listeners hold
 * the service by reference, so it must outlive the buttons.
 */
#include "scene/HomeScreenBuilder.h"

#include "assets/Icons.h"
#include "assets/SettingIcons.h"
#include "audio/BGMButton.h"
#include "audio/EffectButton.h"
#include "audio/VibrationButton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "scene/Layout.h"
#include "scene/UiKit.h"
#include "screens/StretchX.h"
#include "screens/TopScoreCounter.h"
#include "services/PlayServiceController.h"

namespace scene {
namespace {

constexpr int kIconPixels = Layout::kIconPixels;
constexpr float kToolSide = 130.0f;
// Centre to centre, so 130-unit buttons stand 35 apart. The outermost reach 2 * 165 + 65 = 395
// from the middle, inside the row's half width of 412.5.
constexpr float kToolPitch = 165.0f;

// Relies on the icon being the button's first child and having an Image; neither is checked, so a
// change to the order of children in the kit's icon buttons breaks the toggles.
engine::Image& IconImage(engine::Button& button) {
    return *button.GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Image>();
}

// A settings toggle on the home screen's row of round buttons.
template <typename Toggle>
void AddToggle(const UiKit& kit, engine::Transform& parent, const char* name, float x,
               std::shared_ptr<const engine::Texture> (*picture)(int, bool)) {
    auto& button = kit.IconButton(name, parent, {x, 0.0f}, kToolSide, UiKit::kCalm, picture(kIconPixels, true));
    auto& toggle = button.GetGameObject().AddComponent<Toggle>();
    toggle.onImage = picture(kIconPixels, true);
    toggle.offImage = picture(kIconPixels, false);
    toggle.myImage = &IconImage(button);
    // The reference stays valid because the toggle sits on the same object as the button that
    // calls it.
    button.AddListener([&toggle] { toggle.ClickButton(); });
}

}  // namespace

engine::Button& HomeScreenBuilder::Build(engine::Scene& scene, const UiKit& kit, engine::Transform& home,
                                         services::PlayServiceController& services) {
    kit.Label("title", home, "<b>SIXFOLD</b>", {0.0f, 760.0f}, 150);
    kit.Label("subtitle", home, "fill a face to clear it", {0.0f, 650.0f}, 40, 0.6f);
    kit.Label("homeBestCaption", home, "BEST", {0.0f, -330.0f}, 34, 0.6f);
    kit.Label("homeBest", home, "", {0.0f, -385.0f}, 64).GetGameObject().AddComponent<screens::TopScoreCounter>();
    // Centred, as its neighbour starts hidden. At kPlayBeside it spans x -420 to 100 and the
    // new-game button 115 to 395, leaving 15 units between them.
    auto& play = kit.WordButton("playButton", home, kPlayAlone, {520.0f, 170.0f}, UiKit::kAccent, "PLAY",
                                assets::Icons::Play(kIconPixels));
    // Offered with a stored round: the play button resumes it, this one starts afresh.
    // The pair stays inside the narrowest portrait screens (9:19.5, 886 units across).
    kit.WordButton("newGameButton", home, {kPlayBeside.x + 415.0f, kPlayBeside.y}, {280.0f, 120.0f}, UiKit::kCalm,
                   "New game")
        .GetGameObject()
        .SetActive(false);
    auto& tools = scene.CreateUIObject("homeTools", &home);
    UiKit::Rect(tools).SetAnchoredPosition({0.0f, -760.0f});
    kit.IconButton("leaderboardButton", tools.GetTransform(), {-2.0f * kToolPitch, 0.0f}, kToolSide, UiKit::kCalm,
                   assets::Icons::Leaderboard(kIconPixels))
        .AddListener([&services] { services.DoLeaderBoardShow(); });
    kit.IconButton("achievementsButton", tools.GetTransform(), {-kToolPitch, 0.0f}, kToolSide, UiKit::kCalm,
                   assets::Icons::Achievements(kIconPixels))
        .AddListener([&services] { services.DoAchieveBoardShow(); });
    AddToggle<audio::BGMButton>(kit, tools.GetTransform(), "bgmButton", 0.0f, &assets::SettingIcons::Music);
    AddToggle<audio::EffectButton>(kit, tools.GetTransform(), "effectButton", kToolPitch, &assets::SettingIcons::Sound);
    AddToggle<audio::VibrationButton>(kit, tools.GetTransform(), "vibrationButton", 2.0f * kToolPitch,
                                      &assets::SettingIcons::Vibration);
    // The row narrows with the screen below 9:16 rather than leaving it.
    UiKit::Rect(tools).SetSize({5.0f * kToolPitch, kToolSide});
    tools.AddComponent<screens::StretchX>();
    return play;
}

}  // namespace scene
