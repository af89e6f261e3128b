#pragma once

#include "engine/AudioOutput.h"
#include "engine/Backend.h"
#include "engine/Screen.h"

#include <string>
#include <vector>

namespace testing_support {

// A backend for tests that run the real frame loop: every frame lasts exactly 1/60 s, there are no
// platform events and nothing is drawn; sounds are only recorded and no address can be opened. The screen
// has the size it was made with, and the size it had before comes back when the backend goes.
class TestBackend : public engine::Backend {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    explicit TestBackend(int screenWidth = 1080, int screenHeight = 1920);
    ~TestBackend() override;
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    float NextFrameDelta() override;
    void PollEvents(engine::Engine& engine, std::vector<engine::PointerChange>& pointerChanges) override;
    void Draw(engine::Engine& engine) override;
    engine::SilentAudioOutput& Audio() override;

    // Records the address and returns false, as a machine without a browser would.
    bool OpenUrl(const std::string& url) override;

    // Every address the game tried to open, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

private:
    engine::SilentAudioOutput audio;
    std::vector<std::string> openedUrls;
    int previousWidth;
    int previousHeight;
};

}  // namespace testing_support
