/*
 * Takes a single snapshot at the start; later changes of the rectangle or the screen do not alter
 * the recorded values.
 */
#include "screens/MoveXLeft.h"

#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace screens {

void MoveXLeft::Start() {
    rect = &dynamic_cast<engine::RectTransform&>(GetTransform());
    startX = rect->Size().x;
    startPositionX = rect->Position().x;
    originWidth = float(engine::Screen::Width());
    originHeight = float(engine::Screen::Height());
}

}  // namespace screens
