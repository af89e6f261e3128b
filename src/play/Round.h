#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace play {

// A round in progress as the save store keeps it, so that quitting or a crash never loses it: the score,
// the cleared faces, the power-up counters and cooldowns, whether a hammer is armed or put away, the cube's face
// numbering (which fixes its orientation), the three offers and the colour of each of the cube's 56 outer
// blocks. A plain record of numbers; the play loop and the screens fill it and lay it out again.
struct Round {
    // The first number of an encoded round; a round of another layout is not read.
    static constexpr int kFormat = 1;
    static constexpr int kBlocks = 56;

    // One slot's offer, and whether its figure was placed already (the slot then shows nothing).
    struct Offer {
        int figureIndex = 0;
        int rotation = 0;
        int colorIndex = 1;
        bool placed = true;
        bool operator==(const Offer&) const = default;
    };
    // What a decoded round may hold: the number of figure shapes and of theme colours (index 0 the free cell).
    struct Limits {
        int figures = 0;
        int colours = 0;
    };

    int score = 0;
    int deletedSide = 0;
    int hammerCount = 0;
    int acquiredHammer = 0;
    int acquiredHammerTime = 0;
    int resetCount = 0;
    int acquiredReset = 0;
    int acquiredResetTime = 0;
    int continueCount = 0;
    bool hammerArmed = false;
    // A granted hammer put away, not spent; never together with hammerArmed.
    bool hammerPutAway = false;
    std::array<int, 6> sideNumber{0, 1, 2, 3, 4, 5};
    std::array<Offer, 3> offers{};
    // Entry k: the colour index of outer block k (the board's block table), 0 for free.
    std::array<int, kBlocks> blocks{};

    // The numbers the save store keeps: kFormat, then every field in declaration order, the hammer's two flags
    // as one number (0 none, 1 armed, 2 put away).
    std::vector<int> Encode() const;

    // The round a stored list holds, or nothing with the reason in `problem` when the list is not one this
    // game wrote: another length or format, a count below zero or beyond what a game reaches, a numbering
    // that is not an orientation of the cube, an offer outside the shapes, turns or colours, no offer left,
    // or a colour outside the theme.
    static std::optional<Round> Decode(const std::vector<int>& stored, Limits limits, std::string& problem);

    bool operator==(const Round&) const = default;
};

}  // namespace play
