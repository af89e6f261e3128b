/*
 * Answers scripts' questions about the running game as JSON and carries out their commands on it.
 * The reading methods take live objects, copy out what they show and change nothing. The commands
 * take the words after the command's name, check them in full before touching the game, and return
 * a refusal text, or nullopt once the change has been made. Nothing is stored here between calls:
 * the state lives in GameState, the power-ups and the objects passed in. Offer and TutorialStage
 * also need the brick pool filled, so a script has to open the game screen before them.
 */
#include "scripting/ScriptCommands.h"

#include "ads/AdsController.h"
#include "ads/HammerAdsButton.h"
#include "ads/PowerUp.h"
#include "ads/ResetAdsButton.h"
#include "audio/SoundManager.h"
#include "board/Block.h"
#include "board/Figures1010.h"
#include "board/NumberedBrick.h"
#include "board/ThemePreset.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "headless/ScriptRunner.h"
#include "platform/PadHaptics.h"
#include "play/FigureController.h"
#include "play/FigurePicker.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "screens/FocusRing.h"
#include "screens/MainCamera.h"
#include "screens/SceneManager.h"
#include "state/GameState.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialHammer.h"

#include <cmath>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <type_traits>
#include <variant>

namespace scripting {
namespace {

using state::GameState;

// Reads a whole word as an int, or gives nullopt. from_chars stops at the first character it can't
// use, so the end check is what refuses "12a" and "3.0"; an empty word, a leading "+" or space and
// a number too big for int are refused as well. "-3" is read, so callers check the range
// themselves.
std::optional<int> Whole(const std::string& word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Follows the same whole-word rule as Whole. from_chars also reads "inf" and "nan" as floats, so a
// caller that needs a finite number has to test for it.
std::optional<float> Number(const std::string& word) {
    float value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The match is exact, so "True" or "yes" gives nullopt rather than false.
std::optional<bool> Truth(const std::string& word) {
    if (word == "true" || word == "1") return true;
    if (word == "false" || word == "0") return false;
    return std::nullopt;
}

// Reads "FACE X Y" from args[0..2] into a cell on the board.
std::optional<std::string> ReadCell(const std::vector<std::string>& args, int& face, int& x, int& y) {
    // The three words are read without a size check: callers must have counted args first.
    auto f = Whole(args[0]), cx = Whole(args[1]), cy = Whole(args[2]);
    if (!f || !cx || !cy || *f < 0 || *f > 5 || *cx < 0 || *cx > 3 || *cy < 0 || *cy > 3)
        return "a cell is FACE 0-5, X 0-3, Y 0-3";
    // The outputs are written once all three numbers have passed, so a refused cell leaves the
    // caller's values as they were.
    face = *f, x = *cx, y = *cy;
    return std::nullopt;
}

}  // namespace

// Walks the key table and lets std::visit pick the JSON form from the type each value holds, so a
// new key of a type handled here needs no change in this method.
nlohmann::json ScriptCommands::GameStateJson() {
    nlohmann::json values = nlohmann::json::object();
    for (const GameState::Key& key : GameState::Keys()) {
        std::visit(
            [&]<typename T>(const T& value) {
                // A glm vector has no JSON conversion of its own, so it is written as the array
                // [x, y].
                if constexpr (std::is_same_v<T, glm::vec2>)
                    values[key.name] = {value.x, value.y};
                else
                    values[key.name] = value;
            },
            GameState::ValueOf(key));
    }
    return values;
}

// Nests three arrays in the order face, x, y, so result[2][1][3] is ColorAt(2, 1, 3). The
// innermost array runs along y: printed line by line, it shows the board's columns, not its rows.
nlohmann::json ScriptCommands::BoardJson(const board::Block& block) {
    nlohmann::json faces = nlohmann::json::array();
    for (int face = 0; face < 6; ++face) {
        nlohmann::json columns = nlohmann::json::array();
        for (int x = 0; x < 4; ++x) {
            nlohmann::json column = nlohmann::json::array();
            for (int y = 0; y < 4; ++y) column.push_back(block.Cells().ColorAt(face, x, y));
            columns.push_back(column);
        }
        faces.push_back(columns);
    }
    return faces;
}

// Finds the key by its exact name, then lets the type of its setter decide how the text is read.
// The range is tested before the setter is called, so a refused value changes nothing.
std::optional<std::string> ScriptCommands::SetGameStateValue(const std::vector<std::string>& args) {
    if (args.size() != 2) return "'dev set' needs a game state name and a value";
    const std::string& name = args[0];
    const std::string& text = args[1];
    const std::string unknown = "no game state value named '" + name + "' can be set";
    const auto keys = GameState::Keys();
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const GameState::Key& k) { return k.name == name; });
    if (key == keys.end()) return unknown;
    // This refers into keys, which therefore has to live until the end of the method.
    const GameState::Range& range = key->range;
    // Both ends of the range are allowed. Comparing as double lets the int and float branches
    // share the test. NaN would pass it, since both comparisons are false for NaN; the float
    // branch tests for finite values first.
    auto outside = [&](double value) { return value < range.lowest || value > range.highest; };
    auto refusal = [&] {
        return name + " takes " + range.words + " from " + std::to_string(std::llround(range.lowest)) + " to " +
               std::to_string(std::llround(range.highest));
    };
    auto refused = std::visit(
        [&]<typename Setter>(Setter set) -> std::optional<std::string> {
            // The setter's type must match exactly. For an int setter "2.5" is refused rather than
            // cut to 2, because Whole doesn't stop at the point and accept the rest.
            if constexpr (std::is_same_v<Setter, void (*)(int)>) {
                auto value = Whole(text);
                if (!value || outside(*value)) return refusal();
                set(*value);
            } else if constexpr (std::is_same_v<Setter, void (*)(float)>) {
                // A value that is not finite could not even be saved.
                auto value = Number(text);
                if (!value || !std::isfinite(*value) || outside(*value)) return refusal();
                set(*value);
            } else if constexpr (std::is_same_v<Setter, void (*)(bool)>) {
                auto value = Truth(text);
                if (!value) return name + " takes true or false";
                set(*value);
            } else {
                // A key whose setter has none of the three types can be read through GameStateJson
                // but not set here; it gets the same answer as a misspelt name.
                return unknown;
            }
            return std::nullopt;
        },
        key->set);
    // A value written past the power-ups' own calls still shows on their counters at once.
    if (!refused) {
        // Both signals are sent after a successful set of any key, not just a power-up's, which
        // spares this method from knowing which keys the counters depend on.
        ads::PowerUp::Hammer().Changed().Emit();
        ads::PowerUp::Refresh().Changed().Emit();
    }
    return refused;
}

// Carries the corners of the ink box into world space and reports the upright box around them as
// x, y, width, height. With no scaling, ink 100 wide and 20 high on a label turned by 90 degrees
// comes out 20 wide and 100 high.
nlohmann::json ScriptCommands::DrawnTextJson(const engine::Text& text) {
    const engine::LocalRect ink = text.InkBox();
    const glm::mat4 m = text.GetTransform().LocalToWorldMatrix();
    // The box starts inside out, so the first corner replaces both ends. lowest() is needed for
    // the upper end because min() of a float is a tiny positive number, which would win over
    // negative coordinates.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // All four corners are needed: once the label is turned, any of them can be the outermost one.
    for (glm::vec2 corner : {ink.min, ink.Max(), glm::vec2(ink.min.x, ink.Max().y), glm::vec2(ink.Max().x, ink.min.y)}) {
        const glm::vec2 world(m * glm::vec4(corner, 0.0f, 1.0f));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    const glm::vec2 size = high - low;
    // Zero alpha hides a label just as a disabled one is hidden, and ink no more than half a unit
    // wide or high counts as nothing drawn.
    const bool shows = text.GetGameObject().ActiveInHierarchy() && text.Enabled() && text.Color().w > 0.0f &&
                       size.x > 0.5f && size.y > 0.5f;
    // One overlapping part is enough to be on screen, but touching an edge is not: on a screen
    // 1080 wide, a label whose left side is at 1080 is off it.
    const bool onScreen = high.x > 0.0f && high.y > 0.0f && low.x < float(engine::Screen::Width()) &&
                          low.y < float(engine::Screen::Height());
    // The JSON library turns a braced list of pairs that each start with a string into an object,
    // and the four bare numbers into an array. The other answers here are built the same way.
    return {{"name", text.GetGameObject().Name()}, {"rect", {low.x, low.y, size.x, size.y}}, {"visible", shows && onScreen}};
}

// Unlike DrawnTextJson, this doesn't compare the rectangle with the screen: a camera that is
// active and enabled is reported visible wherever its viewport lies.
nlohmann::json ScriptCommands::ViewportJson(const engine::Camera& camera) {
    const engine::ScreenRect rect = camera.PixelRect();
    return {{"name", camera.GetGameObject().Name()},
            {"rect", {rect.x, rect.y, rect.width, rect.height}},
            {"visible", camera.GetGameObject().ActiveInHierarchy() && camera.Enabled()}};
}

// Gathers the slots, the landing preview and the pool in one answer, so a script can compare them
// as they stand at the same moment.
nlohmann::json ScriptCommands::PlayJson(const play::GameController& controller) {
    nlohmann::json slots = nlohmann::json::array();
    for (const auto* slot : controller.figureControllers) {
        nlohmann::json bricks = nlohmann::json::array();
        for (const auto* brick : slot->bricks) {
            // The world position is used, not the one relative to the slot, so the numbers already
            // include the slot's own place, turn and scale.
            glm::vec3 p = brick->GetTransform().Position();
            bricks.push_back({p.x, p.y});
        }
        // The angle is rounded before the remainder is taken: 89.9999 becomes 90, and 359.9
        // becomes 360 and then 0, where cutting would give 89 and 359.
        slots.push_back({{"figureIndex", slot->figureIndex},
                         {"colorIndex", slot->colorIndex},
                         {"rotation", std::lround(slot->GetTransform().LocalEulerAngles().z) % 360},
                         {"isUse", slot->isUse},
                         {"bricks", bricks}});
    }
    // Counts bricks by their own active flag, so a brick that is switched on under a hidden parent
    // still counts as in use.
    int active = 0;
    for (const auto* brick : controller.Pool()) active += brick->GetGameObject().ActiveSelf() ? 1 : 0;
    nlohmann::json preview = nullptr;
    // The preview stays null while no landing is shown. Its cells share one face, which is
    // repeated in each entry to give full addresses: cell (1, 3) on face 2 becomes [2, 1, 3].
    if (const auto& landing = controller.LandingPreview()) {
        nlohmann::json cells = nlohmann::json::array();
        for (auto cell : landing->cells) cells.push_back({landing->face, cell.x, cell.y});
        preview = {{"accepted", landing->accepted}, {"cells", cells}};
    }
    return {{"slots", slots},
            {"preview", preview},
            {"figures", controller.figures},
            {"pool", {{"size", controller.Pool().size()}, {"active", active}}}};
}

// Starts each optional part as null and fills it in if its object exists and is showing, so a
// script can tell "hidden" from any real value. The finger, the arrow and the hammer may be passed
// as null.
nlohmann::json ScriptCommands::TutorialJson(const play::GameController& controller, const tutorial::TutorialFinger* finger,
                                            const tutorial::TutorialArrow* arrow, const tutorial::TutorialHammer* hammer) {
    nlohmann::json text = nullptr;
    // ActiveInHierarchy also covers a hidden parent, which would keep the line off the screen
    // although its own flag is on.
    if (controller.tutorialText && controller.tutorialText->GetGameObject().ActiveInHierarchy())
        text = controller.tutorialText->String();
    nlohmann::json path = nullptr;
    if (finger && finger->Shown()) path = {{"from", {finger->From().x, finger->From().y}}, {"to", {finger->To().x, finger->To().y}}};
    nlohmann::json swipe = nullptr;
    // A state of -1 means that no arrow is showing; 0 is a real state and is reported.
    if (arrow && arrow->currentState != -1) swipe = {{"state", arrow->currentState}};
    nlohmann::json figure = nullptr;
    if (controller.tutorialFigure && controller.tutorialFigure->GetGameObject().ActiveInHierarchy())
        figure = {{"figureIndex", controller.tutorialFigureIndex},
                  {"rotation", std::lround(controller.tutorialFigure->LocalEulerAngles().z) % 360},
                  {"colorIndex", controller.tutorialColorIndex}};
    return {{"stage", GameState::Tutorial()},
            {"text", text},
            {"finger", path},
            {"arrow", swipe},
            {"hammers", hammer ? hammer->hammerList.size() : 0},
            {"figure", figure}};
}

// Checks the words from left to right and reports the first wrong one, then checks that the play
// loop is ready. The slot is changed after the last check, so a refusal leaves it as it was.
std::optional<std::string> ScriptCommands::Offer(play::GameController& controller, const std::vector<std::string>& args) {
    if (args.size() != 4) return "'dev offer' needs SLOT FIGURE ROTATION COLOUR";
    auto slot = Whole(args[0]), figure = Whole(args[1]), rotation = Whole(args[2]), colour = Whole(args[3]);
    // The limits come from the figure table and the theme, so they follow when either grows.
    // Without a theme the colour count is 1, and since an offered colour must be at least 1 and
    // below the count, every colour is then refused.
    const int shapes = int(board::Figures1010::Figures().size());
    const int colours = controller.theme ? int(controller.theme->spriteColors.size()) : 1;
    if (!slot || *slot < 0 || *slot > 2) return "a slot is 0, 1 or 2";
    if (!figure || *figure < 0 || *figure >= shapes) return "a figure is 0 to " + std::to_string(shapes - 1);
    // The upper bound refuses 360, which would be 0 again, and the remainder refuses angles
    // between quarter turns, such as 45.
    if (!rotation || *rotation < 0 || *rotation > 270 || *rotation % 90 != 0)
        return "a rotation is 0, 90, 180 or 270";
    if (!colour || *colour < 1 || *colour >= colours) return "an offered colour is 1 to " + std::to_string(colours - 1);
    // The slots get their bricks from the pool, which the play loop fills when it first starts.
    if (controller.Pool().empty() || !controller.figureControllers[std::size_t(*slot)])
        return "'dev offer' needs the play loop set up: show the game screen first (click playButton)";
    controller.SpawnFigure(*controller.figureControllers[std::size_t(*slot)], *figure, float(*rotation), *colour);
    // The list of offered figures is kept in step with the slot, or the two would disagree about
    // what is on offer. The list may be shorter than the slot number, hence the size check; it
    // isn't extended here.
    if (std::size_t(*slot) < controller.figures.size()) controller.figures[std::size_t(*slot)] = *figure;
    return std::nullopt;
}

std::optional<std::string> ScriptCommands::TutorialStage(play::GameController& controller,
                                                         const std::vector<std::string>& args) {
    if (args.size() != 1) return "'dev tutorial' needs STAGE";
    const auto stage = Whole(args[0]);
    // The last stage has no set-up of its own: reaching it ends the tutorial.
    constexpr int kLastSetUp = GameState::kTutorialStages - 2;
    if (!stage || *stage < 0 || *stage > kLastSetUp) return "a tutorial stage is 0 to " + std::to_string(kLastSetUp);
    if (controller.Pool().empty() || !controller.block)
        return "'dev tutorial' needs the play loop set up: show the game screen first (click playButton)";
    // DoTutorial takes no stage of its own, so the stage must be stored before the call.
    GameState::SetTutorial(float(*stage));
    controller.DoTutorial();
    return std::nullopt;
}

// Joins the cube's own fields with the face order and touch permission, which are kept in
// GameState. The angles are given unrounded, so a turn under way can be followed.
nlohmann::json ScriptCommands::CubeJson(const rotation::Cube& cube) {
    glm::vec3 euler = cube.GetTransform().LocalEulerAngles();
    return {{"SideNumber", GameState::SideNumber()},
            {"angle", cube.angle},
            {"dragRight", cube.dragRight},
            {"dragLeft", cube.dragLeft},
            {"dragUp", cube.dragUp},
            {"dragDown", cube.dragDown},
            {"onDrag", cube.onDrag},
            {"CanTouch", GameState::CanTouch()},
            {"euler", {euler.x, euler.y, euler.z}}};
}

nlohmann::json ScriptCommands::ScreensJson(const screens::SceneManager& flow) {
    engine::Scene& scene = engine::Engine::Current().GetScene();
    nlohmann::json popups = nlohmann::json::array();
    // The review popup is looked up by name because it isn't taken from the scene manager like the
    // others. Missing popups are skipped, and several can be listed at once.
    for (const engine::GameObject* popup : {flow.quitPopUp, flow.updatePopup, flow.homePopUp, flow.gameOverPopup,
                                            scene.Find("reviewPopup")})
        if (popup && popup->ActiveInHierarchy()) popups.push_back(popup->Name());
    nlohmann::json labels = nlohmann::json::object();
    for (const char* name : {"scoreCounter", "topScoreCounter", "sideCounter"}) {
        const engine::GameObject* object = scene.Find(name);
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // A missing counter gives an empty text, so the three keys are present in any case, but a
        // script can't tell a missing label from an empty one.
        labels[name] = text ? text->String() : "";
    }
    nlohmann::json camera = nullptr;
    if (flow.mainCamera) {
        const engine::Transform& t = flow.mainCamera->GetTransform();
        const glm::vec3 p = t.Position();
        const glm::vec3 e = t.EulerAngles();
        // The pose comes from the object and the field of view from its camera component; without
        // that component the view is given as 0 and the pose is still reported.
        const engine::Camera* lens = flow.mainCamera->GetComponent<engine::Camera>();
        camera = {{"position", {p.x, p.y, p.z}},
                  {"euler", {e.x, e.y, e.z}},
                  {"fieldOfView", lens ? lens->FieldOfView() : 0.0f}};
    }
    return {{"screen", flow.isHome ? "home" : "game"},
            {"isHome", flow.isHome},
            {"gameUI", flow.gameUI && flow.gameUI->ActiveSelf()},
            {"playing", flow.gameController && flow.gameController->GetGameObject().ActiveSelf()},
            {"popups", popups},
            {"labels", labels},
            {"camera", camera}};
}

// Music and effects are both read from sfxPlayer. Without it the music is null and the effects are
// an empty array; with a player but no clip, the music is an object with an empty clip name.
nlohmann::json ScriptCommands::AudioJson(const audio::SoundManager& sounds) {
    nlohmann::json effects = nlohmann::json::array();
    nlohmann::json music = nullptr;
    if (const engine::AudioSource* source = sounds.sfxPlayer) {
        for (const auto& shot : source->RecentOneShots())
            effects.push_back({{"clip", shot.clip}, {"volumeScale", shot.volumeScale}, {"time", shot.time}});
        music = {{"clip", source->Clip() ? source->Clip()->Name() : ""},
                 {"playing", source->IsPlaying()},
                 {"volume", source->Volume()}};
    }
    return {{"music", music}, {"effects", effects}};
}

// The overlay is passed through unread, so its form is up to the caller.
nlohmann::json ScriptCommands::AdsJson(const ads::AdsController& ads, nlohmann::json overlay) {
    using Unit = ads::AdsController::Unit;
    using SlotState = ads::AdsController::SlotState;
    static const std::pair<const char*, Unit> units[] = {
        {"continue", Unit::Continue}, {"hammer", Unit::Hammer}, {"refresh", Unit::Refresh},
        {"over", Unit::Over},         {"home", Unit::Home}};
    nlohmann::json slots = nlohmann::json::object();
    for (const auto& [name, unit] : units) {
        // There is no default case: a state added to SlotState needs a case here, or its unit will
        // be absent from the answer.
        switch (ads.StateOf(unit)) {
            case SlotState::None: slots[name] = "none"; break;
            case SlotState::Loading: slots[name] = "loading"; break;
            case SlotState::Loaded: slots[name] = "loaded"; break;
            case SlotState::Failed: slots[name] = "failed"; break;
        }
    }
    nlohmann::json banner = nullptr;
    if (const std::optional<int> height = ads.BannerHeight()) banner = {{"height", *height}};
    return {{"slots", slots}, {"overlay", std::move(overlay)}, {"banner", banner}, {"errorPanel", ads.ErrorPanelShown()}};
}

// A missing button counts as one that takes no press. The counter is read from the power-up
// itself, not from the text on the button.
nlohmann::json ScriptCommands::HammerJson(const ads::HammerAdsButton& hammer) {
    return {{"interactable", hammer.myButton && hammer.myButton->Interactable()},
            {"counter", ads::PowerUp::Hammer().Left()},
            {"canUse", hammer.canUse},
            {"putAway", hammer.putAway}};
}

nlohmann::json ScriptCommands::RefreshJson(const ads::ResetAdsButton& refresh) {
    return {{"interactable", refresh.myButton && refresh.myButton->Interactable()},
            {"counter", ads::PowerUp::Refresh().Left()}};
}

// The turn is stopped first, as a routine still running could go on moving the cube after it was
// put to rest. The same order goes to GameState and to ChangeCube, so the stored face numbers and
// the cube agree.
void ScriptCommands::Rest(rotation::Cube& cube) {
    cube.StopRoutine("MoveCube");
    const rotation::CubeRules::SideOrder rest{0, 1, 2, 3, 4, 5};
    GameState::SetSideNumber(rest);
    cube.ChangeCube(1, rest, 0.0f, true);
}

// Builds a drag command from the touch field's present rectangle and hands it to the runner, so a
// swipe takes the same path as a typed drag and returns the runner's own error, if any.
std::optional<std::string> ScriptCommands::Swipe(headless::ScriptRunner& runner, const std::vector<std::string>& args) {
    static const std::map<std::string, glm::vec2> directions{
        {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
    // A wrong number of words is sent to end(), so it gets the same answer as an unknown
    // direction.
    auto it = args.size() == 1 ? directions.find(args[0]) : directions.end();
    if (it == directions.end()) return "'swipe' needs left, right, up or down";
    engine::GameObject* field = engine::Engine::Current().GetScene().Find("touchField");
    if (!field) return "there is no touch field";
    const nlohmann::json where = runner.Locate(*field);
    const auto& r = where["rect"];
    glm::vec2 centre(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
    // A quarter of the width is used for up and down too, so all four swipes are equally long. In
    // a field of 1080 by 1920 at the origin, "left" runs from (540, 960) to (270, 960) and "up" to
    // (540, 1230).
    glm::vec2 end = centre + it->second * (r[2].get<float>() * 0.25f);
    return runner.Execute("drag " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " " +
                          std::to_string(end.x) + " " + std::to_string(end.y) + " 0.1");
}

// The count is checked before ReadCell, which reads the first three words unchecked.
std::optional<std::string> ScriptCommands::Fill(board::Block& block, const std::vector<std::string>& args) {
    if (args.size() != 4) return "'dev fill' needs FACE X Y COLOUR";
    int face = 0, x = 0, y = 0;
    if (auto error = ReadCell(args, face, x, y)) return error;
    auto colour = Whole(args[3]);
    // Colour 0 is allowed here, unlike in Offer, because it frees the cell. With 8 theme colours 0
    // to 7 are taken; without a theme just 0 is.
    const int colours = block.theme ? int(block.theme->spriteColors.size()) : 1;
    if (!colour || *colour < 0 || *colour >= colours)
        return "a colour is 0 (free) to " + std::to_string(colours - 1);
    block.Fill(face, x, y, *colour);
    return std::nullopt;
}

// Checks the address but not whether the cell is filled; what happens to a free one is up to
// RemoveCell.
std::optional<std::string> ScriptCommands::Remove(board::Block& block, const std::vector<std::string>& args) {
    if (args.size() != 3) return "'dev remove' needs FACE X Y";
    int face = 0, x = 0, y = 0;
    if (auto error = ReadCell(args, face, x, y)) return error;
    block.RemoveCell(face, x, y);
    return std::nullopt;
}

// Slot 0 is a real pick, so a script has to compare with null rather than test for a false value.
nlohmann::json ScriptCommands::InputJson(const play::FigurePicker& picker, const screens::FocusRing& focus) {
    nlohmann::json picked = nullptr;
    if (const auto slot = picker.Picked()) picked = *slot;
    nlohmann::json focused = nullptr;
    if (const engine::Button* button = focus.Focused()) focused = button->GetGameObject().Name();
    return {{"picked", picked}, {"focus", focused}, {"pad", engine::Input::PadConnected()}};
}

// Null stands for no rumble so far, which a strength of 0 would not make clear.
nlohmann::json ScriptCommands::HapticsJson(const platform::PadHaptics& haptics) {
    const auto last = haptics.Last();
    if (!last) return nullptr;
    return {{"ms", last->milliseconds}, {"strength", last->strength}};
}

}  // namespace scripting
