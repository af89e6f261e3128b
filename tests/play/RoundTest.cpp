/*
 * Checks that a Round survives being encoded to a list of integers and decoded again, and that
 * Decode refuses damaged lists with a telling reason. Both tests start from Sample, which has to
 * stay valid under kLimits, since each refusal must come from the one damage done to it.
 */
#include "play/Round.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using play::Round;

// Sixteen figures and eight colours, both counted from 0: figure 15 and colour 7 are the last ones
// accepted, 16 and 8 the first refused.
constexpr Round::Limits kLimits{16, 8};

Round Sample() {
    Round round;
    round.score = 321;
    round.deletedSide = 4;
    round.hammerCount = 1;
    round.acquiredHammer = 1;
    round.acquiredHammerTime = 12;
    round.resetCount = 2;
    round.acquiredReset = 2;
    round.acquiredResetTime = 30;
    round.continueCount = 1;
    round.hammerArmed = true;
    round.sideNumber = {3, 4, 0, 2, 5, 1};
    round.offers = {{{5, 270, 3, false}, {2, 90, 1, true}, {15, 0, 7, false}}};
    // The 56 blocks run through colours 0 to 7 seven times, so free cells and the highest colour
    // both take part; the last block, 55, gets 7.
    for (std::size_t k = 0; k < round.blocks.size(); ++k) round.blocks[k] = int(k % 8);
    return round;
}

TEST(RoundTest, WhatIsEncodedDecodesToTheSameRound) {
    // The hammer armed, put away, or neither.
    for (const auto& [armed, putAway] : {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
        Round round = Sample();
        round.hammerArmed = armed;
        round.hammerPutAway = putAway;
        std::string problem;
        const auto decoded = Round::Decode(round.Encode(), kLimits, problem);
        ASSERT_TRUE(decoded) << problem;
        EXPECT_EQ(*decoded, round);
    }
    EXPECT_EQ(Sample().Encode().front(), Round::kFormat);
}

TEST(RoundTest, AListThisGameCannotHaveWrittenIsRefusedWithItsReason) {
    // Positions in the encoded list: 0 format, 1-9 the counts, 10 the hammer flag, 11-16 the numbering, 17-28 the
    // three offers (figure, turn, colour, placed), then the 56 blocks.
    struct Case {
        const char* what;
        std::function<void(std::vector<int>&)> damage;
        const char* reason;
    };
    // The mirrored cube turns {3, 4, 0, 2, 5, 1} into {3, 2, 0, 4, 5, 1}, which still names each
    // face once, so looking for duplicates is not enough to refuse it. Positions 20, 24 and 28 are
    // the placed flags of the three offers.
    const Case cases[] = {
        {"cut short", [](auto& v) { v.pop_back(); }, "numbers, not"},
        {"empty", [](auto& v) { v.clear(); }, "holds 0 numbers"},
        {"another format", [](auto& v) { v[0] = 2; }, "format is 2"},
        {"a negative score", [](auto& v) { v[1] = -5; }, "score is -5"},
        {"three hammers", [](auto& v) { v[4] = 3; }, "hammers acquired is 3"},
        {"an endless cooldown", [](auto& v) { v[5] = 100000; }, "hammer cooldown"},
        {"a hammer flag of 3", [](auto& v) { v[10] = 3; }, "hammer flag is 3"},
        {"a hammer flag below 0", [](auto& v) { v[10] = -1; }, "hammer flag is -1"},
        {"a face twice", [](auto& v) { v[11] = v[12]; }, "no orientation"},
        {"a mirrored cube", [](auto& v) { std::swap(v[12], v[14]); }, "no orientation"},
        {"an unknown figure", [](auto& v) { v[17] = 16; }, "figure 16"},
        {"a slanted turn", [](auto& v) { v[18] = 45; }, "turned 45"},
        {"the free colour on offer", [](auto& v) { v[19] = 0; }, "in colour 0"},
        {"a placed flag of 7", [](auto& v) { v[20] = 7; }, "placed flag is 7"},
        {"nothing on offer", [](auto& v) { v[20] = v[24] = v[28] = 1; }, "offers no figure"},
        {"a colour beyond the theme", [](auto& v) { v.back() = 8; }, "colour 8"},
    };
    for (const Case& c : cases) {
        // Encoded anew for each case, so that no damage carries over to the next.
        std::vector<int> stored = Sample().Encode();
        c.damage(stored);
        std::string problem;
        EXPECT_FALSE(Round::Decode(stored, kLimits, problem)) << c.what;
        // The reason is only a fragment of the message, so the wording around it is free to
        // change.
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
}

}  // namespace
