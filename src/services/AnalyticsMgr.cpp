/*
 * Turns game moments into named events and hands each to up to two sinks, skipping a null one.
 * Everything goes out through Send, number events by way of SendNumber. EventOpenApp builds the
 * device record once and the scene and tutorial events reuse it, so it has to come first for them
 * to carry it.
 */
#include "services/AnalyticsMgr.h"

#include "state/GameState.h"

namespace services {

using platform::AnalyticsParams;

void AnalyticsMgr::SetSinks(platform::AnalyticsSink* engineAnalytics, platform::AnalyticsSink* appAnalytics) {
    engineSink = engineAnalytics;
    appSink = appAnalytics;
}

void AnalyticsMgr::SetDeviceFacts(std::function<platform::DeviceInfo()> read) {
    deviceFacts = std::move(read);
}

void AnalyticsMgr::ResetClass() {
    engineSink = appSink = nullptr;
    deviceFacts = nullptr;
    dicEventDevice.reset();
}

void AnalyticsMgr::Send(const std::string& name, const AnalyticsParams& engineData, const AnalyticsParams& appParams) {
    if (engineSink) engineSink->Send(name, engineData);
    if (appSink) appSink->Send(name, appParams);
}

void AnalyticsMgr::SendNumber(const std::string& name, const char* key, int number) {
    // Widened first, so both parameter lists hold the number as the same 64-bit type.
    const std::int64_t value = number;
    Send(name, {{key, value}}, {{key, value}, {kValueParameter, value}});
}

AnalyticsParams AnalyticsMgr::DeviceData() {
    return dicEventDevice.value_or(AnalyticsParams{});
}

void AnalyticsMgr::EventOpenApp() {
    // Once the record exists, a newly set reader has no effect until ResetClass drops the record.
    if (!dicEventDevice) {
        const platform::DeviceInfo device = deviceFacts ? deviceFacts() : platform::DeviceInfo::Read();
        dicEventDevice = AnalyticsParams{{"platform", std::string(D_PLATFORM)},
                                         {"game_ver", device.appVersion},
                                         {"os_ver", device.operatingSystem},
                                         {"device_type", device.model}};
    }
    // The app sink gets the name alone; the device record goes to the engine sink only.
    Send("EventOpenApp", *dicEventDevice, {});
}

void AnalyticsMgr::EventOpenGameScene() {
    Send("EventOpenGameScene", DeviceData(), {});
}

void AnalyticsMgr::EventTutorialClear() {
    Send("EventTutorialClear", DeviceData(), {});
}

void AnalyticsMgr::EventGameOver(int iscore) {
    SendNumber("EventOverChoose", "value", iscore);
}

// Thins the events out as plays add up: 45 and 50 pass, 55 does not, 60 does, and nothing above
// 100 passes.
bool AnalyticsMgr::GameEndSendsPlayCount(int p) {
    return (p <= 50 && p % 5 == 0) || (p >= 51 && p <= 100 && p % 10 == 0);
}

// Each count up to ten passes, so 7 is sent here but not at game end; from 11 on the two rules
// agree.
bool AnalyticsMgr::PauseHomeSendsPlayCount(int p) {
    return p <= 10 || (p >= 11 && p <= 50 && p % 5 == 0) || (p >= 51 && p <= 100 && p % 10 == 0);
}

void AnalyticsMgr::EventGameEnd(int iscore) {
    SendNumber("EventScore", "score", iscore);
    const int p = state::GameState::PlayCount();
    if (GameEndSendsPlayCount(p)) SendNumber("EventPlayCount", "play_count", p);
}

void AnalyticsMgr::EventPauseHome(int iscore) {
    SendNumber("EventPauseScore", "score", iscore);
    const int p = state::GameState::PlayCount();
    if (PauseHomeSendsPlayCount(p)) SendNumber("EventPlayCount", "play_count", p);
}

void AnalyticsMgr::EventShowAds(const std::string& zone) {
    Send("EventShowAds", {{"ads_name", zone}}, {{"ads_name", zone}});
}

void AnalyticsMgr::EventClickButton(const std::string& eventName) {
    SendNumber(eventName, "value", 1);
}

}  // namespace services
