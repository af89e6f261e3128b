#include "rewards/GameGetDAccountReq.h"
#include "rewards/GameGetDAccountRes.h"
#include "rewards/GameQPUPDReq.h"
#include "rewards/GameQPUPDRes.h"
#include "rewards/PacketReq.h"
#include "rewards/PacketRes.h"
#include "rewards/QPLinks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rewards;

TEST(QPRecordsTest, RequestsWriteEveryMemberOnOneLine) {
    GameGetDAccountReq lookup;
    lookup.cSN = 9007199254740993;  // past a double's exact range: written in full
    lookup.gSN = 7104;
    lookup.gameAccountTypeID = "a1b2";
    EXPECT_EQ(lookup.ToJson(),
              R"({"cSN":9007199254740993,"gSN":7104,"gameAccountType":0,"gameAccountTypeID":"a1b2","id":0,"data":null})");
    GameQPUPDReq update;
    update.cSN = 7001;
    // The lowest 64-bit value, written as a difference because 9223372036854775808 on its own does
    // not fit a signed literal.
    update.gSN = -9223372036854775807 - 1;
    update.gameAccountTypeID = "한글";
    update.qp = 3;
    EXPECT_EQ(update.ToJson(),
              R"({"cSN":7001,"gSN":-9223372036854775808,"gameAccountType":0,"gameAccountTypeID":"한글","qp":3,)"
              R"("dAccountSN":0,"id":0,"data":null})");
    update.gameAccountTypeID.reset();
    EXPECT_NE(update.ToJson().find(R"("gameAccountTypeID":null)"), std::string::npos);
    EXPECT_EQ((PacketReq{7104, "c2VhbGVk"}.ToJson()), R"({"id":7104,"data":"c2VhbGVk"})");
}

TEST(QPRecordsTest, RepliesAreReadStrictlyByName) {
    std::string error;
    auto envelope = PacketRes::FromJson(R"({"result":10201,"data":"limit"})", error);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->result, 10201);
    EXPECT_EQ(envelope->data, "limit");
    // A failure's data is only logged: null or missing, the result still counts.
    for (const char* failure : {R"({"result":10200,"data":null})", R"({"result":10200})"}) {
        auto read = PacketRes::FromJson(failure, error);
        ASSERT_TRUE(read) << failure;
        EXPECT_EQ(read->result, 10200);
        EXPECT_FALSE(read->data);
    }

    auto account = GameGetDAccountRes::FromJson(R"({"dAccountSN":9223372036854775807,"auk":"K"})", error);
    ASSERT_TRUE(account && *account);
    EXPECT_EQ((*account)->dAccountSN, 9223372036854775807);
    auto none = GameGetDAccountRes::FromJson("null", error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);

    auto points = GameQPUPDRes::FromJson(R"({"qp":2,"auk":"K2"})", error);
    ASSERT_TRUE(points && *points);
    EXPECT_EQ((*points)->qp, 2);
    EXPECT_EQ((*points)->auk, "K2");
}

TEST(QPRecordsTest, RepliesOfTheWrongShapeAreErrors) {
    const char* envelopes[] = {"", "not json", "[1,2]", R"({"data":"x"})", R"({"result":"1","data":"x"})",
                               R"({"result":1.5,"data":"x"})", R"({"result":4294967297,"data":"x"})",
                               R"({"result":1,"data":7})", R"({"result":1})", R"({"result":1,"data":null})",
                               R"({"result":10200,"data":7})"};
    for (const char* text : envelopes) {
        std::string error;
        EXPECT_FALSE(PacketRes::FromJson(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    const char* accounts[] = {"{}", R"({"dAccountSN":"5","auk":"K"})", R"({"dAccountSN":18446744073709551615,"auk":"K"})",
                              R"({"dAccountSN":5,"auk":5})", "7"};
    for (const char* text : accounts) {
        std::string error;
        EXPECT_FALSE(GameGetDAccountRes::FromJson(text, error)) << text;
    }
    const char* updates[] = {R"({"auk":"K"})", R"({"qp":2147483648,"auk":"K"})", R"({"qp":1,"overUserQP":"x","auk":"K"})"};
    for (const char* text : updates) {
        std::string error;
        EXPECT_FALSE(GameQPUPDRes::FromJson(text, error)) << text;
    }
}

TEST(QPRecordsTest, TheLinkAddressEncodesEveryValue) {
    EXPECT_EQ(QPLinks::LinkAddress("https://127.0.0.1:8443", 7001, 7104, 0, "ab12", 1),
              "https://127.0.0.1:8443/LWLGame/?CSN=7001&GSN=7104&GameAccountType=0&GameAccountTypeID=ab12&GameMarketType=1");
    // An id can never add a parameter or leave the query.
    EXPECT_EQ(QPLinks::LinkAddress("https://h", -5, 1, 0, "a&GSN=9 #/?한", 1),
              "https://h/LWLGame/?CSN=-5&GSN=1&GameAccountType=0&GameAccountTypeID=a%26GSN%3D9%20%23%2F%3F%ED%95%9C"
              "&GameMarketType=1");
}

}  // namespace
