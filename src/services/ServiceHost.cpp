#include "services/ServiceHost.h"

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
}

ServiceHost::~ServiceHost() {
    gameService.SetPresenter(nullptr);
    services::AnalyticsMgr::SetSinks(nullptr, nullptr);
    state::GameState::SetGameService(nullptr);
}

}  // namespace services
