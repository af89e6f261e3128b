/*
 * Listens to the block animator's events and clears the turn flag an event names, which
 * Cube::ChangeCube had set to start the animation.
 */
#include "rotation/CubeControll.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace rotation {

void CubeControll::Awake() {
    anim = GetComponent<engine::Animator>();
    if (anim) anim->AddEventHandler([this](const std::string& eventName) { StopAxis(eventName); });
}

void CubeControll::StopAxis(const std::string& Axis) {
    if (anim && (Axis == "X" || Axis == "Y" || Axis == "Z")) anim->SetBool(Axis, false);
}

}  // namespace rotation
