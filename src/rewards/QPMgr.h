#pragma once

#include "engine/Component.h"
#include "rewards/QPAnswer.h"
#include "rewards/QPReaction.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace platform {
class Poster;
}  // namespace platform

namespace rewards {

struct GameGetDAccountRes;
struct GameQPUPDRes;
class QPExchange;

// The game's client of the reward-point service: it links the player's installation to a service account,
// sends one login a day, credits points after a finished game and opens the companion app, and drives the
// service's panel and popups. Every exchange runs off the main thread; its result is applied in Update in
// the order the exchanges were started, so the frame never waits on the network.
class QPMgr : public engine::Component {
public:
    // The preference keys of the client's state in the engine's plain preferences.
    static constexpr const char* PREFS_User = "linkuser";
    static constexpr const char* PREFS_Date = "lastdate";
    static constexpr const char* PREFS_Reward = "currwd";
    static constexpr const char* PREFS_Over = "overrwd";
    // The popup shown instead of crediting once today's limit is reached.
    static constexpr const char* kMaxRewardText = "최대 보상 획득 완료";

    // What the client needs from the build's settings and the machine.
    struct Config {
        // Base addresses, "https://host:port"; an empty one makes its exchanges fail at once.
        std::string accountHost;
        std::string loginHost;
        std::string linkHost;
        // Certificates trusted besides the system's (empty: none).
        std::string caFile;
        std::int64_t I_CSN = 0;
        std::int64_t I_GSN = 0;
        // The key shared with the service for the account lookup; never logged.
        std::string STR_AuthKey;
        double connectTimeoutSeconds = 5.0;
        double timeoutSeconds = 10.0;
        // The companion app's command, looked up on PATH, and its store page.
        std::string companionCommand;
        std::string companionStorePage;
        // The locale's region; the panel shows only for "KR".
        std::string region;
        // The machine's stable identifier, the game account id of a first run.
        std::string deviceId;

        // The "rewards.*" settings, the environment's region and the machine id.
        static Config FromSettings();
    };

    Config config;
    // Today's local date as year * 10000 + month * 100 + day.
    std::function<int()> today;

    // The panel and popups, set by the scene.
    engine::GameObject* QPPanel = nullptr;
    engine::GameObject* goQPLinked = nullptr;
    engine::GameObject* goQPUnlinked = nullptr;
    engine::Text* txtUserSn = nullptr;
    engine::GameObject* goPpQP = nullptr;
    engine::GameObject* goPpPoint = nullptr;
    engine::Text* txtPpPoint = nullptr;
    engine::GameObject* goPpMsg = nullptr;
    engine::Text* txtPpMsg = nullptr;

    QPMgr();
    ~QPMgr() override;

    // Becomes the live client and refreshes the panel.
    void Awake() override;
    // Sends every exchange through `sender` instead of HTTPS; only before Start.
    void UsePoster(std::unique_ptr<platform::Poster> sender);
    // Start-up: the game account id, the account lookup, the daily check; the link and app buttons work once
    // the lookup has answered.
    void Start() override;
    // Applies the results of the exchanges that finished, in the order they were started.
    void Update() override;
    // On coming back: the lookup after the link page, then the daily check.
    void OnApplicationPause(bool paused) override;
    // Cuts the running exchanges short; their results are never applied.
    void OnDestroy() override;

    // Asks the live client to credit `ipoint` points; nothing when there is none.
    static void SGetQPPoint(int ipoint);
    // The live client, or nullptr.
    static QPMgr* Instance() { return instance; }

    // Credits 1 to 3 points to the linked account; other values, or no link or key, are ignored silently.
    void GetQPPoint(int ipoint);
    // Opens the account-link page in the browser (refused while starting, looking the account up, linking or
    // linked).
    void LinkQuillpoint();
    // Starts the companion app, or opens its store page when it is not installed.
    void OpenQPApp();
    // Shows and hides the service's information popup.
    void OpenPpQP();
    void ClosePpQP();
    // Hides the points popup.
    void CloseGetPoint();
    // Hides the message popup.
    void ClosePpMsg();
    // Refreshes the panel: hidden outside region "KR", else the linked or unlinked part and the serial.
    void SetQPUI();

    // Exchanges started or waiting whose results have not been applied.
    int Pending() const;

    // The account serial number; below 0 while unlinked.
    std::int64_t UserSN() const { return iUserSN; }
    // Whether the link page was opened and the lookup waits for the next resume.
    bool Linking() const { return bLinking; }

private:
    void CheckDaily();
    // A request of the kind Request addressed to this game and this player's account.
    template <typename Request> Request Addressed() const;
    // The account lookup; `then` runs after its result is applied, whatever it was.
    void GameGetDAccountLwcryExec(const std::function<void()>& then = {});
    void CheckUserSN(const std::optional<GameGetDAccountRes>& res);
    void GameQPUPDReqExec(int ipoint);
    void GameLoginReqExec();
    void OpenGetPoint(const std::optional<GameQPUPDRes>& res);
    void OpenPpMsg(const std::string& strmsg);
    bool Init();
    bool IsAppInstalled(const std::string& bundleID) const;
    void SerialReset();
    void LookupFailed(const std::string& why);
    // A sealed exchange with the account host through the client's poster.
    QPExchange Sealed() const;
    void ApplyLookup(const QPAnswer<GameGetDAccountRes>& answer);
    void ApplyUpdate(const QPAnswer<GameQPUPDRes>& answer);
    void SendNextUpdate();
    void LookUpBeforeCredit();
    void React(QPReaction::Exchange exchange, std::int32_t code, const std::optional<std::string>& data);
    // Takes a key the service issued, unless its length is not one AES has; then the old key stays.
    void TakeKey(const std::optional<std::string>& auk);

    static inline QPMgr* instance = nullptr;
    static constexpr std::uint8_t gameMarketType = 1;
    static constexpr std::uint8_t gameAccountType = 0;

    // Every exchange goes through one poster, so results are applied in the order the exchanges started.
    std::unique_ptr<platform::Poster> poster;
    std::string strGameAccountID;
    std::string strTempKey;
    std::int64_t iUserSN = -1;
    int TodayReward = 0;
    bool bOverReward = false;
    int inow = 0;
    int iLoading = 100;
    bool bInit = false;
    bool bLinking = false;
    // Credits asked for while an update is in flight: each waits for the key the one before it brings.
    std::deque<int> queuedPoints;
    bool updating = false;
    // An update's reply was lost or unreadable: the service may have moved to a key the client never saw, so
    // the next credit looks the account up first.
    bool keyInDoubt = false;
};

}  // namespace rewards
