/*
 * Deals figures by redrawing: candidates are drawn until enough of them share neither shape nor
 * colour with an earlier one.
 */
#include "play/OfferDraw.h"

#include <algorithm>
#include <cassert>

namespace play {

OfferDraw::OfferDraw(int shapeCount, int colourCount) : shapes(shapeCount), colours(colourCount) {}

std::vector<OfferDraw::Offer> OfferDraw::Deal(std::size_t slots, const Draw& draw) const {
    // Colours start at 1, so 4 colours leave 3 to draw from, just enough for 3 slots; with fewer
    // the loop would never end.
    assert(std::size_t(shapes) >= slots && std::size_t(colours) > slots);
    std::vector<Offer> offers;
    while (offers.size() < slots) {
        const int figure = draw(0, shapes);
        const float rotation = 90.0f * float(draw(0, 4));
        const int colour = draw(1, colours);
        const bool clash = std::any_of(offers.begin(), offers.end(), [&](const Offer& earlier) {
            return earlier.figureIndex == figure || earlier.colorIndex == colour;
        });
        if (!clash) offers.push_back({figure, rotation, colour});
    }
    return offers;
}

}  // namespace play
