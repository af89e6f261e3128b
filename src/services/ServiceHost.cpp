/*
 * Hands the game state and the analytics pointers to this object's own members, registers a
 * frame-end call that delivers the game service's answers, and withdraws all of it on destruction.
 */
#include "services/ServiceHost.h"

#include "engine/Engine.h"
#include "platform/DeviceInfo.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

namespace services {

ServiceHost::ServiceHost()
    : gameService(platform::LocalGameService::DefaultFile()),
      engineAnalytics(platform::JsonLinesAnalyticsSink::DefaultFile()),
      appAnalytics(platform::SqliteAnalyticsSink::DefaultFile()) {
    state::GameState::SetGameService(&gameService);
    services::AnalyticsMgr::SetSinks(&engineTap, &appTap);
    services::AnalyticsMgr::SetDeviceFacts([] { return platform::DeviceInfo::Read(); });
    frameEnd = engine::Engine::Current().AddFrameEnd([this] { gameService.DeliverAnswers(); }, {});
}

ServiceHost::~ServiceHost() {
    // The frame-end call captures this object, so it goes first; the destructor body runs before
    // the members die.
    engine::Engine::Current().RemoveFrameEnd(frameEnd);
    gameService.SetPresenter(nullptr);
    services::AnalyticsMgr::SetSinks(nullptr, nullptr);
    state::GameState::SetGameService(nullptr);
}

}  // namespace services
