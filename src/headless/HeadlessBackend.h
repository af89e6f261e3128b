#pragma once

#include "engine/AudioOutput.h"
#include "engine/Backend.h"

#include <string>
#include <vector>

namespace headless {

// The null backend: a fixed 60 Hz clock, no window, no sound device and no network. It records what the
// game asked of the outside world so that tests and scripts can check it.
class HeadlessBackend final : public engine::Backend {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    float NextFrameDelta() override { return kFrameDelta; }
    void PollEvents(engine::Engine&, std::vector<engine::PointerChange>&) override {}
    void Draw(engine::Engine&) override {}
    engine::AudioOutput& Audio() override { return audio; }
    bool OpenUrl(const std::string& url) override;

    // Addresses the game asked to open, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

private:
    engine::SilentAudioOutput audio;
    std::vector<std::string> openedUrls;
};

}  // namespace headless
