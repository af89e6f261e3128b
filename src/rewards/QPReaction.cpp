#include "rewards/QPReaction.h"

namespace rewards {

QPReaction QPReaction::ForFailure(Exchange exchange, std::int32_t code) {
    const bool lookup = exchange == Exchange::Lookup;
    const std::string unknown = "잘못된 요청입니다: " + std::to_string(code);
    // Every failed lookup unlinks; an update unlinks only when the service no longer knows the account.
    switch (code) {
    case I_InvalidParam: return {lookup, "올바르지 않은 요청입니다.", lookup};
    case I_BlockUser: return {lookup, "제재된 사용자입니다.", false};
    case I_ServerError: return {lookup, lookup ? "서버 오류입니다." : "서버 시스템 오류입니다.", false};
    case I_NoAccount:
    case I_NoUser: return {true, "", false};
    case I_MaxRewardGame: return {lookup, lookup ? unknown : "게임의 하루 획득 보상을 초과하였습니다.", false};
    case I_MaxRewardUser: return {lookup, lookup ? unknown : "유저의 하루 획득 보상을 초과하였습니다.", false};
    default: return {lookup, unknown, false};
    }
}

}  // namespace rewards
