#include "services/AnalyticsMgr.h"

namespace services {

void AnalyticsMgr::EventGameOver(int) {}

void AnalyticsMgr::EventClickButton(const std::string&) {}

}  // namespace services
