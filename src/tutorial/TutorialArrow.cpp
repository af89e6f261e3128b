#include "tutorial/TutorialArrow.h"

namespace tutorial {

void TutorialArrow::MoveArrow(int) {}

void TutorialArrow::StopArrow() {}

}  // namespace tutorial
