#pragma once

#include "QPService.h"
#include "support/PlayScene.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace rewards {
class QPMgr;
}

namespace rewards_testing {

// A self-signed certificate for 127.0.0.1 made with the openssl command line in a folder of its own.
struct Certificate {
    explicit Certificate(const std::string& purpose);
    testing_support::TempFolder folder;
    std::filesystem::path certificate;
    std::filesystem::path key;
};

// The reward service's stand-in on loopback with a certificate made for this test, and the whole game scene
// pointed at it through its settings, with a player whose game account id is known. The scene is built on
// demand, so a test can prepare the service (accounts, forced replies) for the start-up exchanges first.
class RewardsRig {
public:
    static constexpr const char* kPlayer = "player-1";

    RewardsRig();
    ~RewardsRig();

    tools::QPService& Service() { return *service; }
    const Certificate& Cert() const { return cert; }

    // Points the named hosts at `address` and sets other rewards settings (merged into the scene's settings file).
    void SetRewards(const nlohmann::json& values);

    // Builds the scene on the home screen for a player in Korea (LC_ALL=ko_KR.UTF-8 while it is built, or the
    // locale given); its first frame has run, so the start-up exchanges are under way.
    play_testing::PlayScene& Start(const std::string& locale = "ko_KR.UTF-8");
    play_testing::PlayScene& Scene() { return *scene; }
    rewards::QPMgr& Client();
    // The scene's "rewards" state.
    nlohmann::json Rewards() const { return scene->State()["rewards"]; }
    // Goes to the background and comes back, as after the link page.
    void Resume();
    // Runs `settle` and returns how many frames it took.
    int Settle();
    // Runs frames until `done` holds, looking again every few milliseconds; fails the test after 30 s.
    void FramesUntil(const std::function<bool()>& done);
    // Drops the scene (its data folder stays for the next Start).
    void Stop() { scene.reset(); }

    // Warnings logged since the rig was made.
    static std::vector<std::string> Warnings();
    // Every line logged since the rig was made.
    static std::vector<std::string> Lines();

private:
    Certificate cert{"qp-cert"};
    testing_support::TempFolder data{"qp-data"};
    nlohmann::json settings;
    std::unique_ptr<tools::QPService> service;
    std::unique_ptr<play_testing::PlayScene> scene;
};

}  // namespace rewards_testing
