/*
 * Checks how one failed result code becomes a reaction, first as a lookup and then as an update.
 * In the table each failed lookup resets the serial, while a failed update does so just for 10200
 * and 10300.
 */
#include "rewards/QPReaction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rewards::QPReaction;
using Exchange = QPReaction::Exchange;

// What one code must lead to in both exchanges. An empty message means that there is nothing to
// show the player.
struct Row {
    std::int32_t code;
    bool lookupReset;
    std::string lookupMessage;
    bool updateReset;
    std::string updateMessage;
};

TEST(QPReactionTest, EachResultCodeReactsAsTheServiceExpects) {
    const Row rows[] = {
        {1001, true, "올바르지 않은 요청입니다.", false, "올바르지 않은 요청입니다."},
        {1003, true, "제재된 사용자입니다.", false, "제재된 사용자입니다."},
        {10001, true, "서버 오류입니다.", false, "서버 시스템 오류입니다."},
        {10200, true, "", true, ""},
        {10201, true, "잘못된 요청입니다: 10201", false, "게임의 하루 획득 보상을 초과하였습니다."},
        {10202, true, "잘못된 요청입니다: 10202", false, "유저의 하루 획득 보상을 초과하였습니다."},
        {10300, true, "", true, ""},
        {777, true, "잘못된 요청입니다: 777", false, "잘못된 요청입니다: 777"},
        {-3, true, "잘못된 요청입니다: -3", false, "잘못된 요청입니다: -3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        const auto lookup = QPReaction::ForFailure(Exchange::Lookup, row.code);
        EXPECT_EQ(lookup.serialReset, row.lookupReset);
        EXPECT_EQ(lookup.message, row.lookupMessage);
        // The account id is wanted in the log for a lookup refused with 1001, and never for an
        // update.
        EXPECT_EQ(lookup.logAccountId, row.code == 1001);
        const auto update = QPReaction::ForFailure(Exchange::Update, row.code);
        EXPECT_EQ(update.serialReset, row.updateReset);
        EXPECT_EQ(update.message, row.updateMessage);
        EXPECT_FALSE(update.logAccountId);
    }
}

}  // namespace
