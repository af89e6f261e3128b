/*
 * Checks which events reach the two analytics sinks, in what order and with which parameters. The
 * tests call the static AnalyticsMgr, whose sinks the fixture replaces with two recorders that
 * share one journal, so the order between the sinks can be read from it as well. Covered are the
 * parameters of single events, the play count event that follows some of them, and the device
 * record that is kept from one call to the next. The play count comes from the static game state,
 * which the fixture resets around each test.
 */
#include "services/AnalyticsMgr.h"
#include "services/ServicesFixture.h"

#include <functional>

namespace {

using platform::AnalyticsParams;
using services::AnalyticsMgr;
using state::GameState;

class AnalyticsMgrTest : public services_testing::ServicesFixture {
protected:
    // The journal as "sink name" lines, and the entries themselves.
    std::vector<std::string> Sent() const {
        // Both recorders write to the same journal, so the lines show how the sinks interleave, as
        // in "engine EventOpenApp", "app EventOpenApp".
        std::vector<std::string> lines;
        for (const auto& entry : journal.Entries()) lines.push_back(entry.sink + " " + entry.name);
        return lines;
    }
};

// Builds a list of one parameter, with the number held in 64 bits like the ones spelled out in the
// cases.
AnalyticsParams Whole(const char* name, std::int64_t value) {
    return {{name, value}};
}

TEST_F(AnalyticsMgrTest, EveryEventGoesToTheEngineFirstThenTheApp) {
    // At 7 a game end sends no play count but the pause does, which the total at the end of this
    // test relies on.
    GameState::SetPlayCount(7);
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* name;
        AnalyticsParams engineData;
        // For the events with a number the app gets it a second time under "value". The game over
        // already names it "value", so the same pair stands twice there. The advert has only its
        // name, the same for both sinks.
        AnalyticsParams appParams;
    };
    const Case cases[] = {
        {"game over",
         [] { AnalyticsMgr::EventGameOver(120); },
         "EventOverChoose",
         Whole("value", 120),
         {{"value", std::int64_t(120)}, {"value", std::int64_t(120)}}},
        {"game end",
         [] { AnalyticsMgr::EventGameEnd(90); },
         "EventScore",
         Whole("score", 90),
         {{"score", std::int64_t(90)}, {"value", std::int64_t(90)}}},
        {"pause home",
         [] { AnalyticsMgr::EventPauseHome(0); },
         "EventPauseScore",
         Whole("score", 0),
         {{"score", std::int64_t(0)}, {"value", std::int64_t(0)}}},
        {"advert",
         [] { AnalyticsMgr::EventShowAds("hammer_reward"); },
         "EventShowAds",
         {{"ads_name", std::string("hammer_reward")}},
         {{"ads_name", std::string("hammer_reward")}}},
        {"button",
         [] { AnalyticsMgr::EventClickButton("EventPauseBtn"); },
         "EventPauseBtn",
         Whole("value", 1),
         {{"value", std::int64_t(1)}, {"value", std::int64_t(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = journal.Entries().size();
        c.send();
        // At least two, not exactly two: the pause home case appends two more entries for the play
        // count. The checks below look only at the first pair.
        ASSERT_GE(journal.Entries().size(), before + 2);
        const auto& first = journal.Entries()[before];
        const auto& second = journal.Entries()[before + 1];
        EXPECT_EQ(first.sink, "engine");
        EXPECT_EQ(first.name, c.name);
        EXPECT_EQ(first.params, c.engineData);
        EXPECT_EQ(second.sink, "app");
        EXPECT_EQ(second.name, c.name);
        EXPECT_EQ(second.params, c.appParams);
        // Consecutive order numbers mean that nothing was recorded between the two sinks.
        EXPECT_EQ(second.order, first.order + 1);
    }
    // Five cases with two entries each make 10, and the play count after the pause adds one entry
    // per sink, which makes 12.
    EXPECT_EQ(journal.Entries().size(), 12u) << "PlayCount 7 sent one EventPlayCount, from the pause only";
}

// Pins down when a game end or a pause home is followed by "EventPlayCount", and that it comes
// after the score event in both sinks.
TEST_F(AnalyticsMgrTest, PlayCountFollowsAfterTheScoreByEachOperationsRule) {
    struct Case {
        int playCount;
        bool afterGameEnd;
        bool afterPauseHome;
    };
    // A game end sends the count at 0, 5, 10, 15 and 50 but not at 3, 7 or 11. The pause sends it
    // at 3 and 7 too, but no longer at 11. Above 50 the two agree: 60 and 100 send it, while 55,
    // 105 and 110 do not, although all three are multiples of 5.
    const Case cases[] = {{0, true, true},    {3, false, true},   {5, true, true},   {7, false, true},
                          {10, true, true},   {11, false, false}, {15, true, true},  {50, true, true},
                          {55, false, false}, {60, true, true},   {100, true, true}, {105, false, false},
                          {110, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playCount);
        // Set once for both operations. The pause runs second and must report the same number, so
        // the game end may not change it.
        GameState::SetPlayCount(c.playCount);
        for (bool pause : {false, true}) {
            const std::size_t before = journal.Entries().size();
            pause ? AnalyticsMgr::EventPauseHome(40) : AnalyticsMgr::EventGameEnd(40);
            const bool expected = pause ? c.afterPauseHome : c.afterGameEnd;
            // Two entries are the score event in each sink, four mean the play count followed in
            // each. It must stop the case on a mismatch, because the entries at before + 2 and
            // before + 3 are read next.
            ASSERT_EQ(journal.Entries().size(), before + (expected ? 4 : 2)) << (pause ? "pause home" : "game end");
            if (!expected) continue;
            const auto& engineCount = journal.Entries()[before + 2];
            const auto& appCount = journal.Entries()[before + 3];
            EXPECT_EQ(engineCount.name, "EventPlayCount");
            EXPECT_EQ(engineCount.params, Whole("play_count", c.playCount));
            EXPECT_EQ(appCount.params, (AnalyticsParams{{"play_count", std::int64_t(c.playCount)},
                                                        {"value", std::int64_t(c.playCount)}}));
        }
    }
}

TEST_F(AnalyticsMgrTest, DeviceRecordIsBuiltByTheFirstOpenAppOnly) {
    int reads = 0;
    // Each read gives another model name, so a record that was built again would say "Model 2" and
    // not match the one expected below.
    AnalyticsMgr::SetDeviceFacts([&reads] {
        ++reads;
        return platform::DeviceInfo{"Model " + std::to_string(reads), "Debian / Linux 6.1", "id", "0.1.0"};
    });
    // Sent before the app start on purpose: the facts can be read by now, yet the event must go
    // out without them.
    AnalyticsMgr::EventOpenGameScene();
    EXPECT_EQ(journal.Entries().back().params, AnalyticsParams{}) << "no record before the app start";
    AnalyticsMgr::EventOpenApp();
    AnalyticsMgr::EventOpenApp();
    AnalyticsMgr::EventTutorialClear();
    EXPECT_EQ(reads, 1);
    // Holds four of the facts: the "id" given above is in none of the expected parameters.
    const AnalyticsParams record = {{"platform", std::string("Linux")},
                                    {"game_ver", std::string("0.1.0")},
                                    {"os_ver", std::string("Debian / Linux 6.1")},
                                    {"device_type", std::string("Model 1")}};
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"engine EventOpenGameScene", "app EventOpenGameScene", "engine EventOpenApp",
                                        "app EventOpenApp", "engine EventOpenApp", "app EventOpenApp",
                                        "engine EventTutorialClear", "app EventTutorialClear"}));
    // Starts at 2 to pass over the pair sent before the record existed. From there on the engine's
    // entries carry the record and the app's carry no parameters.
    for (std::size_t i = 2; i < journal.Entries().size(); ++i) {
        const auto& entry = journal.Entries()[i];
        EXPECT_EQ(entry.params, entry.sink == "engine" ? record : AnalyticsParams{}) << entry.sink << " " << entry.name;
    }
}

}  // namespace
