#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AudioStream;

// A sound made by the game: mono 16-bit samples at a fixed rate, never changed once made.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // When a clip whose samples are computed starts computing them.
    enum class Making {
        // At once, on a worker, and the samples are kept for good.
        Now,
        // On the first Prepare() or Samples(); Release() lets them go and a later use makes them again.
        OnDemand,
    };

    AudioClip(std::string name, std::vector<std::int16_t> samples);

    // A clip whose samples `make` computes on a worker thread, so that long pieces of music do not hold
    // up the game; asking for the samples or the length waits until they are ready. A clip destroyed or
    // released before they are ready asks `make` to stop through its token (what it returns then is
    // dropped), so quitting early never waits for a whole piece. `make` must give the same samples every
    // time, as an on-demand clip may call it again after a release.
    AudioClip(std::string name, std::function<std::vector<std::int16_t>(std::stop_token)> make,
              Making making = Making::Now);

    // Opens a reader over a streamed clip's samples, from the first.
    using Opener = std::function<std::unique_ptr<AudioStream>()>;

    // A clip of `count` samples that is read as it plays rather than held: `prepare` runs once, on a worker,
    // when the clip is first prepared or played (whatever must be known before the first sample, such as a
    // piece's loudness, is found there) and gives the opener of its readers. A clip destroyed before then
    // asks `prepare` to stop through its token.
    AudioClip(std::string name, std::size_t count, std::function<Opener(std::stop_token)> prepare);

    const std::string& Name() const { return name; }

    // Whether the clip is read as it plays (Open) rather than held whole.
    bool Streamed() const { return streamed; }

    // A new reader over a streamed clip's samples, prepared first if they are not (waiting for a worker
    // preparing them); null for a clip held whole. Main thread only.
    std::unique_ptr<AudioStream> Open() const;

    // The samples, made first if they are not there (waiting for a worker that is making them; a streamed
    // clip is read whole). The reference stays valid until Release(). Main thread only, like the calls below.
    const std::vector<std::int16_t>& Samples() const { return *SharedSamples(); }

    // The samples as Samples() gives them, shared: whoever keeps reading them after a Release() (a mixer
    // playing them) holds them this way, and they go when the last holder lets go.
    std::shared_ptr<const std::vector<std::int16_t>> SharedSamples() const;

    // Starts making the samples (preparing a streamed clip) on a worker unless they are there or on their way.
    void Prepare() const;

    // Whether Samples() (Open() for a streamed clip) would return without waiting.
    bool Ready() const;

    // Drops an on-demand clip's own hold on its samples (stopping a worker still making them); no effect
    // on other clips, nor on a streamed clip's readers and preparation. A later Samples() or Prepare()
    // makes them again.
    void Release() const;

    // Whether the clip's samples are made on demand and may be released.
    bool OnDemand() const { return onDemand; }

    // Length in seconds; known without the samples once they have been made.
    float Length() const;

private:
    std::string name;
    std::function<std::vector<std::int16_t>(std::stop_token)> make;
    bool onDemand = false;
    bool streamed = false;
    std::function<Opener(std::stop_token)> prepare;
    // A streamed clip's opener, made once and kept: it is small, and finding it may take a while.
    mutable std::shared_future<std::shared_ptr<const Opener>> opener;
    // The samples are a cache of what `make` gives; an on-demand clip holds them only while it is used.
    mutable std::shared_future<std::shared_ptr<const std::vector<std::int16_t>>> samples;
    mutable std::size_t knownCount = 0;
    mutable bool counted = false;
    // Last, so that it stops and joins before the rest goes.
    mutable std::jthread worker;
};

}  // namespace engine
