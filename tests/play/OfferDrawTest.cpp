/*
 * Checks how an offer is dealt when its random numbers come from a script instead of a generator.
 * The scripted source hands out values in order and records the ranges requested, so the tests can
 * tell which candidates were refused and how many draws that took.
 */
#include "play/OfferDraw.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

using play::OfferDraw;
using Offer = OfferDraw::Offer;

// A draw source that hands out scripted values in order and records every range it was asked for.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int> script) : values(std::move(script)) {}

    // The returned function refers to this object, which must therefore outlive it. Past the end
    // of the script it reports a failure and returns the low bound.
    OfferDraw::Draw Source() {
        return [this](int low, int high) {
            ranges.emplace_back(low, high);
            EXPECT_LT(next, values.size()) << "more draws than scripted";
            return next < values.size() ? values[next++] : low;
        };
    }
    std::size_t Used() const { return next; }

    std::vector<std::pair<int, int>> ranges;

private:
    std::vector<int> values;
    std::size_t next = 0;
};

TEST(OfferDrawTest, AClashingCandidateIsDrawnAgainWholeAndOnlyAcceptedOnesCount) {
    struct Case {
        const char* what;
        std::vector<int> draws;  // figure, quarter turns, colour per candidate
        std::vector<Offer> offers;
    };
    // In the second case (3, 1, 2) is taken and (3, 2, 5) is refused for repeating figure 3. Then
    // (4, 0, 6) and (9, 1, 1) fill the other slots: twelve draws for three offers, one quarter
    // turn giving 90 degrees.
    const std::vector<Case> cases{
        {"no clash", {3, 1, 2, 5, 0, 4, 15, 3, 7}, {{3, 90.0f, 2}, {5, 0.0f, 4}, {15, 270.0f, 7}}},
        {"the same figure as an earlier slot",
         {3, 1, 2, 3, 2, 5, 4, 0, 6, 9, 1, 1},
         {{3, 90.0f, 2}, {4, 0.0f, 6}, {9, 90.0f, 1}}},
        {"the same colour as an earlier slot",
         {3, 1, 2, 8, 2, 2, 8, 2, 3, 0, 0, 2, 0, 0, 4},
         {{3, 90.0f, 2}, {8, 180.0f, 3}, {0, 0.0f, 4}}},
        {"a refused candidate's values are free for the next",
         {3, 0, 2, 3, 0, 5, 6, 0, 5, 7, 3, 1},
         {{3, 0.0f, 2}, {6, 0.0f, 5}, {7, 270.0f, 1}}},
        {"rotations may repeat", {1, 2, 1, 2, 2, 2, 4, 2, 3}, {{1, 180.0f, 1}, {2, 180.0f, 2}, {4, 180.0f, 3}}},
    };
    const OfferDraw offer(16, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(offer.Deal(3, draws.Source()), c.offers);
        EXPECT_EQ(draws.Used(), c.draws.size()) << "every candidate draws all three values";
    }
}

TEST(OfferDrawTest, EachCandidateDrawsFigureRotationAndColourFromTheirRanges) {
    // The second candidate repeats figure 0 and is refused, so three offers take four candidates
    // and twelve recorded ranges.
    ScriptedDraws draws({0, 0, 1, 0, 0, 2, 1, 0, 3, 2, 0, 4});
    const auto offers = OfferDraw(5, 5).Deal(3, draws.Source());
    ASSERT_EQ(offers.size(), 3u);
    const std::pair<int, int> figure{0, 5}, quarter{0, 4}, colour{1, 5};
    EXPECT_EQ(draws.ranges, (std::vector<std::pair<int, int>>{figure, quarter, colour, figure, quarter, colour, figure,
                                                              quarter, colour, figure, quarter, colour}));
}

}  // namespace
