#pragma once

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/AnalyticsJournal.h"
#include "platform/Paths.h"
#include "platform/RecordingAnalyticsSink.h"
#include "platform/Settings.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace services_testing {

// The game state in a data folder of its own, the shipped settings, and the analytics recorded by two
// recorders in one journal, as the scene wires the real sinks.
class ServicesFixture : public ::testing::Test {
protected:
    const testing_support::TempFolder folderGuard{"services"};
    std::filesystem::path folder = folderGuard.Path();
    platform::AnalyticsJournal journal{100};
    platform::RecordingAnalyticsSink engineSink{"engine", journal};
    platform::RecordingAnalyticsSink appSink{"app", journal};

    void SetUp() override {
        platform::Paths::UseSingleFolder(folder);
        platform::Settings::Load({platform::Settings::DefaultFile()});
        engine::Prefs::Open(folder / "prefs.json");
        state::GameState::ResetClass();
        services::AnalyticsMgr::ResetClass();
        services::AnalyticsMgr::SetSinks(&engineSink, &appSink);
    }
    void TearDown() override {
        services::AnalyticsMgr::ResetClass();
        state::GameState::ResetClass();
        engine::Prefs::Close();
        engine::Log::StopCapture();
        platform::Paths::UseSingleFolder({});
    }
};

}  // namespace services_testing
