#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace board {
class Block;
}
namespace engine {
class Camera;
class Text;
}  // namespace engine
namespace headless {
class ScriptRunner;
}
namespace play {
class FigurePicker;
class GameController;
}  // namespace play
namespace platform {
class PadHaptics;
}
namespace rotation {
class Cube;
}
namespace audio {
class SoundManager;
}
namespace ads {
class AdsController;
class HammerAdsButton;
class ResetAdsButton;
}  // namespace ads
namespace screens {
class FocusRing;
class SceneManager;
}  // namespace screens
namespace tutorial {
class TutorialArrow;
class TutorialFinger;
class TutorialHammer;
}  // namespace tutorial

namespace scripting {

// What the script runner reads and changes of the game state and the board.
class ScriptCommands {
public:
    // Every value of the game state, under its own name.
    static nlohmann::json GameStateJson();

    // The `locate` answer of a label by its drawn glyphs rather than its layout box: visible only while it shows
    // something.
    static nlohmann::json DrawnTextJson(const engine::Text& text);
    // The `locate` answer of a camera: its viewport in screen pixels, visible while the camera draws.
    static nlohmann::json ViewportJson(const engine::Camera& camera);

    // board[face][x][y] = the colour index of the cell.
    static nlohmann::json BoardJson(const board::Block& block);

    // `dev set NAME VALUE`: sets a game state value through its setter; an error text when the name is not
    // one that can be set or the value lies outside what that value holds in a game.
    static std::optional<std::string> SetGameStateValue(const std::vector<std::string>& args);

    // The play loop: each slot's figure, colour, rotation, whether it can be picked up and where its bricks
    // are on screen; the offered figures; the brick pool.
    static nlohmann::json PlayJson(const play::GameController& controller);

    // The tutorial: its stage value, the instruction line (null while hidden), the finger's path in screen pixels
    // and the arrow's direction (each null while hidden), the number of hammer images and the tutorial figure
    // (null while hidden). Pieces the scene lacks count as hidden.
    static nlohmann::json TutorialJson(const play::GameController& controller, const tutorial::TutorialFinger* finger,
                                       const tutorial::TutorialArrow* arrow, const tutorial::TutorialHammer* hammer);

    // `dev offer SLOT FIGURE ROTATION COLOUR`: puts a chosen figure into a slot; an error text before the play
    // loop has set up its slots and brick pool.
    // `dev tutorial STAGE`: sets the tutorial stage (0 to 5) and runs its set-up, as the tutorial does after the
    // clear that ends the stage before; for looking at every stage without playing up to it.
    static std::optional<std::string> TutorialStage(play::GameController& controller, const std::vector<std::string>& args);
    static std::optional<std::string> Offer(play::GameController& controller, const std::vector<std::string>& args);

    // The cube: the face renumbering, the in-plane angle, the turn permissions, whether touches are
    // allowed, and the cube's rotation as Euler angles.
    static nlohmann::json CubeJson(const rotation::Cube& cube);

    // The screens: which one is shown, the popups open, the three counters' texts, and the main camera's
    // pose and field of view.
    static nlohmann::json ScreensJson(const screens::SceneManager& flow);

    // The sound: the music clip and whether it plays, its volume, and the last effects with their volume
    // scales.
    static nlohmann::json AudioJson(const audio::SoundManager& sounds);

    // The adverts: each unit's state ("none", "loading", "loaded", "failed"), the advert on screen as the network
    // reports it in `overlay` (null while none shows), the banner's height in pixels (null while none shows)
    // and whether the error panel is up.
    static nlohmann::json AdsJson(const ads::AdsController& ads, nlohmann::json overlay);

    // The hammer button: whether it takes a press, its counter's text, whether a hammer is armed.
    static nlohmann::json HammerJson(const ads::HammerAdsButton& hammer);

    // The refresh button: whether it takes a press and its counter's text.
    static nlohmann::json RefreshJson(const ads::ResetAdsButton& refresh);

    // `dev rest`: stops a turn under way and puts the cube at rest, face 2 at the front, not turned in its
    // plane (the home screen's idle spin leaves it anywhere).
    static void Rest(rotation::Cube& cube);

    // `swipe left|right|up|down`: a short drag across the middle of the touch field.
    static std::optional<std::string> Swipe(headless::ScriptRunner& runner, const std::vector<std::string>& args);

    // Play without a pointer: the slot whose figure the keys hold (null for none), the name of the focused
    // button (null for none) and whether a game controller is connected.
    static nlohmann::json InputJson(const play::FigurePicker& picker, const screens::FocusRing& focus);

    // The last rumble of a game controller, {"ms", "strength"} with the strength on the 1-255 scale, or null.
    static nlohmann::json HapticsJson(const platform::PadHaptics& haptics);

    // `dev fill FACE X Y COLOUR`, `dev remove FACE X Y`: checked cell changes of the board.
    static std::optional<std::string> Fill(board::Block& block, const std::vector<std::string>& args);
    static std::optional<std::string> Remove(board::Block& block, const std::vector<std::string>& args);
};

}  // namespace scripting
