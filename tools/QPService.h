#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace tools {

// A stand-in for the reward-point service on loopback HTTPS, speaking the game's wire protocol: account
// lookup, point update with the key rotating at every success, daily login and the account-link page. It
// keeps accounts, today's credits per account and for the game, and can answer any exchange with any result
// code or any raw reply on request, late or lost, so that tests and a player trying the panel by hand reach
// every case.
class QPService {
public:
    struct Config {
        std::string certificateFile;
        std::string keyFile;
        std::int64_t csn = 0;
        std::int64_t gsn = 0;
        std::string authKey;
        // Points one account and the whole game may earn in a day before 10202 and 10201.
        int userDailyLimit = 30;
        int gameDailyLimit = 1000;
    };

    // What the service holds for one linked game account.
    struct Account {
        std::int64_t dAccountSN = 0;
        std::string auk;
        int pointsToday = 0;
        int pointsTotal = 0;
    };

    // A service with no accounts; it serves nothing until Start.
    explicit QPService(Config config);
    // Stops serving and waits for the server's thread.
    ~QPService();
    QPService(const QPService&) = delete;
    QPService& operator=(const QPService&) = delete;

    // Starts serving on 127.0.0.1 at `port` (0: any free one); false when the certificate or the port fails.
    bool Start(int port = 0);
    // "https://127.0.0.1:PORT".
    std::string Address() const;

    // Links `gameAccountId` to a new service account, as the link page does; returns its serial number.
    std::int64_t Link(const std::string& gameAccountId);
    // Links the account named by the GameAccountTypeID of a link-page address; false when it names none.
    bool LinkFromAddress(const std::string& address);

    // What a forced failure carries as its data.
    enum class FailureData { Text, Null, Missing };

    // Answers the next request to `path` with result `code` instead of serving it, its data a failure text,
    // null or left out.
    void FailNext(const std::string& path, int code, FailureData data = FailureData::Text);
    // Answers the next request to `path` with this status and body instead of serving it.
    void ReplyNext(const std::string& path, int status, std::string body);
    // Answers the next request to `path` only `seconds` after it arrived (sooner when the service stops).
    void DelayNext(const std::string& path, double seconds);
    // Serves the next request to `path` in full (a credit is made, the key rotates) but closes the connection
    // before the reply's body: the reply is lost on the way.
    void DropNextReply(const std::string& path);
    // Sends a key of that length in the next lookup or update reply instead of a good one (a service's fault),
    // keeping the account's key as it was.
    void IssueKeyOfLength(std::size_t length);

    // The account of a game account id, if linked.
    std::optional<Account> Find(const std::string& gameAccountId) const;
    // Requests received on `path` so far.
    int Requests(const std::string& path) const;
    // Replies to `path` written in full so far.
    int Answered(const std::string& path) const;

    // The JSON body of a reply envelope.
    static std::string Envelope(int result, const std::optional<std::string>& data);

private:
    struct Forced {
        int status = 200;
        std::string body;
    };
    // How the next request to a path is answered, when not simply served.
    struct Plan {
        std::optional<Forced> reply;
        double delaySeconds = 0.0;
        bool drop = false;
    };

    // Serves POST requests to `path` through Answer.
    void Route(std::string_view path, std::function<Forced(const std::string&)> serve, const char* contentType);
    // The account-link page: links the account the address names.
    void LinkPage(const httplib::Request& request, httplib::Response& response);
    // Answers one request as its plan says, serving it with `serve` unless the plan forces a reply.
    void Answer(const httplib::Request& request, httplib::Response& response,
                const std::function<Forced(const std::string&)>& serve, const char* contentType);
    Forced Login(const std::string& body) const;
    std::string Lookup(const std::string& body);
    std::string Update(const std::string& body);
    std::string NewKey();
    Plan TakePlan(const std::string& path);

    const Config config;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Account> accounts;
    std::map<std::string, Plan> planned;
    std::map<std::string, int> requests;
    std::map<std::string, int> answered;
    // Wakes delayed answers when the service stops.
    std::condition_variable stopping;
    bool stopped = false;
    std::int64_t nextSerial = 100001;
    std::size_t badKeyLength = 0;
    int gamePointsToday = 0;
};

}  // namespace tools
