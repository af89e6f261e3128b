/*
 * Switches only the band's image, not its object, so Update keeps running and can show it again.
 */
#include "tutorial/TutorialTextBand.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace tutorial {

void TutorialTextBand::Awake() {
    band = GetComponent<engine::Image>();
}

void TutorialTextBand::Update() {
    if (band && line) band->SetEnabled(line->ActiveInHierarchy());
}

}  // namespace tutorial
