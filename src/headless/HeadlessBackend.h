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
    // Records the rumble; there is no controller to shake.
    void Rumble(int milliseconds, int amplitude) override { rumbles.push_back({milliseconds, amplitude}); }

    // Addresses the game asked to open, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

    // One rumble the game asked for: its length in milliseconds and its amplitude (1 to 255).
    struct RumbleRequest {
        int milliseconds;
        int amplitude;
    };
    // Rumbles the game asked for, oldest first.
    const std::vector<RumbleRequest>& Rumbles() const { return rumbles; }

private:
    engine::SilentAudioOutput audio;
    std::vector<std::string> openedUrls;
    std::vector<RumbleRequest> rumbles;
};

}  // namespace headless
