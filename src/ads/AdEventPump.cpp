/*
 * Delivers waiting advert events once per update, if a network is set.
 */
#include "ads/AdEventPump.h"

#include "platform/AdNetwork.h"

namespace ads {

void AdEventPump::Update() {
    if (network) network->DeliverEvents();
}

}  // namespace ads
