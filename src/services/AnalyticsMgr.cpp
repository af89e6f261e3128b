#include "services/AnalyticsMgr.h"

namespace services {

void AnalyticsMgr::EventGameOver(int) {}

}  // namespace services
