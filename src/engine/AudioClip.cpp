/*
 * Holds a clip's samples behind shared futures, so that finished samples, samples still being made
 * on a worker and streamed clips are all asked for in the same way. Prepare starts the worker,
 * SharedSamples and Open wait for its result, and Release drops what can be made again. A valid
 * future means that work was started, not that it is done. The const methods change these mutable
 * members without a lock, so they belong to one thread.
 */
#include "engine/AudioClip.h"

#include "engine/AudioStream.h"

#include <chrono>
#include <utility>

namespace engine {

using Shared = std::shared_ptr<const std::vector<std::int16_t>>;

// The promise is fulfilled on the spot, so the future is ready from the start and no worker is
// needed.
AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> clipSamples) : name(std::move(clipName)) {
    std::promise<Shared> ready;
    ready.set_value(std::make_shared<const std::vector<std::int16_t>>(std::move(clipSamples)));
    samples = ready.get_future().share();
}

AudioClip::AudioClip(std::string clipName, std::function<std::vector<std::int16_t>(std::stop_token)> maker,
                     Making making)
    : name(std::move(clipName)), make(std::move(maker)), onDemand(making == Making::OnDemand) {
    // The worker reads `make` through `this`, which works here because the members are already
    // initialised when the body runs.
    if (!onDemand) Prepare();
}

// The count is given up front, so Length answers without starting the preparation.
AudioClip::AudioClip(std::string clipName, std::size_t count, std::function<Opener(std::stop_token)> preparer)
    : name(std::move(clipName)), onDemand(true), streamed(true), prepare(std::move(preparer)), knownCount(count),
      counted(true) {}

std::unique_ptr<AudioStream> AudioClip::Open() const {
    if (!streamed) return nullptr;
    Prepare();
    const std::shared_ptr<const Opener>& open = opener.get();
    // Either the pointer or the function inside it may be empty; both give a null reader.
    return open && *open ? (*open)() : nullptr;
}

void AudioClip::Prepare() const {
    if (streamed) {
        // Already prepared or on its way; Release leaves the opener alone, so `prepare` runs at
        // most once.
        if (opener.valid()) return;
        std::promise<std::shared_ptr<const Opener>> ready;
        opener = ready.get_future().share();
        worker = std::jthread([this, ready = std::move(ready)](std::stop_token stop) mutable {
            ready.set_value(std::make_shared<const Opener>(prepare(std::move(stop))));
        });
        return;
    }
    if (samples.valid() || !make) return;
    std::promise<Shared> ready;
    samples = ready.get_future().share();
    worker = std::jthread([this, ready = std::move(ready)](std::stop_token stop) mutable {
        ready.set_value(std::make_shared<const std::vector<std::int16_t>>(make(std::move(stop))));
    });
}

Shared AudioClip::SharedSamples() const {
    if (streamed && !samples.valid()) {
        // Starts as zeros, so the clip is silence of the right length if no reader opens.
        std::vector<std::int16_t> whole(knownCount);
        if (const auto stream = Open()) stream->Read(whole);
        std::promise<Shared> ready;
        ready.set_value(std::make_shared<const std::vector<std::int16_t>>(std::move(whole)));
        samples = ready.get_future().share();
    }
    Prepare();
    const Shared& made = samples.get();
    knownCount = made->size();
    counted = true;
    return made;
}

bool AudioClip::Ready() const {
    // A wait of zero seconds only asks for the state and does not block.
    if (streamed) return opener.valid() && opener.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return samples.valid() && samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AudioClip::Release() const {
    if (streamed) {
        samples = {};
        return;
    }
    // Without `onDemand` the samples stay, as a clip built from finished samples has no maker to
    // restore them.
    if (!onDemand || !samples.valid()) return;
    // The worker is stopped and joined before its result is dropped, so no maker outlives the release.
    worker = std::jthread();
    samples = {};
}

float AudioClip::Length() const {
    // 88200 samples at 44100 a second give 2 seconds. When the count is not known yet, Samples()
    // makes them and waits.
    return float(counted ? knownCount : Samples().size()) / float(kSampleRate);
}

}  // namespace engine
