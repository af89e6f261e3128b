/*
 * Packs a round into a flat list of 85 integers and rebuilds it, refusing a list with a value out
 * of range. Encode writes the fields in a fixed order; Decode checks length and format, then
 * passes one cursor through four readers that must consume the numbers in that same order. A
 * reader stops at its first bad value and gives the reason, and Decode then drops the half-filled
 * round.
 */
#include "play/Round.h"

#include "board/CubeFaces.h"
#include "state/GameState.h"

#include <algorithm>
#include <set>

namespace play {
namespace {

// Counters stop well below the top of an int, as the game state's own do.
constexpr int kMostCounted = 1'000'000'000;
// The cooldown a grant starts is 30 s; a stored one beyond a minute was not written by this game.
constexpr int kLongestCooldown = 60;
// The 10 is nine counts and the hammer number, so the sum is 1 + 10 + 6 + 12 + 56 = 85. The
// readers don't look for the end of the list, so this has to change together with them and Encode.
constexpr std::size_t kLength = 1 + 10 + 6 + 3 * 4 + Round::kBlocks;

// The 24 numberings the cube's turns reach from the rest order.
const std::set<board::CubeFaces::SideOrder>& Orientations() {
    // Built on the first call and kept. The search starts at the rest order and applies two turns
    // to each order it finds; their combinations give the other orientations.
    static const std::set<board::CubeFaces::SideOrder> reached = [] {
        std::set<board::CubeFaces::SideOrder> found{{0, 1, 2, 3, 4, 5}};
        std::vector<board::CubeFaces::SideOrder> open(found.begin(), found.end());
        while (!open.empty()) {
            const auto order = open.back();
            open.pop_back();
            for (auto turn : {board::CubeFaces::Turn::Right, board::CubeFaces::Turn::Up}) {
                const auto next = board::CubeFaces::Apply(turn, order);
                // Only an order not seen before is opened, so the search ends once both turns lead
                // back to known ones.
                if (found.insert(next).second) open.push_back(next);
            }
        }
        return found;
    }();
    return reached;
}

// Each reader takes its part of a stored list of the right length from `at` into `round` and moves `at` past it;
// it answers false, with the reason in `problem`, for a value this game never writes.
using Cursor = std::vector<int>::const_iterator;

bool ReadCounts(Cursor& at, Round& round, std::string& problem) {
    struct Count {
        int* field;
        int highest;
        const char* name;
    };
    // The rows stand in the order Encode writes the counts; swapping two would load one count into
    // the other's field. The highest value itself is accepted, so a cooldown of 60 passes and 61
    // fails.
    const Count counts[] = {{&round.score, kMostCounted, "score"},
                            {&round.deletedSide, kMostCounted, "cleared faces"},
                            {&round.hammerCount, kMostCounted, "hammer count"},
                            {&round.acquiredHammer, state::GameState::acquiredHammerMax, "hammers acquired"},
                            {&round.acquiredHammerTime, kLongestCooldown, "hammer cooldown"},
                            {&round.resetCount, kMostCounted, "refresh count"},
                            {&round.acquiredReset, state::GameState::acquiredResetMax, "refreshes acquired"},
                            {&round.acquiredResetTime, kLongestCooldown, "refresh cooldown"},
                            {&round.continueCount, kMostCounted, "continue count"}};
    for (const Count& count : counts) {
        const int value = *at++;
        if (value < 0 || value > count.highest) {
            problem = std::string("its ") + count.name + " is " + std::to_string(value);
            return false;
        }
        *count.field = value;
    }
    return true;
}

bool ReadHammerAndFaces(Cursor& at, Round& round, std::string& problem) {
    const int armed = *at++;
    if (armed < 0 || armed > 2) {
        problem = "its hammer flag is " + std::to_string(armed);
        return false;
    }
    // One number sets at most one of the flags, so a decoded hammer can't be both armed and put
    // away.
    round.hammerArmed = armed == 1;
    round.hammerPutAway = armed == 2;
    std::copy(at, at + 6, round.sideNumber.begin());
    at += 6;
    // Six different numbers are not enough: the rest order with just two faces swapped is a
    // numbering no turn reaches.
    if (!Orientations().contains(round.sideNumber)) {
        problem = "its face numbering is no orientation of the cube";
        return false;
    }
    return true;
}

bool ReadOffers(Cursor& at, Round::Limits limits, Round& round, std::string& problem) {
    bool anyOffer = false;
    for (Round::Offer& offer : round.offers) {
        offer = {at[0], at[1], at[2], at[3] == 1};
        // The comparison with 1 above takes any other number for "not placed", so a stray 2 has to
        // be refused here.
        if (at[3] != 0 && at[3] != 1) {
            problem = "an offer's placed flag is " + std::to_string(at[3]);
            return false;
        }
        at += 4;
        anyOffer = anyOffer || !offer.placed;
        // Placed offers are held to the same ranges. With 8 colours an offer may have 1 to 7, not
        // the free cell's 0; a rotation of 45 or 360 fails.
        if (offer.figureIndex < 0 || offer.figureIndex >= limits.figures || offer.rotation < 0 ||
            offer.rotation >= 360 || offer.rotation % 90 != 0 || offer.colorIndex < 1 ||
            offer.colorIndex >= limits.colours) {
            problem = "an offer is figure " + std::to_string(offer.figureIndex) + " turned " +
                      std::to_string(offer.rotation) + " in colour " + std::to_string(offer.colorIndex);
            return false;
        }
    }
    if (!anyOffer) problem = "it offers no figure";
    return anyOffer;
}

bool ReadBlocks(Cursor& at, Round::Limits limits, Round& round, std::string& problem) {
    for (int& colour : round.blocks) {
        colour = *at++;
        // Unlike an offer, a block may have colour 0, which is a free cell.
        if (colour < 0 || colour >= limits.colours) {
            problem = "a block has colour " + std::to_string(colour);
            return false;
        }
    }
    return true;
}

}  // namespace

// Should both hammer flags be set, armed wins and 1 is stored.
std::vector<int> Round::Encode() const {
    std::vector<int> out{kFormat,        score,         deletedSide,       hammerCount,   acquiredHammer,
                         acquiredHammerTime, resetCount, acquiredReset, acquiredResetTime, continueCount,
                         hammerArmed ? 1 : hammerPutAway ? 2 : 0};
    out.insert(out.end(), sideNumber.begin(), sideNumber.end());
    for (const Offer& offer : offers)
        out.insert(out.end(), {offer.figureIndex, offer.rotation, offer.colorIndex, offer.placed ? 1 : 0});
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

std::optional<Round> Round::Decode(const std::vector<int>& stored, Limits limits, std::string& problem) {
    // The length is checked first because reading the format and the readers' unchecked steps rely
    // on it.
    if (stored.size() != kLength) {
        problem = "it holds " + std::to_string(stored.size()) + " numbers, not " + std::to_string(kLength);
        return std::nullopt;
    }
    if (stored[0] != kFormat) {
        problem = "its format is " + std::to_string(stored[0]);
        return std::nullopt;
    }
    Round round;
    Cursor at = stored.begin() + 1;
    // The chain fixes the reading order and stops at the first failure, so `problem` keeps that
    // reader's reason.
    if (!ReadCounts(at, round, problem) || !ReadHammerAndFaces(at, round, problem) ||
        !ReadOffers(at, limits, round, problem) || !ReadBlocks(at, limits, round, problem))
        return std::nullopt;
    return round;
}

}  // namespace play
