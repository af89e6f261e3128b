#include "rewards/RewardsRig.h"

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Settings.h"
#include "rewards/QPMgr.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

namespace rewards_testing {

Certificate::Certificate(const std::string& purpose)
    : folder(purpose), certificate(folder.Path() / "cert.pem"), key(folder.Path() / "key.pem") {
    // The client connects by IP address, so the address has to stand as an IP entry among the
    // subject's alternative names.
    const auto made = testing_support::RunProgram(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " + key.string() + " -out " + certificate.string());
    EXPECT_EQ(made.exitCode, 0) << made.err;
}

RewardsRig::RewardsRig() {
    engine::Log::StartCapture();
    platform::Settings::Load({platform::Settings::DefaultFile()});
    tools::QPService::Config config;
    config.certificateFile = cert.certificate.string();
    config.keyFile = cert.key.string();
    // Ids and key come from the default settings, so that the service expects what the game sends.
    config.csn = std::stoll(platform::Settings::GetString("rewards.csn"));
    config.gsn = std::stoll(platform::Settings::GetString("rewards.gsn"));
    config.authKey = platform::Settings::GetString("rewards.authKey");
    config.userDailyLimit = 10;
    service = std::make_unique<tools::QPService>(config);
    EXPECT_TRUE(service->Start());
    // Time-outs short enough that the fault cases end quickly, long enough for a handshake on a loaded machine.
    settings = {{"rewards",
                 {{"accountHost", service->Address()},
                  {"loginHost", service->Address()},
                  {"linkHost", service->Address()},
                  {"caFile", cert.certificate.string()},
                  {"connectTimeoutSeconds", 3.0},
                  {"timeoutSeconds", 4.0}}}};
    std::ofstream(data.Path() / "prefs.json") << nlohmann::json{{"linkuser", kPlayer}}.dump();
}

RewardsRig::~RewardsRig() {
    // The scene goes first, as its client talks to the service; the log capture ends last and so
    // covers both shutdowns.
    scene.reset();
    service.reset();
    engine::Log::StopCapture();
}

void RewardsRig::SetRewards(const nlohmann::json& values) { settings["rewards"].update(values); }

play_testing::PlayScene& RewardsRig::Start(const std::string& locale) {
    engine::AtomicFile::Write(data.Path() / "settings.json", settings.dump());
    // The player is in Korea, where the panel shows, unless told otherwise; the process's own locale comes back
    // afterwards.
    const char* held = std::getenv("LC_ALL");
    const std::optional<std::string> previous = held ? std::optional<std::string>(held) : std::nullopt;
    setenv("LC_ALL", locale.c_str(), 1);
    scene = std::make_unique<play_testing::PlayScene>(540, 960, play_testing::PlayScene::Start::Home, data.String());
    if (previous)
        setenv("LC_ALL", previous->c_str(), 1);
    else
        unsetenv("LC_ALL");
    return *scene;
}

rewards::QPMgr& RewardsRig::Client() { return scene->Game().Rewards(); }

void RewardsRig::Resume() {
    scene->Engine().SetPaused(true);
    // A frame runs in each state, so the game sees the pause before it is lifted.
    scene->Frames(1);
    scene->Engine().SetPaused(false);
    scene->Frames(1);
}

int RewardsRig::Settle() {
    const int before = scene->State()["frame"];
    scene->Run("settle");
    return int(scene->State()["frame"]) - before;
}

void RewardsRig::FramesUntil(const std::function<bool()>& done) {
    // A bound for a stalled machine only: the condition is what the test waits for.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the condition never held";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        scene->Frames(1);
    }
}

std::vector<std::string> RewardsRig::Warnings() {
    std::vector<std::string> warnings;
    // Keeps lines that begin with the prefix; one that merely contains it does not count.
    for (const auto& line : engine::Log::Captured())
        if (line.rfind("warning:", 0) == 0) warnings.push_back(line);
    return warnings;
}

std::vector<std::string> RewardsRig::Lines() { return engine::Log::Captured(); }

}  // namespace rewards_testing
