/*
 * Places each assigned slot by its index through PlayBuilder, at the start and again when the
 * watched size changes; empty slots are skipped.
 */
#include "scene/SlotLayout.h"

#include "play/FigureController.h"
#include "scene/PlayBuilder.h"

#include <cstddef>

namespace scene {

void SlotLayout::Start() {
    size.Take();
    Apply();
}

void SlotLayout::Update() {
    if (size.Changed()) Apply();
}

void SlotLayout::Apply() {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) slots[i]->SetRestPosition(PlayBuilder::SlotRestPosition(int(i)));
}

}  // namespace scene
