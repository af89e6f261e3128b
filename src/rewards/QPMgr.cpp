#include "rewards/QPMgr.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "platform/AppLauncher.h"
#include "platform/DeviceInfo.h"
#include "platform/HttpsPoster.h"
#include "platform/LocaleRegion.h"
#include "platform/Poster.h"
#include "platform/Settings.h"
#include "platform/WallClock.h"
#include "rewards/GameGetDAccountReq.h"
#include "rewards/GameGetDAccountRes.h"
#include "rewards/GameQPUPDReq.h"
#include "rewards/GameQPUPDRes.h"
#include "rewards/QPExchange.h"
#include "rewards/QPLinks.h"

#include <charconv>

namespace rewards {
namespace {

// The daily login's own time-out; the two encrypted exchanges take theirs from the settings.
constexpr double kLoginSeconds = 3.0;

// A serial number setting, kept as decimal text so that every 64-bit value stays exact.
std::int64_t SettingSerial(const char* key) {
    const std::string text = platform::Settings::GetString(key);
    std::int64_t value = 0;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" is read as 12 without an error, and only the end pointer shows
    // the leftover x. An empty text fails with an error code.
    if (failed != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("The setting {} is not a whole number; 0 is sent", key);
        return 0;
    }
    return value;
}

// The key sizes of AES: 128, 192 and 256 bits.
bool IsKeyLength(std::size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }

}  // namespace

QPMgr::Config QPMgr::Config::FromSettings() {
    using platform::Settings;
    Config read;
    read.accountHost = Settings::GetString("rewards.accountHost");
    read.loginHost = Settings::GetString("rewards.loginHost");
    read.linkHost = Settings::GetString("rewards.linkHost");
    read.caFile = Settings::GetString("rewards.caFile");
    read.I_CSN = SettingSerial("rewards.csn");
    read.I_GSN = SettingSerial("rewards.gsn");
    read.STR_AuthKey = Settings::GetString("rewards.authKey");
    read.connectTimeoutSeconds = Settings::GetNumber("rewards.connectTimeoutSeconds", 5.0);
    read.timeoutSeconds = Settings::GetNumber("rewards.timeoutSeconds", 10.0);
    read.companionCommand = Settings::GetString("rewards.companionCommand");
    read.companionStorePage = Settings::GetString("rewards.companionStorePage");
    // These last two values come from the machine, not the settings: the region decides whether
    // the panel shows, and the device id becomes the account id on a first run.
    read.region = platform::LocaleRegion::Current();
    read.deviceId = platform::DeviceInfo::Read().machineId;
    return read;
}

QPMgr::QPMgr() : today(&platform::WallClock::LocalDateNumber) {}

QPMgr::~QPMgr() {
    // Only the current instance clears the pointer, so destroying an older manager does not detach
    // a newer one.
    if (instance == this) instance = nullptr;
}

void QPMgr::Awake() {
    // The manager that woke last receives the points sent through SGetQPPoint.
    instance = this;
    SetQPUI();
}

void QPMgr::UsePoster(std::unique_ptr<platform::Poster> sender) { poster = std::move(sender); }

void QPMgr::Start() {
    if (!poster)
        poster = std::make_unique<platform::HttpsPoster>(
            platform::HttpsPoster::Options{config.connectTimeoutSeconds, config.timeoutSeconds, config.caFile});
    if (!engine::Prefs::HasKey(PREFS_User)) {
        engine::Prefs::SetString(PREFS_User, config.deviceId);
        engine::Prefs::Save();
    }
    strGameAccountID = engine::Prefs::GetString(PREFS_User, config.deviceId);
    GameGetDAccountLwcryExec();
    CheckDaily();
    bInit = Init();
    iLoading -= 100;
}

void QPMgr::Update() {
    // There is no poster before Start or after OnDestroy.
    if (poster) poster->Deliver();
}

void QPMgr::OnApplicationPause(bool paused) {
    if (paused || !poster) return;
    // LinkQuillpoint leaves bLinking set when it opens the page. On the player's return the
    // account is looked up again, and clearing the flag lets the page be opened once more.
    if (bLinking && iUserSN < 0) {
        GameGetDAccountLwcryExec();
        bLinking = false;
    }
    CheckDaily();
}

void QPMgr::OnDestroy() {
    // The exchanges still running are cut short; their results would find no client.
    poster.reset();
    if (instance == this) instance = nullptr;
}

void QPMgr::SGetQPPoint(int ipoint) {
    if (instance) instance->GetQPPoint(ipoint);
}

void QPMgr::SetQPUI() {
    // Outside this region the whole panel is hidden and the parts below are left untouched.
    if (config.region != "KR") {
        if (QPPanel) QPPanel->SetActive(false);
        return;
    }
    if (goQPUnlinked) goQPUnlinked->SetActive(iUserSN < 0);
    if (goQPLinked) goQPLinked->SetActive(iUserSN >= 0);
    if (txtUserSn) txtUserSn->SetString("유저 SN : " + std::to_string(iUserSN));
}

bool QPMgr::Init() {
    engine::Log::Info("INIT ANDROID JAVA OBJECT");
    // The desktop has no phone bridge: the companion is a program on PATH, which the launcher can always look for.
    return true;
}

void QPMgr::CheckDaily() {
    TodayReward = engine::Prefs::GetInt(PREFS_Reward, 0);
    bOverReward = engine::Prefs::GetInt(PREFS_Over, 0) == 1;
    inow = today();
    // The stored date moves forward only when a login succeeds, so after a failed one the next
    // start or resume tries again. A stored date later than today, as after the clock is set back,
    // also counts as done.
    if (engine::Prefs::GetInt(PREFS_Date, 0) >= inow) return;
    TodayReward = 0;
    bOverReward = false;
    engine::Prefs::SetInt(PREFS_Over, 0);
    engine::Prefs::SetInt(PREFS_Reward, 0);
    engine::Prefs::Save();
    GameLoginReqExec();
}

void QPMgr::SerialReset() {
    // A negative serial number alone stops further point updates, so the key can stay as it is.
    iUserSN = -1;
    SetQPUI();
}

void QPMgr::LookupFailed(const std::string& why) {
    engine::Log::Warning("Reward account lookup failed: {}", why);
    SerialReset();
}

QPExchange QPMgr::Sealed() const { return QPExchange(*poster, config.accountHost); }

// Fills the members both request types share. `id` and `data` keep their defaults, and an update's
// `qp` is left to the caller.
template <typename Request> Request QPMgr::Addressed() const {
    Request request;
    request.cSN = config.I_CSN;
    request.gSN = config.I_GSN;
    request.gameAccountType = gameAccountType;
    request.gameAccountTypeID = strGameAccountID;
    return request;
}

void QPMgr::GameGetDAccountLwcryExec(const std::function<void()>& then) {
    const auto unsent = Sealed().Send<GameGetDAccountRes>(
        QPLinks::GameGetDAccountLwcryUrl, config.I_GSN, Addressed<GameGetDAccountReq>(), config.STR_AuthKey,
        [this, then](const QPAnswer<GameGetDAccountRes>& answer) {
            ApplyLookup(answer);
            --iLoading;
            if (then) then();
        });
    if (unsent) {
        LookupFailed(*unsent);
        if (then) then();
        return;
    }
    // The link and companion buttons wait for the answer, as they did while a lookup held the frame: a link
    // page opened meanwhile could be for an account the answer shows linked.
    ++iLoading;
}

void QPMgr::ApplyLookup(const QPAnswer<GameGetDAccountRes>& answer) {
    switch (answer.end) {
    case QPEnd::Failed: return LookupFailed(answer.error);
    case QPEnd::Refused: return React(QPReaction::Exchange::Lookup, answer.result, answer.data);
    case QPEnd::Answered: return CheckUserSN(answer.record);
    }
}

void QPMgr::CheckUserSN(const std::optional<GameGetDAccountRes>& res) {
    // A null record leaves serial number and key as they were. With a record, the serial number is
    // taken even if TakeKey then refuses the key.
    if (res) {
        iUserSN = res->dAccountSN;
        TakeKey(res->auk);
    }
    SetQPUI();
}

void QPMgr::TakeKey(const std::optional<std::string>& auk) {
    if (!auk) return engine::Log::Warning("The reward service sent no point key (auk is null); the key in use stays");
    if (!IsKeyLength(auk->size()))
        return engine::Log::Warning(
            "The reward service sent a point key of {} bytes, not 16, 24 or 32; the key in use stays", auk->size());
    strTempKey = *auk;
}

void QPMgr::React(QPReaction::Exchange exchange, std::int32_t code, const std::optional<std::string>& data) {
    engine::Log::Warning("{} : {}", code, data.value_or("null"));
    // The table in QPReaction decides what a code leads to; this method only carries it out, and
    // an empty message opens no panel.
    const QPReaction reaction = QPReaction::ForFailure(exchange, code);
    if (reaction.logAccountId) engine::Log::Warning("{}", strGameAccountID);
    if (reaction.serialReset) SerialReset();
    if (!reaction.message.empty()) OpenPpMsg(reaction.message);
}

void QPMgr::GetQPPoint(int ipoint) {
    if (ipoint < 1 || ipoint > 3) return;
    if (iUserSN < 0 || strTempKey.empty()) return;
    if (bOverReward) return OpenPpMsg(kMaxRewardText);
    // Updates go one at a time, since each reply brings the key of the next one.
    if (updating) {
        queuedPoints.push_back(ipoint);
        return;
    }
    if (keyInDoubt) {
        // Ahead of the credits asked after it, which wait behind it in the queue.
        queuedPoints.push_front(ipoint);
        return LookUpBeforeCredit();
    }
    GameQPUPDReqExec(ipoint);
}

void QPMgr::LookUpBeforeCredit() {
    // One lookup for each lost reply: whatever it brings, the waiting credits go next, so a lookup that keeps
    // failing cannot loop. A failed lookup unlinks, and the credits are then dropped as for any unlinked player.
    keyInDoubt = false;
    updating = true;
    GameGetDAccountLwcryExec([this] {
        updating = false;
        SendNextUpdate();
    });
}

void QPMgr::GameQPUPDReqExec(int ipoint) {
    if (iUserSN < 0 || strTempKey.empty() || bOverReward) return;
    auto request = Addressed<GameQPUPDReq>();
    request.qp = ipoint;
    const auto unsent = Sealed().Send<GameQPUPDRes>(QPLinks::GameQPUPDcryUrl, iUserSN, request, strTempKey,
                                                    [this](const QPAnswer<GameQPUPDRes>& answer) {
                                                        ApplyUpdate(answer);
                                                        updating = false;
                                                        SendNextUpdate();
                                                    });
    if (unsent) return engine::Log::Warning("Reward point update failed: {}", *unsent);
    updating = true;
}

void QPMgr::SendNextUpdate() {
    // GetQPPoint checks each entry again. With 2 and 3 queued and the account still linked, 2 is
    // sent, `updating` ends the loop and 3 waits for the reply. If the account was reset, both are
    // dropped and the queue empties.
    while (!updating && !queuedPoints.empty()) {
        const int points = queuedPoints.front();
        queuedPoints.pop_front();
        GetQPPoint(points);
    }
}

void QPMgr::ApplyUpdate(const QPAnswer<GameQPUPDRes>& answer) {
    // Nothing is sent again. A reply lost or unreadable may hide a credit made under a new key, so the next
    // credit fetches the key anew; a result code is the service's answer, and the key in use stays.
    switch (answer.end) {
    case QPEnd::Failed:
        engine::Log::Warning("Reward point update failed: {}", answer.error);
        keyInDoubt = true;
        return;
    case QPEnd::Refused: return React(QPReaction::Exchange::Update, answer.result, answer.data);
    case QPEnd::Answered:
        if (answer.record) TakeKey(answer.record->auk);
        return OpenGetPoint(answer.record);
    }
}

void QPMgr::GameLoginReqExec() {
    if (config.loginHost.empty()) {
        engine::Log::Warning("Daily login failed: no login host is set (rewards.loginHost)");
        return;
    }
    auto request = Addressed<GameGetDAccountReq>();
    poster->Post(
        config.loginHost + std::string(QPLinks::GameLoginUrl), request.ToJson(), QPExchange::kContentType,
        [this](const platform::HttpsReply& reply) {
            if (!reply.Ok()) {
                engine::Log::Warning("Daily login failed: HTTP response code {}", reply.status);
                engine::Log::Warning("Daily login failed: {}", reply.error);
                return;
            }
            engine::Prefs::SetInt(PREFS_Date, inow);
            engine::Prefs::Save();
            engine::Log::Info("Post complete! RespLength:{}", reply.body.size());
            engine::Log::Info("text:{}", reply.body);
        },
        kLoginSeconds);
}

void QPMgr::OpenGetPoint(const std::optional<GameQPUPDRes>& res) {
    if (!res) return;
    // Restarts the three seconds for a new reward: with popups at 0 and 2 seconds, the first timer
    // would otherwise close the second popup at 3 instead of 5.
    CancelInvoke("CloseGetPoint");
    if (txtPpPoint) txtPpPoint->SetString("<b>" + std::to_string(res->qp) + " 포인트</b>를 획득하셨습니다.");
    if (goPpPoint) goPpPoint->SetActive(true);
    Invoke("CloseGetPoint", 3.0f, [this] { CloseGetPoint(); });
}

void QPMgr::OpenPpMsg(const std::string& strmsg) {
    if (goPpMsg) goPpMsg->SetActive(true);
    if (txtPpMsg) txtPpMsg->SetString(strmsg);
}

void QPMgr::LinkQuillpoint() {
    if (bLinking || iLoading > 0 || iUserSN >= 0) return;
    if (config.linkHost.empty()) {
        engine::Log::Warning("The account link page cannot open: no link host is set (rewards.linkHost)");
        return;
    }
    // Set only after the host check, so a missing host does not block later tries. It stays set
    // until the game resumes.
    bLinking = true;
    ++iLoading;
    const std::string url =
        QPLinks::LinkAddress(config.linkHost, config.I_CSN, config.I_GSN, gameAccountType, strGameAccountID, gameMarketType);
    engine::Log::Info("url = {}", url);
    engine::Application::OpenUrl(url);
    --iLoading;
}

bool QPMgr::IsAppInstalled(const std::string& bundleID) const {
    // Before Init has succeeded the answer is no, without asking the launcher.
    return bInit && platform::AppLauncher::IsInstalled(bundleID);
}

void QPMgr::OpenQPApp() {
    if (iLoading > 0 || !bInit) return;
    if (!IsAppInstalled(config.companionCommand)) {
        engine::Log::Warning("Application not installed.");
        // The store page replaces the start; the player has to ask again once the program is
        // installed.
        engine::Application::OpenUrl(config.companionStorePage);
        return;
    }
    platform::AppLauncher::Start(config.companionCommand);
}

void QPMgr::OpenPpQP() {
    // The panels are optional, and a null one is skipped.
    if (goPpQP) goPpQP->SetActive(true);
}

void QPMgr::ClosePpQP() {
    if (goPpQP) goPpQP->SetActive(false);
}

void QPMgr::CloseGetPoint() {
    if (goPpPoint) goPpPoint->SetActive(false);
}

void QPMgr::ClosePpMsg() {
    if (goPpMsg) goPpMsg->SetActive(false);
}

int QPMgr::Pending() const {
    // Queued points are added because the poster does not know of them until their turn comes; one
    // update in flight and two waiting make 3.
    return (poster ? poster->Pending() : 0) + static_cast<int>(queuedPoints.size());
}

}  // namespace rewards
