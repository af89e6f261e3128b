/*
 * Gives each slot its rest position at the start and again whenever the size watch reports a
 * change.
 */
#include "play/SlotLayout.h"

#include "play/FigureController.h"

#include <cstddef>

namespace play {

void SlotLayout::Start() {
    size.Take();
    Apply();
}

void SlotLayout::Update() {
    if (size.Changed()) Apply();
}

void SlotLayout::Apply() {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) slots[i]->SetRestPosition(restPosition(int(i)));
}

}  // namespace play
