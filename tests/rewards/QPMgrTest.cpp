/*
 * Drives the rewards client inside a whole game scene against a reward service on loopback, and
 * checks each exchange from three sides: the client's state and popup, the service's totals and
 * request counts, and the captured log. A test prepares accounts or forced replies on the rig,
 * starts the scene, sends player actions as script lines, and settles when it needs the outcome.
 * Lookup replies have to be forced before the scene starts, since its first frame sends the
 * lookup; tests built on LinkedTest begin after that lookup has succeeded.
 */
#include "rewards/RewardsRig.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "platform/WallClock.h"
#include "rewards/QPMgr.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using rewards_testing::RewardsRig;

const std::string kLookup = "/GameGetDAccountLwcry";
const std::string kUpdate = "/GameQPUPDLwcry";
const std::string kLogin = "/DailyLogin";

// Substring search over the lines: it proves that some line holds the part, not how often or in
// which order.
bool Logged(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A rig whose player is already linked, started and settled.
class LinkedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The account has to exist before the start-up lookup asks for it. If the serial does not
        // arrive, the ASSERT below fails SetUp and gtest skips the test body.
        serial = rig.Service().Link(RewardsRig::kPlayer);
        rig.Start();
        rig.Settle();
        ASSERT_EQ(rig.Rewards()["userSN"], serial);
    }
    // The service's total, not the client's, so it counts only updates the service accepted. The
    // result of Find is dereferenced unchecked: the player must be linked.
    int Credited() { return rig.Service().Find(RewardsRig::kPlayer)->pointsTotal; }

    RewardsRig rig;
    std::int64_t serial = 0;
};

TEST(QPMgrTest, LinkFlowOpensThePageAndTheResumeFindsTheLink) {
    RewardsRig rig;
    rig.Start();
    rig.Settle();
    auto rewards = rig.Rewards();
    EXPECT_EQ(rewards["userSN"], -1);
    EXPECT_FALSE(rewards["linked"]);
    EXPECT_TRUE(rewards["popup"].is_null());
    EXPECT_TRUE(rewards["panelShown"]);
    EXPECT_TRUE(rig.Scene().Game().Rewards().goQPUnlinked->ActiveSelf());

    rig.Scene().Run("click linkButton");
    const auto& opened = rig.Scene().Backend().OpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], rig.Service().Address() +
                             "/LWLGame/?CSN=7001&GSN=7104&GameAccountType=0&GameAccountTypeID=player-1&GameMarketType=1");
    EXPECT_TRUE(Logged(RewardsRig::Lines(), "url = " + opened[0]));
    // A second press while the page is open does nothing.
    rig.Scene().Run("click linkButton");
    EXPECT_EQ(opened.size(), 1u);

    // The service links the player from the very address the client opened. The client hears
    // nothing of it until the resume makes it look the account up again.
    ASSERT_TRUE(rig.Service().LinkFromAddress(opened[0]));
    rig.Resume();
    rig.Settle();
    rewards = rig.Rewards();
    EXPECT_TRUE(rewards["linked"]);
    EXPECT_EQ(rewards["userSN"], rig.Service().Find(RewardsRig::kPlayer)->dAccountSN);
    EXPECT_TRUE(rig.Client().goQPLinked->ActiveSelf());
    EXPECT_FALSE(rig.Client().goQPUnlinked->ActiveSelf());
    EXPECT_EQ(rig.Client().txtUserSn->String(), "유저 SN : " + std::to_string(int64_t(rewards["userSN"])));
    // Linked: the link button is refused.
    rig.Client().LinkQuillpoint();
    EXPECT_EQ(opened.size(), 1u);
}

TEST(QPMgrTest, TheLinkIsRefusedBeforeStartUpEnds) {
    RewardsRig rig;
    rig.Start();
    // The first frame has run: start-up is over, so a fresh client stands in for one still starting.
    rewards::QPMgr starting;
    // With a host set, an empty host cannot be what keeps the page shut, which leaves the
    // unfinished start-up as the reason under test.
    starting.config.linkHost = rig.Service().Address();
    starting.LinkQuillpoint();
    EXPECT_TRUE(rig.Scene().Backend().OpenedUrls().empty());
    EXPECT_FALSE(starting.Linking());
}

TEST_F(LinkedTest, PointsFollowTheKeyChainAndThePopupClosesAfterThreeSeconds) {
    rig.Scene().Run("dev qppoint 3");
    EXPECT_EQ(rig.Rewards()["pending"], 1);
    rig.Settle();
    auto popup = rig.Rewards()["popup"];
    EXPECT_EQ(popup["kind"], "point");
    EXPECT_EQ(popup["text"], "<b>3 포인트</b>를 획득하셨습니다.");
    EXPECT_EQ(Credited(), 3);
    // Each update opens only under the key the one before brought.
    rig.Scene().Run("dev qppoint 2");
    rig.Settle();
    // 3 from the first update plus 2 from the second. Had the second gone out under the first
    // one's key, the total would still be 3.
    EXPECT_EQ(Credited(), 5);
    rig.Scene().Run("wait 2.9");
    EXPECT_EQ(rig.Rewards()["popup"]["kind"], "point");
    rig.Scene().Run("wait 0.2");
    EXPECT_TRUE(rig.Rewards()["popup"].is_null());
}

TEST_F(LinkedTest, ASecondPointsPopupKeepsItOpenThreeSecondsMore) {
    rig.Scene().Run("dev qppoint 1");
    rig.Settle();
    rig.Scene().Run("wait 2");
    rig.Scene().Run("dev qppoint 2");
    rig.Settle();
    // About 4.5 seconds after the first popup but 2.5 after the second: it is open only because
    // the second restarted the time. The further 0.6 makes 3.1 and closes it.
    rig.Scene().Run("wait 2.5");
    EXPECT_EQ(rig.Rewards()["popup"]["text"], "<b>2 포인트</b>를 획득하셨습니다.");
    rig.Scene().Run("wait 0.6");
    EXPECT_TRUE(rig.Rewards()["popup"].is_null());
}

TEST_F(LinkedTest, TwoCreditsInARowAreEachSentOnceWithTheirOwnKey) {
    rig.Scene().Run("dev qppoint 1");
    // No settle comes between, so this credit is made while the first still waits for the reply
    // that brings the next key. A total of 1 + 2 = 3 in exactly two requests shows that neither
    // was lost or sent again.
    rig.Scene().Run("dev qppoint 2");
    EXPECT_EQ(rig.Rewards()["pending"], 2);
    rig.Settle();
    EXPECT_EQ(Credited(), 3);
    EXPECT_EQ(rig.Service().Requests(kUpdate), 2);
    EXPECT_EQ(rig.Rewards()["popup"]["text"], "<b>2 포인트</b>를 획득하셨습니다.");
}

TEST_F(LinkedTest, PointsOutOfRangeAndTheDailyFlagSendNothing) {
    // Accepted amounts run from 1 to 3, so 0 and 4 lie just outside. They are dropped silently,
    // without even a popup.
    for (const char* line : {"dev qppoint 0", "dev qppoint 4", "dev qppoint -1"}) rig.Scene().Run(line);
    EXPECT_EQ(rig.Rewards()["pending"], 0);
    EXPECT_TRUE(rig.Rewards()["popup"].is_null());
    engine::Prefs::SetInt(rewards::QPMgr::PREFS_Over, 1);
    rig.Resume();
    rig.Settle();
    rig.Scene().Run("dev qppoint 1");
    EXPECT_EQ(rig.Rewards()["popup"]["text"], "최대 보상 획득 완료");
    EXPECT_EQ(rig.Rewards()["pending"], 0);
    EXPECT_EQ(rig.Service().Requests(kUpdate), 0);
}

TEST(QPMgrTest, EachLookupFailureUnlinksAndShowsItsMessage) {
    // A null message means no popup. 10201 and 10202 get the general text here, though an update
    // has its own wording for them.
    const std::pair<int, const char*> cases[] = {
        {1001, "올바르지 않은 요청입니다."}, {1003, "제재된 사용자입니다."}, {10001, "서버 오류입니다."},
        {10200, nullptr},                    {10201, "잘못된 요청입니다: 10201"}, {10202, "잘못된 요청입니다: 10202"},
        {10300, nullptr},                    {4242, "잘못된 요청입니다: 4242"},
    };
    for (const auto& [code, message] : cases) {
        SCOPED_TRACE(code);
        RewardsRig rig;
        rig.Service().Link(RewardsRig::kPlayer);
        // Forced before Start, because the lookup goes out during start-up; each case therefore
        // needs a rig of its own. The player is linked at the service, so the -1 below comes from
        // the failure and not from a missing account.
        rig.Service().FailNext(kLookup, code);
        rig.Start();
        rig.Settle();
        const auto rewards = rig.Rewards();
        EXPECT_EQ(rewards["userSN"], -1);
        if (message) {
            EXPECT_EQ(rewards["popup"]["text"], message);
        } else {
            EXPECT_TRUE(rewards["popup"].is_null());
        }
        EXPECT_TRUE(Logged(RewardsRig::Warnings(), std::to_string(code) + " : forced failure"));
        EXPECT_EQ(Logged(RewardsRig::Warnings(), "player-1"), code == 1001);
    }
}

TEST_F(LinkedTest, EachUpdateFailureShowsItsMessageAndUnlinksOnlyForAnUnknownAccount) {
    const std::pair<int, const char*> cases[] = {
        {1001, "올바르지 않은 요청입니다."},
        {1003, "제재된 사용자입니다."},
        {10001, "서버 시스템 오류입니다."},
        {10201, "게임의 하루 획득 보상을 초과하였습니다."},
        {10202, "유저의 하루 획득 보상을 초과하였습니다."},
        {31, "잘못된 요청입니다: 31"},
    };
    for (const auto& [code, message] : cases) {
        SCOPED_TRACE(code);
        rig.Service().FailNext(kUpdate, code);
        rig.Scene().Run("dev qppoint 1");
        rig.Settle();
        EXPECT_EQ(rig.Rewards()["popup"]["kind"], "message");
        EXPECT_EQ(rig.Rewards()["popup"]["text"], message);
        EXPECT_EQ(rig.Rewards()["userSN"], serial);
        // Closing the message gives the next case an empty screen, so an old text cannot pass for
        // a new one.
        rig.Scene().Run("click closeMsgButton");
        EXPECT_TRUE(rig.Rewards()["popup"].is_null());
    }
    // The key survived every failure: the next credit goes through.
    rig.Scene().Run("dev qppoint 2");
    rig.Settle();
    EXPECT_EQ(Credited(), 2);
    // These two codes do unlink. The service still holds the link, and the resume at the end of
    // the loop finds it again; without that the second code would meet an unlinked client.
    for (int code : {10200, 10300}) {
        SCOPED_TRACE(code);
        rig.Service().FailNext(kUpdate, code);
        rig.Scene().Run("dev qppoint 1");
        rig.Settle();
        EXPECT_EQ(rig.Rewards()["userSN"], -1);
        EXPECT_EQ(rig.Rewards()["popup"]["kind"], "point");  // the last success's popup, no message
        rig.Resume();
        rig.Settle();
    }
}

TEST_F(LinkedTest, BadRepliesAreLoggedAndLoseNothing) {
    // The first four arrive with status 200 and fail in the body: no JSON, a result given as text,
    // and two well-formed envelopes whose data cannot be opened. The last two fail by their
    // status.
    const std::pair<int, std::string> replies[] = {
        {200, "this is not json"},
        {200, R"({"result":"1"})"},
        {200, tools::QPService::Envelope(1, "bm90IHNlYWxlZCBieSB0aGUga2V5")},
        {200, tools::QPService::Envelope(1, "%%%")},
        {500, "server trouble"},
        {404, ""},
    };
    for (const auto& [status, body] : replies) {
        SCOPED_TRACE(body);
        // Warnings pile up over the loop, so each case must raise the count; a search for a text
        // could find an earlier case's line.
        const auto warningsBefore = RewardsRig::Warnings().size();
        rig.Service().ReplyNext(kUpdate, status, body);
        rig.Scene().Run("dev qppoint 1");
        rig.Settle();
        EXPECT_GT(RewardsRig::Warnings().size(), warningsBefore);
        EXPECT_EQ(rig.Rewards()["userSN"], serial);
        EXPECT_TRUE(rig.Rewards()["popup"].is_null());
    }
    // A total of exactly 3 shows that none of the six bad replies credited a point or cost the
    // client its key.
    rig.Scene().Run("dev qppoint 3");
    rig.Settle();
    EXPECT_EQ(Credited(), 3);
}

TEST(QPMgrTest, ABadLookupReplyUnlinksWithAWarning) {
    // Unlike a bad reply to an update, which keeps the serial, each of these leaves the client
    // unlinked although the service knows the player.
    const std::pair<int, std::string> replies[] = {
        {200, "[]"},
        {200, tools::QPService::Envelope(1, "AAAAAAAAAAAAAAAAAAAAAA==")},
        {200, tools::QPService::Envelope(1, std::nullopt)},
        {502, "bad gateway"},
    };
    for (const auto& [status, body] : replies) {
        SCOPED_TRACE(body);
        RewardsRig rig;
        rig.Service().Link(RewardsRig::kPlayer);
        rig.Service().ReplyNext(kLookup, status, body);
        rig.Start();
        rig.Settle();
        EXPECT_EQ(rig.Rewards()["userSN"], -1);
        EXPECT_TRUE(Logged(RewardsRig::Warnings(), "Reward account lookup failed: "));
    }
}

TEST_F(LinkedTest, AKeyOfABadLengthIsRefusedAndTheOldKeyStays) {
    // The next key handed out is 10 bytes long. The update still succeeds and shows its popup; the
    // client only declines the new key. The second credit, reaching 1 + 2 = 3, proves that the old
    // one still works.
    rig.Service().IssueKeyOfLength(10);
    rig.Scene().Run("dev qppoint 1");
    rig.Settle();
    EXPECT_TRUE(Logged(RewardsRig::Warnings(), "point key of 10 bytes"));
    EXPECT_EQ(rig.Rewards()["popup"]["text"], "<b>1 포인트</b>를 획득하셨습니다.");
    rig.Scene().Run("dev qppoint 2");
    rig.Settle();
    EXPECT_EQ(Credited(), 3);
}

TEST(QPMgrTest, OneLoginADayUntilTheDatePassesTheStoredOne) {
    RewardsRig rig;
    rig.Start();
    rig.Settle();
    const int today = platform::WallClock::LocalDateNumber();
    EXPECT_EQ(rig.Rewards()["lastDate"], today);
    EXPECT_EQ(rig.Service().Requests(kLogin), 1);
    // 8 is the length of the reply text "login ok".
    EXPECT_TRUE(Logged(RewardsRig::Lines(), "Post complete! RespLength:8"));
    EXPECT_TRUE(Logged(RewardsRig::Lines(), "text:login ok"));
    rig.Resume();
    rig.Settle();
    EXPECT_EQ(rig.Service().Requests(kLogin), 1);
    // The clock moved back: nothing until the date passes the stored one again.
    rig.Client().today = [today] { return today - 1; };
    rig.Resume();
    rig.Settle();
    EXPECT_EQ(rig.Service().Requests(kLogin), 1);
    // A later day: the request goes out and fails with 503, so the count rises to 2 while the
    // stored date stays. The next resume tries again, making 3, and that success stores today + 1.
    rig.Client().today = [today] { return today + 1; };
    rig.Service().ReplyNext(kLogin, 503, "busy");
    rig.Resume();
    rig.Settle();
    EXPECT_EQ(rig.Service().Requests(kLogin), 2);
    EXPECT_EQ(rig.Rewards()["lastDate"], today);  // a failed login leaves the day undone
    EXPECT_TRUE(Logged(RewardsRig::Warnings(), "warning: 503"));
    rig.Resume();
    rig.Settle();
    EXPECT_EQ(rig.Service().Requests(kLogin), 3);
    EXPECT_EQ(rig.Rewards()["lastDate"], today + 1);
}

TEST(QPMgrTest, NoHostsMeanEveryExchangeFailsAtOnce) {
    RewardsRig rig;
    rig.SetRewards({{"accountHost", ""}, {"loginHost", ""}, {"linkHost", ""}});
    rig.Start();
    EXPECT_EQ(rig.Rewards()["pending"], 0);
    EXPECT_TRUE(Logged(RewardsRig::Warnings(), "no account host is set"));
    EXPECT_TRUE(Logged(RewardsRig::Warnings(), "no login host is set"));
    rig.Scene().Run("click linkButton");
    EXPECT_TRUE(rig.Scene().Backend().OpenedUrls().empty());
    // The shared key is never logged.
    EXPECT_FALSE(Logged(RewardsRig::Lines(), rig.Client().config.STR_AuthKey));
}

TEST(QPMgrTest, TheCompanionStartsFromPathElseItsStorePageOpens) {
    RewardsRig rig;
    rig.SetRewards({{"companionCommand", "sixfold-no-such-companion"}});
    rig.Service().Link(RewardsRig::kPlayer);
    rig.Start();
    rig.Settle();
    rig.Scene().Run("click openAppButton");
    EXPECT_EQ(rig.Scene().Backend().OpenedUrls(),
              std::vector<std::string>{rig.Client().config.companionStorePage});
    EXPECT_TRUE(Logged(RewardsRig::Warnings(), "Application not installed."));
    // "true" is on every PATH: found, it starts, and no page opens.
    rig.Client().config.companionCommand = "true";
    rig.Client().OpenQPApp();
    EXPECT_EQ(rig.Scene().Backend().OpenedUrls().size(), 1u);
    EXPECT_TRUE(Logged(RewardsRig::Lines(), "Started "));
    // A command with a path or shell words is never looked up.
    rig.Client().config.companionCommand = "true; touch x";
    rig.Client().OpenQPApp();
    EXPECT_EQ(rig.Scene().Backend().OpenedUrls().size(), 2u);
}

TEST(QPMgrTest, TheKoreanLocaleShowsThePanel) {
    const auto state = [](const std::string& locale) {
        // The game runs as its own process, with the three locale variables cleared first so that
        // only the one passed in decides.
        const auto result = testing_support::RunProgram("env -u LC_ALL -u LC_MESSAGES -u LANG " + locale +
                                                        " SDL_AUDIODRIVER=dummy " SIXFOLD_BINARY
                                                        " --headless --script - <<'EOF'\nstate\nquit\nEOF");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // Parsing starts at the first brace, so output before the JSON does no harm.
        return nlohmann::json::parse(result.out.substr(result.out.find('{')))["rewards"];
    };
    const testing_support::TempFolder folder("qp-locale");
    EXPECT_TRUE(state("XDG_DATA_HOME=" + folder.String() + " LC_ALL=ko_KR.UTF-8")["panelShown"]);
    EXPECT_FALSE(state("XDG_DATA_HOME=" + folder.String() + " LANG=en_US.UTF-8")["panelShown"]);
}

TEST_F(LinkedTest, AFinishedGameCreditsItsPointsOnTheWayHome) {
    rig.Scene().Run("click playButton");
    rig.Scene().Run("wait 2.6");
    rig.Scene().Run("dev rest");
    // Sets the score just before the figure that ends the game; going home then credits 2 points
    // for it.
    rig.Scene().Run("dev set Score 320");
    rig.Scene().PlayLastFigure();
    rig.Scene().Run("click homeButton1");
    rig.Settle();
    EXPECT_EQ(Credited(), 2);
    EXPECT_EQ(rig.Rewards()["popup"]["text"], "<b>2 포인트</b>를 획득하셨습니다.");
}

}  // namespace
