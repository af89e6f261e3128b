/*
 * Runs an HTTPS server on the loopback address that plays the account and points service for the
 * game, keeping its accounts, keys, daily totals and request counts in memory. Posted requests go
 * through Answer, which first takes any reply, delay or drop planned for that path and otherwise
 * calls Login, Lookup or Update. Lookup hands a linked account its key under the shared key from
 * the settings; Update opens a request with that key and replaces it on success, so a Link and a
 * Lookup must come before an Update. The server's threads and the owner's calls share this state
 * under one mutex.
 */
#include "QPService.h"

#include "platform/AES.h"
#include "rewards/GameGetDAccountRes.h"
#include "rewards/GameQPUPDRes.h"
#include "rewards/QPExchange.h"
#include "rewards/QPLinks.h"
#include "rewards/QPReaction.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <array>
#include <chrono>

namespace tools {
namespace {

using rewards::QPLinks;
using rewards::QPReaction;

// The payload record of a request envelope: its id and the decrypted JSON, or nothing when it is not one.
struct Opened {
    std::int64_t id = 0;
    nlohmann::json record;
};

// The id travels in clear beside the encrypted data, so the key can be chosen from it before
// anything is decrypted. The callback runs only for a well-formed envelope, and Update relies on
// it to note which account was meant.
std::optional<Opened> Open(const std::string& body, const std::function<std::optional<std::string>(std::int64_t)>& key) {
    auto envelope = nlohmann::json::parse(body, nullptr, false);
    // Parsing without exceptions gives a discarded value for bad JSON, which is not an object. A
    // missing member is read as null and fails its type test.
    if (!envelope.is_object() || !envelope["id"].is_number_integer() || !envelope["data"].is_string())
        return std::nullopt;
    Opened opened;
    opened.id = envelope["id"].get<std::int64_t>();
    auto used = key(opened.id);
    if (!used) return std::nullopt;
    std::string error;
    auto plain = platform::AES::AESDecrypt256(envelope["data"].get<std::string>(), *used, error);
    if (!plain) return std::nullopt;
    opened.record = nlohmann::json::parse(*plain, nullptr, false);
    if (!opened.record.is_object()) return std::nullopt;
    return opened;
}

}  // namespace

QPService::QPService(Config settings) : config(std::move(settings)) {}

// The flag is set under the mutex and the waiters woken before the server is stopped; otherwise a
// handler sitting in a planned delay would hold up the join until its time ran out.
QPService::~QPService() {
    {
        std::lock_guard lock(mutex);
        stopped = true;
    }
    stopping.notify_all();
    if (server) server->stop();
    if (thread.joinable()) thread.join();
}

// The routes are in place before the listening thread starts, and the port is bound before it too,
// so Address is right as soon as this returns true. A wanted port of 0 lets the system choose a
// free one.
bool QPService::Start(int wanted) {
    server = std::make_unique<httplib::SSLServer>(config.certificateFile.c_str(), config.keyFile.c_str());
    if (!server->is_valid()) return false;
    const auto json = rewards::QPExchange::kContentType;
    Route(QPLinks::GameGetDAccountLwcryUrl, [this](const std::string& body) { return Forced{200, Lookup(body)}; },
          json);
    Route(QPLinks::GameQPUPDcryUrl, [this](const std::string& body) { return Forced{200, Update(body)}; }, json);
    Route(QPLinks::GameLoginUrl, [this](const std::string& body) { return Login(body); }, "text/plain");
    server->Get(std::string(QPLinks::GameLinkAccountUrl),
                [this](const httplib::Request& request, httplib::Response& response) { LinkPage(request, response); });
    // Called once a reply has been written in full.
    server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
        std::lock_guard lock(mutex);
        ++answered[request.path];
    });
    if (wanted == 0) {
        port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) return false;
    } else {
        if (!server->bind_to_port("127.0.0.1", wanted)) return false;
        port = wanted;
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    return true;
}

void QPService::Route(std::string_view path, std::function<Forced(const std::string&)> serve, const char* contentType) {
    server->Post(std::string(path), [this, serve = std::move(serve), contentType](const httplib::Request& request,
                                                                                  httplib::Response& response) {
        Answer(request, response, serve, contentType);
    });
}

// This page does not pass through Answer, so it counts its own request and planned replies, delays
// and drops do not touch it. The lock is released before Link, which takes the same mutex.
void QPService::LinkPage(const httplib::Request& request, httplib::Response& response) {
    {
        std::lock_guard lock(mutex);
        ++requests[request.path];
    }
    const std::string id = request.get_param_value("GameAccountTypeID");
    if (id.empty() || request.get_param_value("GSN") != std::to_string(config.gsn)) {
        response.status = 400;
        return response.set_content("<html><body>bad link request</body></html>", "text/html");
    }
    Link(id);
    response.set_content("<html><body>linked; return to the game</body></html>", "text/html");
}

std::string QPService::Address() const {
    return "https://127.0.0.1:" + std::to_string(port);
}

// Linking the same id again returns the serial it already has; a new serial is used up only when
// an account is added.
std::int64_t QPService::Link(const std::string& gameAccountId) {
    std::lock_guard lock(mutex);
    auto [found, added] = accounts.try_emplace(gameAccountId);
    if (added) found->second.dAccountSN = nextSerial++;
    return found->second.dAccountSN;
}

// Does the link page's work without a request: only GameAccountTypeID is read from the query, and
// no request is counted.
bool QPService::LinkFromAddress(const std::string& address) {
    const auto query = address.find('?');
    if (query == std::string::npos) return false;
    httplib::Params params;
    httplib::detail::parse_query_text(address.substr(query + 1), params);
    const auto id = params.find("GameAccountTypeID");
    if (id == params.end() || id->second.empty()) return false;
    Link(id->second);
    return true;
}

// The failure lies in the envelope's result while the HTTP status stays 200. The three kinds
// differ in the data member: a text, an explicit null, or no member at all.
void QPService::FailNext(const std::string& path, int code, FailureData data) {
    switch (data) {
    case FailureData::Text: return ReplyNext(path, 200, Envelope(code, "forced failure " + std::to_string(code)));
    case FailureData::Null: return ReplyNext(path, 200, Envelope(code, std::nullopt));
    case FailureData::Missing: return ReplyNext(path, 200, nlohmann::json{{"result", code}}.dump());
    }
}

// A planned reply replaces the handler, so the request changes no account. It can be combined with
// a delay and a drop on the same path, as all three fill one plan; a second reply planned before
// the request overwrites the first.
void QPService::ReplyNext(const std::string& path, int status, std::string body) {
    std::lock_guard lock(mutex);
    planned[path].reply = Forced{status, std::move(body)};
}

void QPService::DelayNext(const std::string& path, double seconds) {
    std::lock_guard lock(mutex);
    planned[path].delaySeconds = seconds;
}

void QPService::DropNextReply(const std::string& path) {
    std::lock_guard lock(mutex);
    planned[path].drop = true;
}

void QPService::IssueKeyOfLength(std::size_t length) {
    std::lock_guard lock(mutex);
    badKeyLength = length;
}

std::optional<QPService::Account> QPService::Find(const std::string& gameAccountId) const {
    std::lock_guard lock(mutex);
    auto found = accounts.find(gameAccountId);
    if (found == accounts.end()) return std::nullopt;
    return found->second;
}

int QPService::Requests(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto found = requests.find(path);
    return found == requests.end() ? 0 : found->second;
}

// Lags behind Requests while a reply is delayed or being written, since that one counts on
// arrival.
int QPService::Answered(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto found = answered.find(path);
    return found == answered.end() ? 0 : found->second;
}

std::string QPService::Envelope(int result, const std::optional<std::string>& data) {
    nlohmann::ordered_json json;
    json["result"] = result;
    json["data"] = data ? nlohmann::json(*data) : nlohmann::json(nullptr);
    return json.dump();
}

// Counting and removing the plan under one lock makes a plan serve exactly one request, even when
// two arrive together.
QPService::Plan QPService::TakePlan(const std::string& path) {
    std::lock_guard lock(mutex);
    ++requests[path];
    auto found = planned.find(path);
    if (found == planned.end()) return {};
    Plan plan = std::move(found->second);
    planned.erase(found);
    return plan;
}

void QPService::Answer(const httplib::Request& request, httplib::Response& response,
                       const std::function<Forced(const std::string&)>& serve, const char* contentType) {
    const Plan plan = TakePlan(request.path);
    if (plan.delaySeconds > 0.0) {
        // The wait gives up the mutex, so other requests are served meanwhile, and the lock ends
        // with this block because the handlers take it themselves.
        std::unique_lock lock(mutex);
        stopping.wait_for(lock, std::chrono::duration<double>(plan.delaySeconds), [this] { return stopped; });
    }
    // The handler runs even when the reply will be dropped: points are then booked and the key
    // replaced although the client never learns of it.
    const Forced reply = plan.reply ? *plan.reply : serve(request.body);
    response.status = reply.status;
    if (!plan.drop) return response.set_content(reply.body, contentType);
    // The headers promise a body that never comes: the provider gives up, and the server closes the connection.
    response.set_content_provider(reply.body.size() + 1, contentType,
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

// The login is plain JSON, not an encrypted envelope. It reads only the settings, so it needs no
// lock.
QPService::Forced QPService::Login(const std::string& body) const {
    const auto record = nlohmann::json::parse(body, nullptr, false);
    if (!record.is_object() || record.value("gSN", std::int64_t(-1)) != config.gsn) return {400, "bad login"};
    return {200, "login ok"};
}

// The caller must hold the mutex. A requested bad length is used for one key and then cleared.
std::string QPService::NewKey() {
    if (badKeyLength != 0) {
        const std::string bad(badKeyLength, 'K');
        badKeyLength = 0;
        return bad;
    }
    // 32 upper-case hexadecimal digits: a fresh AES-256 key text for every success.
    std::array<unsigned char, 16> random{};
    RAND_bytes(random.data(), int(random.size()));
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string key;
    for (unsigned char byte : random) {
        // The high half comes first: byte 0xA7 becomes "A7", so 16 bytes give 32 characters.
        key += kHex[byte >> 4];
        key += kHex[byte & 0x0F];
    }
    return key;
}

std::string QPService::Lookup(const std::string& body) {
    std::lock_guard lock(mutex);
    auto opened = Open(body, [this](std::int64_t id) -> std::optional<std::string> {
        if (id != config.gsn) return std::nullopt;
        return config.authKey;
    });
    if (!opened || opened->record.value("cSN", std::int64_t(0)) != config.csn ||
        opened->record.value("gSN", std::int64_t(0)) != config.gsn || !opened->record["gameAccountTypeID"].is_string())
        return Envelope(QPReaction::I_InvalidParam, "the request cannot be read");
    auto account = accounts.find(opened->record["gameAccountTypeID"].get<std::string>());
    if (account == accounts.end())
        return Envelope(QPReaction::I_NoAccount, "no account is linked to this game account");
    // A key of a bad length (on request) is sent but not kept: the account's key stays what it was.
    const std::string issued = NewKey();
    if (issued.size() == 32) account->second.auk = issued;
    // The reply is encrypted under the shared key, since the client cannot yet know the account
    // key it carries.
    rewards::GameGetDAccountRes reply{account->second.dAccountSN, issued};
    std::string error;
    return Envelope(QPReaction::I_Linked, platform::AES::AESEncrypt256(reply.ToJson(), config.authKey, error));
}

std::string QPService::Update(const std::string& body) {
    std::lock_guard lock(mutex);
    Account* account = nullptr;
    // The envelope's id is the account's serial here. The account is noted even if it has no key
    // yet, which separates an unknown user from a request that cannot be opened.
    auto opened = Open(body, [this, &account](std::int64_t id) -> std::optional<std::string> {
        for (auto& [name, held] : accounts)
            if (held.dAccountSN == id) account = &held;
        if (!account || account->auk.empty()) return std::nullopt;
        return account->auk;
    });
    if (!account) return Envelope(QPReaction::I_NoUser, "no such user");
    if (!opened) return Envelope(QPReaction::I_InvalidParam, "the request does not open under the current key");
    const int points = opened->record.value("qp", 0);
    if (points < 1 || points > 3 || opened->record.value("gSN", std::int64_t(0)) != config.gsn)
        return Envelope(QPReaction::I_InvalidParam, "bad points");
    // Both limits are checked before anything is booked, the game's first. With a limit of 10 and
    // 8 points given, a request for 2 passes and one for 3 is refused whole.
    if (gamePointsToday + points > config.gameDailyLimit)
        return Envelope(QPReaction::I_MaxRewardGame, "game limit");
    if (account->pointsToday + points > config.userDailyLimit)
        return Envelope(QPReaction::I_MaxRewardUser, "user limit");
    // The old key is kept for this reply: the client learns the new one only by opening it.
    const std::string used = account->auk;
    account->pointsToday += points;
    account->pointsTotal += points;
    gamePointsToday += points;
    const std::string issued = NewKey();
    if (issued.size() == 32) account->auk = issued;
    rewards::GameQPUPDRes reply{points, config.userDailyLimit - account->pointsToday,
                                config.gameDailyLimit - gamePointsToday, issued};
    std::string error;
    return Envelope(QPReaction::I_Linked, platform::AES::AESEncrypt256(reply.ToJson(), used, error));
}

}  // namespace tools
