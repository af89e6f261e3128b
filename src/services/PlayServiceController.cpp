#include "services/PlayServiceController.h"

namespace services {

void PlayServiceController::DoAutoLogin() {}

void PlayServiceController::GetDeletedSide() {}

void PlayServiceController::GetTopScore() {}

void PlayServiceController::DoLeaderBoardShow() {}

void PlayServiceController::DoAchieveBoardShow() {}

}  // namespace services
