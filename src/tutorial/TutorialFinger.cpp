#include "tutorial/TutorialFinger.h"

namespace tutorial {

void TutorialFinger::MoveFinger(glm::vec2, glm::vec2) {}

void TutorialFinger::StopFinger() {}

}  // namespace tutorial
