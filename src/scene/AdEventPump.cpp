/*
 * Passes each frame's update on to the advert network, if one is set.
 */
#include "scene/AdEventPump.h"

#include "platform/AdNetwork.h"

namespace scene {

void AdEventPump::Update() {
    if (network) network->DeliverEvents();
}

}  // namespace scene
