#include "rotation/TouchField.h"

#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "rotation/Cube.h"
#include "state/GameState.h"

namespace rotation {

void TouchField::Start() {
    rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (rect) rect->SetSize({980.0f, 980.0f});
}

bool TouchField::Open() const {
    return cube && !state::GameState::EndGame() && state::GameState::CanTouch() && cube->onDrag;
}

bool TouchField::PressedThisFrame() const { return pressFrame == engine::Time::FrameCount(); }

void TouchField::OnPointerDown(engine::PointerEventData&) {
    pressFrame = engine::Time::FrameCount();
    if (!isDrag && Open()) isDrag = cube->TouchFieldDown();
}

void TouchField::OnDrag(engine::PointerEventData&) {
    if (isDrag && Open()) cube->TouchFieldDrag(true);
}

void TouchField::OnPointerUp(engine::PointerEventData&) {
    // A release that comes while the field is shut is dropped and the press stays awaited: the next
    // release with everything open is measured from that earlier press.
    if (isDrag && Open()) isDrag = cube->TouchFieldUp();
}

}  // namespace rotation
