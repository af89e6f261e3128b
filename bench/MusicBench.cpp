#include "assets/SoundBank.h"
#include "engine/AudioClip.h"
#include "engine/AudioStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// One mixer buffer (1,024 samples, 23 ms of sound) of a game piece mixed from its score, as the mixer's
// thread asks for it while the piece plays: it must stay far below the buffer's own 23 ms. The piece starts
// again at its end, so every part of it is measured.
void MixMusicBuffer(benchmark::State& state) {
    const auto piece = assets::SoundBank::GameMusic(int(state.range(0)));
    const auto stream = piece->Open();
    std::vector<std::int16_t> buffer(1024);
    std::size_t read = 0;
    for (auto _ : state) {
        if (read + buffer.size() > stream->Size()) {
            stream->Rewind();
            read = 0;
        }
        stream->Read(buffer);
        read += buffer.size();
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(MixMusicBuffer)->DenseRange(0, assets::SoundBank::kGameTracks - 1);

// One pass through the home piece, its longest, in mixer buffers: what the measure of its loudness costs a
// worker once before it first plays, and the mixer's thread over one playing.
void MixWholePiece(benchmark::State& state) {
    const auto piece = assets::SoundBank::HomeMusic();
    const auto stream = piece->Open();
    std::vector<std::int16_t> buffer(1024);
    for (auto _ : state) {
        stream->Rewind();
        for (std::size_t read = 0; read < stream->Size(); read += buffer.size()) stream->Read(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(MixWholePiece)->Unit(benchmark::kMillisecond);

}  // namespace
