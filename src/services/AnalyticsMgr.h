#pragma once

#include "platform/AnalyticsSink.h"
#include "platform/DeviceInfo.h"

#include <functional>
#include <optional>
#include <string>

namespace services {

// The one place that names the game's analytics events. Every event goes to the engine's analytics first
// (a custom event with named values) and to the app analytics SDK second (typed parameters, with the SDK's
// generic value parameter where an event carries a number). All operations are class-wide.
class AnalyticsMgr {
public:
    AnalyticsMgr() = delete;

    // The platform the game reports: this build's, the Linux desktop.
    static constexpr const char* D_PLATFORM = "Linux";
    // The SDK's predefined name of a generic value; the same word as the "value" key of some events, so
    // those carry two "value" parameters with the same number.
    static constexpr const char* kValueParameter = "value";

    // Where events go (nullptr: nowhere); the scene sets both and clears them before it goes.
    static void SetSinks(platform::AnalyticsSink* engineAnalytics, platform::AnalyticsSink* appAnalytics);
    // Where the device record's facts come from; read once, by the first EventOpenApp.
    static void SetDeviceFacts(std::function<platform::DeviceInfo()> read);
    // Forgets the sinks, the facts' source and the device record, as a new process would start.
    static void ResetClass();

    // The app started; builds the device record on the first call.
    static void EventOpenApp();
    // The play button was pressed.
    static void EventOpenGameScene();
    // The tutorial was finished.
    static void EventTutorialClear();
    // The game-over popup was shown after a game of `iscore` points.
    static void EventGameOver(int iscore);
    // The player went home from game over, or retried, after `iscore` points; now and then the play count too.
    static void EventGameEnd(int iscore);
    // The player went home from the pause screen with `iscore` points; now and then the play count too.
    static void EventPauseHome(int iscore);
    // A rewarded advert of `zone` granted its reward.
    static void EventShowAds(const std::string& zone);
    // A button was pressed; `eventName` names it.
    static void EventClickButton(const std::string& eventName);

    // Whether EventGameEnd also sends the play count `p`.
    static bool GameEndSendsPlayCount(int p);
    // Whether EventPauseHome also sends the play count `p`.
    static bool PauseHomeSendsPlayCount(int p);

private:
    // Sends one event: the engine's data first, then the SDK's parameters.
    static void Send(const std::string& name, const platform::AnalyticsParams& engineData,
                     const platform::AnalyticsParams& appParams);
    // A number under `key`, and the SDK's copy with the value parameter.
    static void SendNumber(const std::string& name, const char* key, int number);
    // The device record, or an empty one before the first EventOpenApp.
    static platform::AnalyticsParams DeviceData();

    static inline platform::AnalyticsSink* engineSink = nullptr;
    static inline platform::AnalyticsSink* appSink = nullptr;
    static inline std::function<platform::DeviceInfo()> deviceFacts;
    static inline std::optional<platform::AnalyticsParams> dicEventDevice;
};

}  // namespace services
