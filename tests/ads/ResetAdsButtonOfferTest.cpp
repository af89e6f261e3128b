// When the refresh button may be pressed, as a rule apart from the scene.

#include "ads/ResetAdsButton.h"

#include <gtest/gtest.h>

namespace {

TEST(ResetAdsButtonOfferTest, TwoRefreshesAGameOnlyBetweenCooldownsInAGameAfterTheTutorial) {
    struct Case {
        const char* name;
        int acquired, cooldown;
        bool endGame;
        float tutorial;
        bool offered;
    };
    // Offered gets the count and the wait themselves here, so the limit of 2 is applied inside it:
    // one taken with no wait is offered, two are not. From the third row on, each row breaks just
    // one condition, which shows that any one of them is enough to refuse.
    for (const Case c : {Case{"the first", 0, 0, false, 7.0f, true}, Case{"the second", 1, 0, false, 7.0f, true},
                         Case{"a third", 2, 0, false, 7.0f, false}, Case{"beyond", 5, 0, false, 7.0f, false},
                         Case{"the cooldown's last second", 1, 1, false, 7.0f, false},
                         Case{"a fresh cooldown", 0, 30, false, 7.0f, false},
                         Case{"after the game over", 0, 0, true, 7.0f, false},
                         Case{"in the tutorial", 0, 0, false, 6.0f, false},
                         Case{"in the tutorial's last step", 0, 0, false, 6.9f, false}})
        EXPECT_EQ(ads::ResetAdsButton::Offered(c.acquired, c.cooldown, c.endGame, c.tutorial), c.offered) << c.name;
}

}  // namespace
