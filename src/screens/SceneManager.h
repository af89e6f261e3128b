#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Screen.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace ads {
class AdsController;
}
namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine
namespace platform {
class RemoteConfig;
class ReviewFlow;
}  // namespace platform
namespace play {
class GameController;
}
namespace rotation {
class Cube;
}
namespace tutorial {
class TutorialFinger;
}

namespace screens {

class MainCamera;

// Runs the two screens of the game: the home screen, where the cube turns by itself behind the play button,
// and the game screen. It moves the camera between their poses, opens the pause, quit and update popups,
// answers the back key, fits both panels into the safe area, and on each return home chooses between the
// review prompt and an interstitial.
class SceneManager : public engine::Component {
public:
    // What the return home showed the player instead of going straight on.
    enum class HomeAdvert { Review, Interstitial, None };

    // Nothing is asked of the remote configuration about the player or the app.
    struct UserAttributes {};
    struct AppAttributes {};

    MainCamera* mainCamera = nullptr;
    engine::Camera* subCamera = nullptr;
    engine::GameObject* gameUI = nullptr;
    play::GameController* gameController = nullptr;
    ads::AdsController* adsController = nullptr;
    engine::Button* homeButton1 = nullptr;
    engine::Button* homeButton2 = nullptr;
    engine::Button* playButton = nullptr;
    engine::RectTransform* homePanel = nullptr;
    engine::RectTransform* gamePanel = nullptr;
    // The safe area last applied; all zero until the first check.
    engine::ScreenRect LastSafeArea{};
    rotation::Cube* cube = nullptr;
    engine::GameObject* quitPopUp = nullptr;
    engine::GameObject* updatePopup = nullptr;
    engine::GameObject* homePopUp = nullptr;
    engine::GameObject* gameOverPopup = nullptr;
    tutorial::TutorialFinger* tutorialFinger = nullptr;
    // The idle spin, kept so that it is resumed where it stopped rather than started again.
    engine::RoutineHandle cubeRotate;
    const glm::vec3 homeCameraPos{-540.0f, 1516.0f, -1476.0f};
    const glm::vec3 homeCameraRot{21.0f, 0.0f, 0.8f};
    const glm::vec3 gameCameraPos{-540.0f, 960.0f, -715.0f};
    const glm::vec3 gameCameraRot{0.0f, 0.0f, 0.0f};
    // The home screen's field of view, which the way home eases to.
    static constexpr float kHomeFieldOfView = 58.0f;
    // True while the home screen is shown or being returned to; the music follows it.
    bool isHome = true;

    // The outside services: the remote configuration and the store's review prompt (none: no prompt).
    platform::RemoteConfig* remoteConfig = nullptr;
    platform::ReviewFlow* reviewFlow = nullptr;
    // The device's model, for the two phones whose safe area is reported wrongly.
    std::string deviceModel;
    // True while a window over both screens (the review prompt, the game service's screens) is open; such
    // a window answers the back key itself, so the screens leave the key alone.
    std::function<bool()> backKeyTaken;

    // Starts the configuration fetch and applies the values cached by an earlier run.
    void Awake() override;
    // Loads the game state, wires the buttons and starts the idle spin on the home screen.
    void Start() override;
    // Answers the back key and follows changes of the safe area.
    void Update() override;

    // Home screen to game screen: the camera flies in over 2 s, and 2.5 s after the press the game begins.
    // The play button can be pressed again only once the flight home has ended.
    engine::Routine ClickPlayButton();
    // Shows the pause popup, unless the game-over popup is shown.
    void ClickPauseButton();
    // Notes that the game was resumed from the pause popup, which the button itself hides.
    void ClickPauseResumeButton();
    // Before a retry resets the game: credits it, counts a play and notes its end.
    void ClickRetryButton();
    // Game-over popup to home screen.
    void ClickHomeButton1();
    // Pause popup to home screen.
    void ClickHomeButton2();

    // On the way home: the review prompt after the first game with 30 and with 100 cleared faces, else an
    // interstitial of `kind` paced by the remote configuration. Returns what was shown.
    HomeAdvert ReviewOrInterstitial(int kind);
    // Asks the reward-point client for the points the finished game earned.
    void CheckQPPoint();
    // Reward points for a finished game of `score` points: 3 above 500, 2 above 300, 1 above 100.
    static int QPPoints(int score);

private:
    void Refresh();
    void ApplySafeArea(engine::ScreenRect r);
    bool IsWrongSafeArea() const;
    // Shows or hides the small view of the cube's back together with its caption, which alone would float
    // over the home screen during the flight in.
    void ShowBackView(bool shown);
    // The first steps of both ways home: the game screen goes, and the start of a game is cancelled.
    void LeaveGame();
    // The last steps of both ways home: the game is reset and the camera flies back.
    void ReturnHome();
    engine::Routine ChangeHome();
    engine::Routine InfiniteRotate();
    engine::Routine Review();
    void PlayButtonSound();
};

}  // namespace screens
