/*
 * Checks how a reward request is sealed and posted and how its reply is sorted into answered,
 * refused or failed, without any network. A poster that only records takes the place of the real
 * one, and the test plays the server by calling the stored completion with a reply of its choice.
 * Send reports a request it could not post through its return value, and one that was posted
 * through the callback, so the tests look at both.
 */
#include "platform/AES.h"
#include "platform/Poster.h"
#include "rewards/GameGetDAccountReq.h"
#include "rewards/GameGetDAccountRes.h"
#include "rewards/QPExchange.h"
#include "rewards/QPLinks.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using rewards::GameGetDAccountRes;
using rewards::QPAnswer;
using rewards::QPEnd;
using rewards::QPExchange;

constexpr const char* kKey = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kHost = "https://qp.test:8443";

// A poster that keeps what was posted and answers only when told.
class HeldPoster final : public platform::Poster {
public:
    // One recorded post. Calling `done` is how a test delivers the reply, so it can change other
    // things between request and answer.
    struct Sent {
        std::string url;
        std::string body;
        std::string contentType;
        Completion done;
    };

    void Post(const std::string& url, std::string body, const std::string& contentType, Completion done,
              double) override {
        // The completion is stored and not run, and the last argument is ignored, so nothing here
        // ever times out.
        sent.push_back({url, std::move(body), contentType, std::move(done)});
    }
    void Deliver() override {}
    // Entries stay in the list after their reply, so this counts what was posted, answered or not.
    int Pending() const override { return static_cast<int>(sent.size()); }

    std::vector<Sent> sent;
};

// Builds a reply that carries a record: result 1, with the record's text sealed in `data`. The key
// must be usable, since the sealed text is dereferenced without a check.
std::string SealedEnvelope(const std::string& plain, const std::string& key) {
    std::string error;
    return nlohmann::json{{"result", 1}, {"data", *platform::AES::AESEncrypt256(plain, key, error)}}.dump();
}

// Gives the same values on each call, so a test can compare a decrypted body with a fresh Lookup.
rewards::GameGetDAccountReq Lookup() {
    rewards::GameGetDAccountReq request;
    request.cSN = 7001;
    request.gSN = 7104;
    request.gameAccountTypeID = "player-1";
    return request;
}

// Sends a lookup sealed under kKey and answers it with `reply`; the answer the caller got, if any.
std::optional<QPAnswer<GameGetDAccountRes>> Exchanged(const platform::HttpsReply& reply) {
    HeldPoster poster;
    std::optional<QPAnswer<GameGetDAccountRes>> got;
    const auto unsent = QPExchange(poster, kHost).Send<GameGetDAccountRes>(
        rewards::QPLinks::GameGetDAccountLwcryUrl, 7104, Lookup(), kKey,
        [&](const QPAnswer<GameGetDAccountRes>& answer) { got = answer; });
    EXPECT_FALSE(unsent);
    // Keeps the index below in range; the caller's ASSERT on the result then reports the missing
    // post.
    if (poster.sent.size() != 1) return std::nullopt;
    // Delivered while `poster` and `got` are still in scope, as the callback writes to `got` by
    // reference.
    poster.sent[0].done(reply);
    return got;
}

TEST(QPExchangeTest, TheRequestIsSealedUnderItsKeyInsideItsEnvelope) {
    HeldPoster poster;
    // A copy the test can change after sending, to show that the exchange kept the key it was
    // given.
    std::string key = kKey;
    std::optional<QPAnswer<GameGetDAccountRes>> got;
    ASSERT_FALSE(QPExchange(poster, kHost).Send<GameGetDAccountRes>(
        rewards::QPLinks::GameQPUPDcryUrl, 100001, Lookup(), key,
        [&](const QPAnswer<GameGetDAccountRes>& answer) { got = answer; }));
    ASSERT_EQ(poster.sent.size(), 1u);
    const auto& sent = poster.sent[0];
    EXPECT_EQ(sent.url, "https://qp.test:8443/GameQPUPDLwcry");
    EXPECT_EQ(sent.contentType, "application/json");
    // ordered_json keeps the members as written, so the equal dump shows compact text without
    // spaces, and begin() is the member that was really sent first.
    const auto envelope = nlohmann::ordered_json::parse(sent.body);
    EXPECT_EQ(envelope.dump(), sent.body);
    EXPECT_EQ(envelope.begin().key(), "id");
    EXPECT_EQ(envelope["id"], 100001);
    std::string error;
    EXPECT_EQ(platform::AES::AESDecrypt256(envelope["data"].get<std::string>(), key, error), Lookup().ToJson());

    // The reply opens under the key of the request, though the caller's key moved on meanwhile.
    key = "FEDCBA9876543210FEDCBA9876543210";
    sent.done({200, SealedEnvelope(R"({"dAccountSN":5,"auk":"K"})", kKey), {}});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->end, QPEnd::Answered);
    ASSERT_TRUE(got->record);
    EXPECT_EQ(got->record->dAccountSN, 5);
}

TEST(QPExchangeTest, ARequestThatCannotBeSealedIsNotSent) {
    struct Case {
        const char* host;
        const char* key;
        const char* why;
    };
    for (const Case c : {Case{"", kKey, "no account host"}, Case{kHost, "short", "key is unusable"},
                         Case{kHost, "", "key is unusable"}}) {
        SCOPED_TRACE(c.why);
        HeldPoster poster;
        bool ran = false;
        const auto unsent = QPExchange(poster, c.host).Send<GameGetDAccountRes>(
            rewards::QPLinks::GameGetDAccountLwcryUrl, 7104, Lookup(), c.key,
            [&](const QPAnswer<GameGetDAccountRes>&) { ran = true; });
        // The reason comes back from Send itself and the callback does not run, so a caller that
        // waits only for the callback would miss it.
        ASSERT_TRUE(unsent);
        EXPECT_NE(unsent->find(c.why), std::string::npos) << *unsent;
        EXPECT_TRUE(poster.sent.empty());
        EXPECT_FALSE(ran);
    }
}

TEST(QPExchangeTest, EveryReplyEndsAsARecordARefusalOrAFailure) {
    struct Case {
        const char* name;
        platform::HttpsReply reply;
        QPEnd end;
        // Failed: a part of the reason; Refused: the data text, if any.
        std::optional<std::string> text;
        // Compared for refusals only.
        std::int32_t result = 0;
        // The account number expected in the record; unset where the answer must hold no record.
        std::optional<std::int64_t> serial;
    };
    const std::string otherKey = "FEDCBA9876543210FEDCBA9876543210";
    const auto none = std::nullopt;
    // A result other than 1 is a refusal and its data is plain text, as with 10202 and "limit".
    // With result 1 the data must decrypt under the request's key and then parse as a record. The
    // last two rows separate a null record, answered with none, from a record whose number is 0.
    const Case cases[] = {
        {"transport", {0, "", "Connection refused"}, QPEnd::Failed, "Connection refused", 0, none},
        {"HTTP status", {503, "busy", "HTTP status 503"}, QPEnd::Failed, "HTTP status 503", 0, none},
        {"not JSON", {200, "<html>", {}}, QPEnd::Failed, "not JSON", 0, none},
        {"no envelope", {200, R"({"data":"x"})", {}}, QPEnd::Failed, R"("result")", 0, none},
        {"refused with a text", {200, R"({"result":10202,"data":"limit"})", {}}, QPEnd::Refused, "limit", 10202, none},
        {"refused with null", {200, R"({"result":10300,"data":null})", {}}, QPEnd::Refused, none, 10300, none},
        {"refused without data", {200, R"({"result":1003})", {}}, QPEnd::Refused, none, 1003, none},
        {"data not sealed", {200, R"({"result":1,"data":"plain text"})", {}}, QPEnd::Failed, "does not decrypt", 0,
         none},
        {"sealed under another key", {200, SealedEnvelope(R"({"dAccountSN":5,"auk":"K"})", otherKey), {}},
         QPEnd::Failed, "reply's ", 0, none},
        {"record of the wrong shape", {200, SealedEnvelope(R"({"dAccountSN":"5","auk":"K"})", kKey), {}},
         QPEnd::Failed, R"(record cannot be read: the member "dAccountSN")", 0, none},
        {"record is null", {200, SealedEnvelope("null", kKey), {}}, QPEnd::Answered, none, 0, none},
        {"record", {200, SealedEnvelope(R"({"dAccountSN":0,"auk":null})", kKey), {}}, QPEnd::Answered, none, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = Exchanged(c.reply);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->end, c.end);
        // Compares presence before value, so that a record with number 0 is not taken for a
        // missing one.
        EXPECT_EQ(answer->record.has_value(), c.serial.has_value());
        if (answer->record) {
            EXPECT_EQ(answer->record->dAccountSN, *c.serial);
        }
        switch (c.end) {
        case QPEnd::Failed:
            // Only part of the reason is looked for, and each Failed row must have a text, since
            // it is dereferenced here.
            EXPECT_NE(answer->error.find(*c.text), std::string::npos) << answer->error;
            break;
        case QPEnd::Refused:
            EXPECT_EQ(answer->result, c.result);
            // Compared as optionals: a refusal with null data or no data at all must give an unset
            // text, not an empty one.
            EXPECT_EQ(answer->data, c.text);
            break;
        case QPEnd::Answered: EXPECT_TRUE(answer->error.empty()); break;
        }
    }
}

}  // namespace
