#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace play {

// The offer of new figures, one per slot: figure indices pairwise different, colours pairwise different,
// rotations free. Each candidate draws its figure, its rotation and its colour, in that order; one that clashes
// with an earlier slot is drawn again whole, so a seeded source deals the same offer every time.
class OfferDraw {
public:
    // A uniform integer in [minInclusive, maxExclusive).
    using Draw = std::function<int(int minInclusive, int maxExclusive)>;

    // One slot's figure: its shape index, its rotation in degrees (0, 90, 180 or 270) and its colour index.
    struct Offer {
        int figureIndex;
        float rotation;
        int colorIndex;
        bool operator==(const Offer&) const = default;
    };

    // Offers among `shapeCount` figure indices and the colours 1 to `colourCount` - 1; there must be more colours than
    // slots and no fewer shapes, or no offer could ever be complete.
    OfferDraw(int shapeCount, int colourCount);

    // The figures for `slots` slots in slot order, drawn from `draw`.
    std::vector<Offer> Deal(std::size_t slots, const Draw& draw) const;

private:
    int shapes;
    int colours;
};

}  // namespace play
