#include "scene/SlotLayout.h"

#include "engine/Screen.h"
#include "play/FigureController.h"
#include "scene/PlayBuilder.h"

#include <cstddef>

namespace scene {

void SlotLayout::Start() { Apply(); }

void SlotLayout::Update() {
    if (engine::Screen::Width() != width || engine::Screen::Height() != height) Apply();
}

void SlotLayout::Apply() {
    width = engine::Screen::Width();
    height = engine::Screen::Height();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) slots[i]->SetRestPosition(PlayBuilder::SlotRestPosition(int(i)));
}

}  // namespace scene
