#include "screens/SceneManager.h"

#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"
#include "platform/RemoteConfig.h"
#include "platform/ReviewFlow.h"
#include "play/GameController.h"
#include "rewards/QPMgr.h"
#include "rotation/Cube.h"
#include "screens/MainCamera.h"
#include "screens/SubCamera.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"
#include "tutorial/TutorialFinger.h"

#include <memory>

namespace screens {
namespace {

using services::AnalyticsMgr;
using state::GameState;

// The play routine is started under this name so that LeaveGame can cancel it without holding a
// handle.
constexpr const char* kPlayRoutine = "ClickPlayButton";
constexpr const char* kCorrectSafeAreaModel = "samsung SM-G973N";
constexpr const char* kWrongSafeAreaModel = "Xiaomi POCOPHONE F1";
constexpr float kFlightSeconds = 2.0f;
constexpr float kPanelSeconds = 0.8f;
// Scale of the panel that is not in use; the two panels are swapped by scaling alone and are not
// deactivated here.
constexpr float kPanelAway = 4.0f;

// The interstitial of kind 1 follows a game over, kind 2 a game left from the pause popup.
constexpr int kPauseInterstitial = 2;

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

bool Shown(const engine::GameObject* object) {
    return object && object->ActiveSelf();
}

}  // namespace

void SceneManager::Awake() {
    if (remoteConfig) remoteConfig->Fetch();
    // The values a run goes by are the ones held now; the fetch only serves the next start.
    auto value = [this](const char* key) { return remoteConfig ? remoteConfig->GetInt(key, 0) : 0; };
    if (value("AOS_version") > GameState::currentVer) SetActive(updatePopup, true);
    GameState::SetInterstitialSide(value("Interstitial_side"));
    GameState::SetInterstitialCount(value("Interstitial_count"));
}

void SceneManager::Start() {
    GameState::Init();
    AnalyticsMgr::EventOpenApp();
    if (homeButton1) homeButton1->AddListener([this] { ClickHomeButton1(); });
    if (homeButton2) homeButton2->AddListener([this] { ClickHomeButton2(); });
    if (playButton) playButton->AddListener([this] { StartRoutine(kPlayRoutine, ClickPlayButton()); });
    cubeRotate = StartRoutine(InfiniteRotate());
    engine::Screen::SetIdleMotion(true);
    Refresh();
}

void SceneManager::Update() {
    // An unset std::function throws when called, so backKeyTaken is tested before it is asked.
    // Below, the pause popup comes before the game-over popup: with both open, the first press
    // closes the pause popup and the next one goes home.
    if (engine::Input::GetKeyDown(engine::Key::Escape) && !(backKeyTaken && backKeyTaken())) {
        if (isHome) {
            if (quitPopUp) quitPopUp->SetActive(!quitPopUp->ActiveSelf());
        } else if (Shown(homePopUp)) {
            homePopUp->SetActive(false);
        } else if (Shown(gameOverPopup)) {
            ClickHomeButton1();
        } else {
            ClickPauseButton();
        }
    }
    Refresh();
}

void SceneManager::Refresh() {
    // On this model nothing below ever runs, so the panels' anchors, the sub-camera's viewport and
    // GameState's anchor are left as they are.
    if (deviceModel == kCorrectSafeAreaModel) return;
    const engine::ScreenRect safe = engine::Screen::SafeArea();
    if (safe != LastSafeArea) ApplySafeArea(safe);
}

// Turns the safe area from pixels into fractions of the screen, as anchors need. On a 1080 x 2400
// screen with a safe area from y 0 to 2280, anchorMax.y is 0.95; the small camera's view then
// starts at 0.62 and ends at 0.87, which is 0.08 below the safe top.
void SceneManager::ApplySafeArea(engine::ScreenRect r) {
    LastSafeArea = r;
    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    const glm::vec2 anchorMin(r.x / width, r.y / height);
    glm::vec2 anchorMax((r.x + r.width) / width, (r.y + r.height) / height);
    if (IsWrongSafeArea()) anchorMax.y -= 0.05f;
    if (subCamera) subCamera->SetViewport({0.25f, anchorMax.y - 0.33f, 0.5f, 0.25f});
    for (engine::RectTransform* panel : {gamePanel, homePanel}) {
        if (!panel) continue;
        panel->SetAnchorMin(anchorMin);
        panel->SetAnchorMax(anchorMax);
    }
    // SubCamera::Layout reads this value to place its own viewport.
    GameState::SetAnchorMax(anchorMax);
}

bool SceneManager::IsWrongSafeArea() const {
    return deviceModel == kWrongSafeAreaModel;
}

void SceneManager::ShowBackView(bool shown) {
    if (!subCamera) return;
    subCamera->GetGameObject().SetActive(shown);
    if (auto* view = subCamera->GetComponent<SubCamera>(); view && view->caption)
        view->caption->GetGameObject().SetActive(shown);
}

engine::Routine SceneManager::ClickPlayButton() {
    // The play button rests until the camera is home again: a press during either flight would start a
    // game from a camera half-way between the two poses.
    if (playButton) playButton->SetInteractable(false);
    GameState::SetEndGame(false);
    isHome = false;
    PlayButtonSound();

    if (mainCamera) {
        mainCamera->canChange = true;
        mainCamera->ChangeScreen();
    }
    SetActive(gameUI, true);
    if (mainCamera) {
        engine::DoMove(mainCamera->GetTransform(), gameCameraPos, kFlightSeconds);
        engine::DoRotateEuler(mainCamera->GetTransform(), gameCameraRot, kFlightSeconds);
    }
    // Once scaled away the home panel is put away too: at four times its size its middle (the reward panel)
    // would still stand over the game screen. A return home within the scaling keeps it.
    if (homePanel && gamePanel)
        engine::Tweens::NewSequence()
            .Append(engine::DoScale(*homePanel, glm::vec3(kPanelAway), kPanelSeconds))
            .AppendCallback([this] {
                if (!isHome) homePanel->GetGameObject().SetActive(false);
            })
            .Append(engine::DoScale(*gamePanel, glm::vec3(1.0f), kPanelSeconds));
    StopRoutine(cubeRotate);
    engine::Screen::SetIdleMotion(false);

    co_await engine::WaitSeconds{2.5f};

    if (adsController) adsController->RequestBanner();
    ShowBackView(true);
    if (gameController) gameController->GetGameObject().SetActive(true);
    AnalyticsMgr::EventOpenGameScene();
    if (GameState::Tutorial() >= GameState::tutorialFinish && gameController) gameController->PlayText();
}

void SceneManager::ClickHomeButton1() {
    // The order matters: the advert choice, the points and the analytics all read the finished
    // game, which ReturnHome resets. Of the two ways home only this one credits reward points.
    LeaveGame();
    ReviewOrInterstitial(1);
    CheckQPPoint();
    AnalyticsMgr::EventGameEnd(GameState::Score());
    AnalyticsMgr::EventClickButton("EventOverHomeBtn");
    ReturnHome();
}

void SceneManager::ClickHomeButton2() {
    LeaveGame();
    ReviewOrInterstitial(kPauseInterstitial);
    AnalyticsMgr::EventPauseHome(GameState::Score());
    AnalyticsMgr::EventClickButton("EventPauseHomeBtn");
    ReturnHome();
}

void SceneManager::LeaveGame() {
    StopRoutine(kPlayRoutine);
    if (tutorialFinger) tutorialFinger->StopFinger();
    PlayButtonSound();
    SetActive(gameUI, false);
    ShowBackView(false);
    SetActive(homePopUp, false);
    if (adsController) adsController->DestoryBanner();
}

void SceneManager::ReturnHome() {
    // Resetting the game comes last: the steps before read the finished game's faces and score.
    if (gameController) gameController->EndGame();
    // Either way home closes the game-over popup: the game may have ended while the pause popup was open.
    SetActive(gameOverPopup, false);
    if (gameController) gameController->GetGameObject().SetActive(false);
    // Must be true before ChangeHome resumes the spin, whose loop ends as soon as it finds this
    // false.
    isHome = true;
    StartRoutine(ChangeHome());
}

// Tries the review milestones from the top, then the interstitial. The flags are set before the
// prompt is requested, so a milestone counts as used even when the request fails.
SceneManager::HomeAdvert SceneManager::ReviewOrInterstitial(int kind) {
    const int deleted = GameState::DeletedSide();
    if (deleted >= 100 && !GameState::Review100()) {
        GameState::SetReview100(true);
        // Uses up the lower milestone too: after a first game with 120 faces, a later one with 40
        // does not prompt again.
        GameState::SetReview30(true);
        StartRoutine(Review());
        return HomeAdvert::Review;
    }
    if (deleted >= 30 && !GameState::Review30()) {
        GameState::SetReview30(true);
        StartRoutine(Review());
        return HomeAdvert::Review;
    }
    // Only games below this number of faces are counted and paced; a game that reaches it goes
    // straight to the interstitial and leaves the play count alone.
    if (deleted < GameState::InterstitialSide()) {
        GameState::SetPlayCount(GameState::PlayCount() + 1);
        // A pacing of zero or less would divide by zero: it means no counted interstitials at all.
        const int every = GameState::InterstitialCount();
        // With a pacing of 3, the plays that bring the count to 3, 6 or 9 show an interstitial and
        // those between show none.
        if (every <= 0 || GameState::PlayCount() % every != 0) return HomeAdvert::None;
        if (kind == kPauseInterstitial) engine::Log::Info("Show Interstitial");
    }
    if (adsController) adsController->ShowInterstitial(kind);
    // Names the choice made, so it is returned even when there is no ads controller.
    return HomeAdvert::Interstitial;
}

int SceneManager::QPPoints(int score) {
    // The bounds are exclusive and tested from the highest down: 100 points earn 0, 101 earn 1,
    // 500 earn 2 and 501 earn 3.
    if (score > 500) return 3;
    if (score > 300) return 2;
    if (score > 100) return 1;
    return 0;
}

void SceneManager::CheckQPPoint() {
    if (const int points = QPPoints(GameState::Score()); points > 0) rewards::QPMgr::SGetQPPoint(points);
}

void SceneManager::ClickRetryButton() {
    CheckQPPoint();
    // Retries share the play count with ReviewOrInterstitial but show no advert here: with a
    // pacing of 3 and a count of 0, two retries make the next counted return home the third play.
    GameState::SetPlayCount(GameState::PlayCount() + 1);
    AnalyticsMgr::EventGameEnd(GameState::Score());
}

void SceneManager::ClickPauseButton() {
    // A finished game has nothing to pause; its popup already offers the way home.
    if (Shown(gameOverPopup)) return;
    SetActive(homePopUp, true);
    AnalyticsMgr::EventClickButton("EventPauseBtn");
}

void SceneManager::ClickPauseResumeButton() {
    AnalyticsMgr::EventClickButton("EventPauseResumeBtn");
}

engine::Routine SceneManager::ChangeHome() {
    if (mainCamera) {
        engine::Transform& camera = mainCamera->GetTransform();
        engine::DoMove(camera, homeCameraPos, kFlightSeconds);
        if (auto* lens = mainCamera->GetComponent<engine::Camera>())
            engine::DoFieldOfView(*lens, kHomeFieldOfView, kFlightSeconds);
        engine::DoRotateEuler(camera, homeCameraRot, kFlightSeconds);
    }
    if (homePanel) homePanel->GetGameObject().SetActive(true);
    if (homePanel && gamePanel)
        engine::Tweens::NewSequence()
            .Append(engine::DoScale(*gamePanel, glm::vec3(kPanelAway), kPanelSeconds))
            .Append(engine::DoScale(*homePanel, glm::vec3(1.0f), kPanelSeconds));
    co_await engine::WaitSeconds{1.0f};
    StartRoutine(cubeRotate);
    engine::Screen::SetIdleMotion(true);
    co_await engine::WaitSeconds{kFlightSeconds - 1.0f};
    if (playButton) playButton->SetInteractable(true);
}

engine::Routine SceneManager::InfiniteRotate() {
    while (isHome) {
        if (cube) {
            cube->DragLeft(0, 1.0f);
            cube->DragUp(0, 1.0f);
        }
        co_await engine::WaitSeconds{1.0f};
    }
}

engine::Routine SceneManager::Review() {
    if (!reviewFlow) co_return;
    // The answers may come after this routine is gone; they write into state they share with it.
    struct Answer {
        bool received = false;
        bool ok = false;
        bool finished = false;
    };
    auto answer = std::make_shared<Answer>();
    // The callback holds its own share of the answer, which keeps it alive if this routine is
    // stopped first.
    reviewFlow->RequestReview([answer](bool ok) {
        answer->received = true;
        answer->ok = ok;
    });
    // Polled rather than awaited through a condition: GCC 12 destroys a co_await temporary that owns a
    // capture twice.
    while (!answer->received) co_await engine::NextFrame{};
    if (!answer->ok) co_return;
    reviewFlow->LaunchReview([answer] { answer->finished = true; });
    while (!answer->finished) co_await engine::NextFrame{};
}

void SceneManager::PlayButtonSound() {
    if (gameController && gameController->soundManager) gameController->soundManager->PlayButtonSound();
}

}  // namespace screens
