// The game state as a script sees it: every value under its name in `state`, and what `dev set` accepts for
// each. The names, ranges and refusals are written out here apart from the game's own table, so that a
// value it leaves out or wires to the wrong member shows up.

#include "engine/Prefs.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scripting/ScriptCommands.h"
#include "state/GameState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using scripting::ScriptCommands;
using state::GameState;

// One game state value: its name, the texts `dev set` refuses for it with the refusal, the texts it takes
// with the value each one sets, and the value as its getter gives it.
struct ScriptedValue {
    std::string name;
    std::vector<std::string> refused;
    std::string refusal;
    std::vector<std::pair<std::string, nlohmann::json>> accepted;
    // A function rather than a value, because the table is built once and the tests need the value
    // as it stands at each check.
    std::function<nlohmann::json()> now;
};

// The bad texts for a whole number: one below the range, one above it, a fraction, a word and
// nothing at all. For a highest of 5 the second one is "6". The highest must be less than the
// largest int, or adding one overflows.
std::vector<std::string> OutsideWhole(int highest) {
    return {"-1", std::to_string(highest + 1), "1.5", "many", ""};
}

// The accepted texts are set in the order listed. Zero comes after the top value, so setting it is
// a real change and not what the value already was. "2" is in the list too, so the highest must be
// at least 2.
ScriptedValue Whole(std::string name, int highest, std::function<nlohmann::json()> now) {
    const std::string top = std::to_string(highest);
    return {name, OutsideWhole(highest), name + " takes a whole number from 0 to " + top,
            {{"1", 1}, {top, highest}, {"0", 0}, {"2", 2}}, std::move(now)};
}

// The accepted texts alternate between false and true, so from the second one on each must flip
// the value, and a set that does nothing is noticed. "1" and "0" are taken as well as the words,
// but "2" and the capitals "TRUE" are refused.
ScriptedValue Switch(std::string name, std::function<nlohmann::json()> now) {
    return {name,
            {"maybe", "2", "TRUE", "-1", ""},
            name + " takes true or false",
            {{"false", false}, {"1", true}, {"0", false}, {"true", true}, {"false", false}},
            std::move(now)};
}

// A value that scripts can read but not set. Its list of accepted texts is empty, so the test of
// accepted values passes over it, and even texts that would suit another value get the refusal.
ScriptedValue Fixed(std::string name, std::function<nlohmann::json()> now) {
    return {name, {"0", "5", "true"}, "no game state value named '" + name + "' can be set", {}, std::move(now)};
}

const std::vector<ScriptedValue>& ScriptedValues() {
    // One more than this, 1,000,000,001, still fits an int, so the text just above the range can
    // be worked out without overflow.
    constexpr int most = 1'000'000'000;
    static const std::vector<ScriptedValue> values{
        Whole("Score", most, [] { return GameState::Score(); }),
        Fixed("TopScore", [] { return GameState::TopScore(); }),
        Whole("DeletedSide", most, [] { return GameState::DeletedSide(); }),
        {"Tutorial",
         {"-0.1", "7.5", "nan", "inf", "-inf", "1e30", "stage", ""},
         "Tutorial takes a stage from 0 to 7",
         {{"3.5", 3.5}, {"7", 7.0}, {"0", 0.0}, {"2.25", 2.25}},
         [] { return GameState::Tutorial(); }},
        Whole("HammerCount", most, [] { return GameState::HammerCount(); }),
        Whole("AcquiredHammer", GameState::acquiredHammerMax, [] { return GameState::AcquiredHammer(); }),
        Whole("AcquiredHammerTime", most, [] { return GameState::AcquiredHammerTime(); }),
        Whole("ResetCount", most, [] { return GameState::ResetCount(); }),
        Whole("AcquiredReset", GameState::acquiredResetMax, [] { return GameState::AcquiredReset(); }),
        Whole("AcquiredResetTime", most, [] { return GameState::AcquiredResetTime(); }),
        Whole("ContinueCount", most, [] { return GameState::ContinueCount(); }),
        Whole("PlayCount", most, [] { return GameState::PlayCount(); }),
        Switch("BgmState", [] { return GameState::BgmState(); }),
        Switch("EffectState", [] { return GameState::EffectState(); }),
        Switch("VibrationState", [] { return GameState::VibrationState(); }),
        Switch("EndGame", [] { return GameState::EndGame(); }),
        Fixed("IsFullSide", [] { return GameState::IsFullSide(); }),
        Fixed("SideNumber", [] { return GameState::SideNumber(); }),
        Switch("CanTouch", [] { return GameState::CanTouch(); }),
        Whole("StartSide", 5, [] { return GameState::StartSide(); }),
        Fixed("AnchorMax", [] { return nlohmann::json{GameState::AnchorMax().x, GameState::AnchorMax().y}; }),
        Whole("InterstitialSide", most, [] { return GameState::InterstitialSide(); }),
        Whole("InterstitialCount", most, [] { return GameState::InterstitialCount(); }),
        Switch("Review30", [] { return GameState::Review30(); }),
        Switch("Review100", [] { return GameState::Review100(); }),
        Whole("AccumulatedSide", most, [] { return GameState::AccumulatedSide(); }),
    };
    return values;
}

// A data folder of its own and the shipped settings, as the game starts with them.
class ScriptCommandsTest : public ::testing::Test {
protected:
    // As a member it is made before SetUp and removed after TearDown, so the folder is there for
    // as long as the preferences are open in it.
    const testing_support::TempFolder folder{"script-commands"};

    void SetUp() override {
        platform::Paths::UseSingleFolder(folder.Path());
        platform::Settings::Load({platform::Settings::DefaultFile()});
        engine::Prefs::Open(folder.Path() / "prefs.json");
        // Init comes last, since it works with the folder and the preferences file chosen by the
        // lines above.
        GameState::Init();
    }
    void TearDown() override {
        // The state is static and would carry over into the next test, so it is reset here, while
        // the preferences are still open.
        GameState::ResetClass();
        engine::Prefs::Close();
        platform::Paths::UseSingleFolder({});
    }
};

TEST_F(ScriptCommandsTest, TheStateShowsEveryValueUnderItsName) {
    // Two scores leave Score at 12 and TopScore at 300. As the two differ, a name wired to the
    // other one's member fails the comparison.
    GameState::SetScore(300);
    GameState::SetScore(12);
    GameState::SetIsFullSide({false, true, false, false, true, false});
    GameState::SetSideNumber({3, 4, 2, 5, 0, 1});
    GameState::SetAnchorMax({0.5f, 0.75f});
    GameState::SetInterstitialSide(17);
    GameState::SetEffectState(false);
    const nlohmann::json state = ScriptCommands::GameStateJson();
    std::set<std::string> names;
    for (const auto& [name, value] : state.items()) names.insert(name);
    std::set<std::string> expected;
    for (const ScriptedValue& value : ScriptedValues()) {
        expected.insert(value.name);
        // A name absent from the state gives null here, which equals none of the getters' values,
        // so a left-out value fails under its own name.
        EXPECT_EQ(state.value(value.name, nlohmann::json()), value.now()) << value.name;
    }
    // The loop above finds names that are absent; comparing the sets also finds names in the state
    // that the table does not list.
    EXPECT_EQ(names, expected);
}

TEST_F(ScriptCommandsTest, SetRefusesWhatNoGameHoldsAndChangesNothing) {
    for (const ScriptedValue& value : ScriptedValues()) {
        for (const std::string& text : value.refused) {
            SCOPED_TRACE(value.name + " " + text);
            // The whole state is compared before and after, not just the named value, so a refused
            // set that touches some other value is caught too.
            const nlohmann::json before = ScriptCommands::GameStateJson();
            EXPECT_EQ(ScriptCommands::SetGameStateValue({value.name, text}), value.refusal);
            EXPECT_EQ(ScriptCommands::GameStateJson(), before);
        }
    }
    EXPECT_EQ(ScriptCommands::SetGameStateValue({"Tutorial1030", "1"}),
              "no game state value named 'Tutorial1030' can be set")
        << "values go by their own names, not by their store keys";
}

TEST_F(ScriptCommandsTest, SetTakesEveryValueAGameHoldsThroughItsSetter) {
    for (const ScriptedValue& value : ScriptedValues()) {
        for (const auto& [text, set] : value.accepted) {
            SCOPED_TRACE(value.name + " " + text);
            EXPECT_EQ(ScriptCommands::SetGameStateValue({value.name, text}), std::nullopt);
            // The tutorial stages used, such as 3.5 and 2.25, are exact in binary, so the getter's
            // float equals the double in the table without a tolerance.
            EXPECT_EQ(value.now(), set);
            EXPECT_EQ(ScriptCommands::GameStateJson().value(value.name, nlohmann::json()), set);
        }
    }
    // Setting Score ran through 1, 1,000,000,000, 0 and 2. The lower scores that followed left the
    // best at the highest one, though TopScore itself cannot be set.
    EXPECT_EQ(GameState::TopScore(), 1'000'000'000) << "the score's setter keeps the best score";
}

}  // namespace
