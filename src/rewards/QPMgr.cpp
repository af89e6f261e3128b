#include "rewards/QPMgr.h"

namespace rewards {

void QPMgr::SGetQPPoint(int) {}

}  // namespace rewards
