/*
 * Replays the reward client's traffic in a small state machine and fails a check when the client
 * strays from it. Posted judges an outgoing request against the serial number, key and credits
 * gathered so far. Delivered works out from the reply the new serial number, key and popup, and
 * Check then compares the client with the result. The calls must follow the real order: Asked
 * before the update that sends the credit, Posted before KeyFor and Delivered for the same
 * request, and Check after the client has read the reply.
 */
#include "RewardClientModel.h"

#include "FuzzCheck.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "platform/AES.h"
#include "rewards/GameGetDAccountRes.h"
#include "rewards/GameQPUPDRes.h"
#include "rewards/PacketRes.h"
#include "rewards/QPLinks.h"
#include "rewards/QPMgr.h"
#include "rewards/QPReaction.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fuzzing {
namespace {

bool EndsWith(const std::string& text, std::string_view end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// AES takes keys of 128, 192 or 256 bits, so a key of another length is not adopted from a reply.
bool IsKeyLength(std::size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }

// The envelope of a request and its payload opened under `key`; nothing when either does not open.
std::optional<std::pair<std::int64_t, nlohmann::json>> Open(const std::string& body, const std::string& key) {
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // ends in nullopt below.
    const auto envelope = nlohmann::json::parse(body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("id") || !envelope["id"].is_number_integer() ||
        !envelope.contains("data") || !envelope["data"].is_string())
        return std::nullopt;
    std::string error;
    const auto plain = platform::AES::AESDecrypt256(envelope["data"].get<std::string>(), key, error);
    if (!plain) return std::nullopt;
    auto record = nlohmann::json::parse(*plain, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    return std::pair{envelope["id"].get<std::int64_t>(), std::move(record)};
}

}  // namespace

RewardClientModel::RewardClientModel(Identity who) : identity(std::move(who)) {}

// Matches on the end of the URL, so the host in front does not matter. A URL that fits none of the
// three endings fails the check.
RewardClientModel::Kind RewardClientModel::KindOf(const std::string& url) {
    if (EndsWith(url, rewards::QPLinks::GameGetDAccountLwcryUrl)) return Kind::Lookup;
    if (EndsWith(url, rewards::QPLinks::GameQPUPDcryUrl)) return Kind::Update;
    FuzzCheck::That(EndsWith(url, rewards::QPLinks::GameLoginUrl), "the client posts only its three exchanges");
    return Kind::Login;
}

void RewardClientModel::Asked(int points) { asked.push_back(points); }

void RewardClientModel::Posted(const ScriptedPoster::Request& request) {
    switch (KindOf(request.url)) {
    case Kind::Lookup: {
        const auto opened = Open(request.body, identity.authKey);
        // The next line reads `opened` without testing it again, so it counts on That not
        // returning when its condition is false.
        FuzzCheck::That(opened && opened->first == identity.gsn, "a lookup is sealed with the shared key, for the game");
        FuzzCheck::That(opened->second.value("gameAccountTypeID", std::string()) == identity.accountId,
                        "a lookup names the player's game account");
        // The doubt ends when the lookup is posted, not when it is answered. If that lookup then
        // fails, LookupAnswered sets the serial number to -1, which still bars updates.
        keyInDoubt = false;
        return;
    }
    case Kind::Update: {
        FuzzCheck::That(!keyInDoubt, "after a lost update reply the next update waits for a lookup");
        FuzzCheck::That(serial >= 0 && !key.empty(), "only a linked client with a key sends an update");
        const auto opened = Open(request.body, key);
        FuzzCheck::That(opened.has_value(), "an update is sealed with the last key the service gave");
        FuzzCheck::That(opened->first == serial, "an update goes to the account the last lookup found");
        // A missing qp reads as 0 and so fails the range check below.
        const int points = opened->second.value("qp", 0);
        FuzzCheck::That(points >= 1 && points <= 3, "an update credits 1 to 3 points");
        // Each credit asked is sent at most once, in the order asked; the ones passed over are gone.
        const auto found = std::find(asked.begin(), asked.end(), points);
        FuzzCheck::That(found != asked.end(), "an update sends a credit the player asked for and not sent yet");
        // With 1, 3, 2 waiting, an update of 3 removes the 1 and the 3 and leaves the 2. Sending
        // the 1 later would then fail the check above.
        asked.erase(asked.begin(), found + 1);
        // Kept by request because `key` may change through another reply before this update's own
        // reply is opened.
        updateKeys[request.index] = key;
        return;
    }
    case Kind::Login: return;
    }
}

// Only updates are entered in the map, so a lookup or login falls back to the shared key.
std::string RewardClientModel::KeyFor(const ScriptedPoster::Request& request) const {
    const auto found = updateKeys.find(request.index);
    return found == updateKeys.end() ? identity.authKey : found->second;
}

// Needs a request that already has its reply. The popup is cleared first so that Check never holds
// this reply to the text of an earlier one.
void RewardClientModel::Delivered(const ScriptedPoster::Request& request) {
    popup.reset();
    switch (KindOf(request.url)) {
    case Kind::Lookup: return LookupAnswered(*request.reply);
    case Kind::Update: return UpdateAnswered(*request.reply, KeyFor(request));
    case Kind::Login: return;
    }
}

// There are three outcomes: no readable record drops the serial number to -1, an empty record
// changes nothing, and a full record sets the serial number and perhaps the key.
void RewardClientModel::LookupAnswered(const platform::HttpsReply& reply) {
    std::string error;
    const auto envelope = reply.Ok() ? rewards::PacketRes::FromJson(reply.body, error) : std::nullopt;
    // A refusal does not return here: it leaves `plain` and `record` empty, so the serial number
    // is reset below as well.
    if (envelope && envelope->result != rewards::QPReaction::I_Linked) {
        const auto reaction = rewards::QPReaction::ForFailure(rewards::QPReaction::Exchange::Lookup, envelope->result);
        if (!reaction.message.empty()) popup = {"message", reaction.message};
    }
    const auto plain = envelope && envelope->result == rewards::QPReaction::I_Linked
                           ? platform::AES::AESDecrypt256(*envelope->data, identity.authKey, error)
                           : std::nullopt;
    const auto record = plain ? rewards::GameGetDAccountRes::FromJson(*plain, error) : std::nullopt;
    if (!record) {
        serial = -1;
        return;
    }
    if (!*record) return;
    serial = (*record)->dAccountSN;
    // A missing key or one of unusable length leaves the earlier key in force.
    if ((*record)->auk && IsKeyLength((*record)->auk->size())) key = *(*record)->auk;
}

// Unlike a lookup, a refused update keeps the serial number unless the reaction asks for a reset.
// The reply is opened with `used`, the key its own request went out under, not with the current
// one.
void RewardClientModel::UpdateAnswered(const platform::HttpsReply& reply, const std::string& used) {
    std::string error;
    const auto envelope = reply.Ok() ? rewards::PacketRes::FromJson(reply.body, error) : std::nullopt;
    if (envelope && envelope->result != rewards::QPReaction::I_Linked) {
        const auto reaction = rewards::QPReaction::ForFailure(rewards::QPReaction::Exchange::Update, envelope->result);
        if (reaction.serialReset) serial = -1;
        if (!reaction.message.empty()) popup = {"message", reaction.message};
        return;
    }
    const auto plain = envelope ? platform::AES::AESDecrypt256(*envelope->data, used, error) : std::nullopt;
    const auto record = plain ? rewards::GameQPUPDRes::FromJson(*plain, error) : std::nullopt;
    if (!record) {
        // The unreadable reply may have carried a new key, so the current one can't be relied on.
        // The serial number stays, and Posted rejects further updates until a lookup goes out.
        keyInDoubt = true;
        return;
    }
    if (!*record) return;
    if ((*record)->auk && IsKeyLength((*record)->auk->size())) key = *(*record)->auk;
    // The number comes from the reply, not from the request: a qp of 2 must show "<b>2 포인트</b>를
    // 획득하셨습니다."
    popup = {"point", "<b>" + std::to_string((*record)->qp) + " 포인트</b>를 획득하셨습니다."};
}

// The serial number is compared after every reply, the popup only when the reply called for one.
// Without one, nothing is claimed about what the panels show.
void RewardClientModel::Check(const rewards::QPMgr& client) const {
    FuzzCheck::That(client.UserSN() == serial, "the client's serial number is the one the replies gave");
    if (!popup) return;
    const bool points = popup->first == "point";
    const engine::GameObject* shown = points ? client.goPpPoint : client.goPpMsg;
    const engine::Text* text = points ? client.txtPpPoint : client.txtPpMsg;
    FuzzCheck::That(shown->ActiveSelf() && text->String() == popup->second, "the last reply's popup shows its text");
}

}  // namespace fuzzing
