#pragma once

#include "ScriptedPoster.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace rewards {
class QPMgr;
}

namespace fuzzing {

// A slow, plain reading of what the reward client promises, fed the same requests and replies as the real
// client: the key each update must be sealed with, the serial number, the popup each reply leaves, and
// that every credit is sent at most once and only after a fresh lookup when a reply went missing.
class RewardClientModel {
public:
    struct Identity {
        std::string authKey;
        std::int64_t gsn = 0;
        std::string accountId;
    };

    explicit RewardClientModel(Identity identity);

    // The player asked for `points` (the client may drop the credit, never send it twice).
    void Asked(int points);
    // Checks a request as the client sends it.
    void Posted(const ScriptedPoster::Request& request);
    // The key a reply to `request` is sealed with, as the service would seal it.
    std::string KeyFor(const ScriptedPoster::Request& request) const;
    // What the reply to `request` makes of the client, just before the client reads it.
    void Delivered(const ScriptedPoster::Request& request);
    // Checks the client against the model once it has read a reply: its serial number and that reply's popup.
    void Check(const rewards::QPMgr& client) const;

private:
    enum class Kind { Lookup, Update, Login };
    static Kind KindOf(const std::string& url);
    void LookupAnswered(const platform::HttpsReply& reply);
    void UpdateAnswered(const platform::HttpsReply& reply, const std::string& key);

    const Identity identity;
    std::int64_t serial = -1;
    std::string key;
    // An update's reply was lost: the next update must follow a lookup.
    bool keyInDoubt = false;
    // Credits asked and not yet sent or passed over, oldest first.
    std::deque<int> asked;
    // The key each update went out under, by request.
    std::map<std::size_t, std::string> updateKeys;
    // The popup the reply just read must show, if any: its kind ("point" or "message") and text.
    std::optional<std::pair<std::string, std::string>> popup;
};

}  // namespace fuzzing
