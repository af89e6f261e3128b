// When a power-up may be asked for and what each step does to what a game holds of it, as rules apart from the
// scene; and the refresh button's offer built on its rule.

#include "ads/PowerUp.h"
#include "ads/PowerUpRule.h"
#include "ads/ResetAdsButton.h"

#include <gtest/gtest.h>

namespace {

using ads::PowerUpRule;
using Held = PowerUpRule::Held;

// The first number is the limit for a game and the second the cooldown in seconds, so the cases
// below turn on a count of 2 and a wait of 30. At namespace scope it needs no capture, which lets
// the lambdas below become plain function pointers.
constexpr PowerUpRule kTwoAGame{2, 30};

TEST(PowerUpRuleTest, UsableWhileBelowTheLimitAndNoCooldownIsLeft) {
    struct Case {
        const char* name;
        Held held;
        bool usable;
    };
    // The count and the cooldown can each refuse alone: {2, 0} fails on the count and {0, 30} on
    // the wait. {5, 0} shows that the limit is a comparison and not a test for equality.
    for (const Case c : {Case{"the first", {0, 0}, true}, Case{"the second", {1, 0}, true},
                         Case{"a third", {2, 0}, false}, Case{"beyond the limit", {5, 0}, false},
                         Case{"the cooldown's last second", {1, 1}, false}, Case{"a fresh cooldown", {0, 30}, false},
                         Case{"the limit reached while cooling down", {2, 12}, false}})
        EXPECT_EQ(kTwoAGame.Usable(c.held), c.usable) << c.name;
}

TEST(PowerUpRuleTest, EachStepChangesWhatIsHeldAsTheGameAsks) {
    struct Case {
        const char* name;
        Held before;
        // A plain function pointer holds both the static steps and the lambdas. Granted goes
        // through a lambda because it is called on a rule, whose cooldown it writes.
        Held (*step)(Held);
        Held after;
    };
    // Granted replaces the wait and does not add to it: {1, 4} becomes {2, 30}, not {2, 34}. Given
    // also raises the count but passes the wait through, so {1, 9} becomes {2, 9}.
    const Case cases[] = {
        {"a grant takes one and starts the whole cooldown", {0, 0}, [](Held h) { return kTwoAGame.Granted(h); }, {1, 30}},
        {"a grant during a cooldown starts it afresh", {1, 4}, [](Held h) { return kTwoAGame.Granted(h); }, {2, 30}},
        {"a gift takes one and waits no longer", {0, 0}, &PowerUpRule::Given, {1, 0}},
        {"a gift leaves a running cooldown alone", {1, 9}, &PowerUpRule::Given, {2, 9}},
        {"a tick takes a second off", {1, 30}, &PowerUpRule::Tick, {1, 29}},
        {"the last tick ends the cooldown", {1, 1}, &PowerUpRule::Tick, {1, 0}},
        {"a tick with nothing to wait keeps none", {2, 0}, &PowerUpRule::Tick, {2, 0}},
        {"a rest ends the cooldown and keeps the count", {1, 17}, &PowerUpRule::Rested, {1, 0}},
        {"a new game holds nothing", {2, 25}, [](Held) { return PowerUpRule::Reset(); }, {0, 0}},
    };
    for (const Case& c : cases) {
        const Held after = c.step(c.before);
        EXPECT_EQ(after.acquired, c.after.acquired) << c.name;
        EXPECT_EQ(after.cooldownLeft, c.after.cooldownLeft) << c.name;
    }
}

TEST(PowerUpRuleTest, ThirtyTicksAfterAGrantTheNextMayBeAskedFor) {
    Held held = kTwoAGame.Granted({});
    // The loop makes ticks 1 to 29 and leaves one second, so the rule must refuse after each of
    // them. The thirtieth tick is made below.
    for (int second = 1; second < kTwoAGame.CooldownSeconds(); ++second) {
        held = PowerUpRule::Tick(held);
        ASSERT_FALSE(kTwoAGame.Usable(held)) << second << " s after the grant";
    }
    // Tick returns a new value and leaves `held` with its last second, so the next line can make
    // the same thirtieth tick again.
    EXPECT_TRUE(kTwoAGame.Usable(PowerUpRule::Tick(held)));
    EXPECT_FALSE(kTwoAGame.Usable(kTwoAGame.Granted(PowerUpRule::Tick(held)))) << "the second grant is the last";
}

TEST(PowerUpRuleTest, LeftCountsDownFromTheLimit) {
    struct Case {
        PowerUpRule rule;
        int acquired;
        const char* left;
    };
    // The text is what remains over the limit: one taken out of three gives "2/3". That row uses
    // another limit so that a fixed "/2" would fail.
    for (const Case c : {Case{kTwoAGame, 0, "2/2"}, Case{kTwoAGame, 1, "1/2"}, Case{kTwoAGame, 2, "0/2"},
                         Case{PowerUpRule{3, 10}, 1, "2/3"}})
        EXPECT_EQ(c.rule.Left({c.acquired, 0}), c.left) << c.left;
}

TEST(PowerUpRuleTest, TheGamesPowerUpsAreTwoAGameThirtySecondsApart) {
    struct Case {
        const char* name;
        const ads::PowerUp& powerUp;
        int limit, cooldown;
    };
    for (const Case& c : {Case{"hammer", ads::PowerUp::Hammer(), 2, 30}, Case{"refresh", ads::PowerUp::Refresh(), 2, 30}}) {
        EXPECT_EQ(c.powerUp.Rule().Limit(), c.limit) << c.name;
        EXPECT_EQ(c.powerUp.Rule().CooldownSeconds(), c.cooldown) << c.name;
    }
}

TEST(PowerUpRuleTest, TheRefreshIsOfferedWhenItsRuleAllowsInAGameAfterTheTutorial) {
    struct Case {
        const char* name;
        bool usable, endGame;
        float tutorial;
        bool offered;
    };
    // The refusing rows each spoil one input of the first row. The tutorial value has to reach 7:
    // 6.9 is refused, so it must not be rounded to 7 before the comparison.
    for (const Case c : {Case{"in a game", true, false, 7.0f, true}, Case{"its rule refuses", false, false, 7.0f, false},
                         Case{"after the game over", true, true, 7.0f, false},
                         Case{"in the tutorial", true, false, 6.0f, false},
                         Case{"in the tutorial's last step", true, false, 6.9f, false}})
        EXPECT_EQ(ads::ResetAdsButton::Offered(c.usable, c.endGame, c.tutorial), c.offered) << c.name;
}

}  // namespace
