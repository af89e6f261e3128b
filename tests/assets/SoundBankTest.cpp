/*
 * Judges the generated music and effects by measuring their samples. A discrete Fourier transform
 * of short stretches gives a power spectrum, from which one measure tells tones from noise and
 * another describes how the energy is spread over octaves. The music is checked for level, length,
 * pitch and agreement between streamed and whole reading. The effects are checked for length,
 * level and quiet ends, and then compared in pairs by their octave spread.
 */
#include "assets/SoundBank.h"
#include "engine/AudioClip.h"
#include "engine/AudioStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

constexpr float kFullScale = 32767.0f;
// At 44100 samples a second a stretch lasts about 46 ms and its frequency bins are about 21.5 Hz
// apart. The bin numbers in OctaveProfile depend on this size.
constexpr std::size_t kWindow = 2048;

float Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    // As an int, -32768 has the magnitude 32768, which a 16-bit sample could not hold. An empty
    // clip gives 0.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return float(peak) / kFullScale;
}

// The power in each frequency bin of a Hann-windowed stretch, by a plain DFT.
std::vector<double> PowerSpectrum(const std::vector<std::int16_t>& samples, std::size_t from) {
    std::vector<std::complex<double>> turn(kWindow);
    // One full turn in kWindow steps, worked out once. The transform below looks its factors up by
    // (k * n) % kWindow, since whole turns change nothing: k = 3 and n = 1000 give 3000, which is
    // entry 952.
    for (std::size_t k = 0; k < kWindow; ++k) turn[k] = std::polar(1.0, -2.0 * std::numbers::pi * double(k) / kWindow);
    std::vector<double> windowed(kWindow);
    // The window fades the stretch out at both ends, so a tone that falls between two bins spills
    // less into the others. The caller must leave kWindow samples after `from`, as the index is
    // not checked.
    for (std::size_t n = 0; n < kWindow; ++n)
        windowed[n] = double(samples[from + n]) * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(n) / kWindow));
    std::vector<double> power(kWindow / 2);
    for (std::size_t k = 1; k < kWindow / 2; ++k) {
        std::complex<double> sum;
        for (std::size_t n = 0; n < kWindow; ++n) sum += windowed[n] * turn[(k * n) % kWindow];
        // The small addition keeps the logarithm in Flatness finite when a bin is silent.
        power[k] = std::norm(sum) + 1e-9;
    }
    // Bin 0, the constant part, is not computed and would still be zero, whose logarithm is minus
    // infinity. After this, index k stands for bin k + 1.
    power.erase(power.begin());
    return power;
}

// Geometric over arithmetic mean of the power spectrum: near 0.5 and above for noise, small for tones
// whose energy sits in a few harmonic lines.
double Flatness(const std::vector<std::int16_t>& samples, std::size_t from) {
    const auto power = PowerSpectrum(samples, from);
    double logSum = 0.0, sum = 0.0;
    for (double p : power) {
        // Summing logarithms gives the geometric mean without multiplying 1023 powers, which could
        // overflow. Powers of 1 and 100 would give 10 / 50.5, about 0.2, while equal powers give
        // 1.
        logSum += std::log(p);
        sum += p;
    }
    return std::exp(logSum / double(power.size())) / (sum / double(power.size()));
}

// The median flatness of eight stretches spread over the clip.
double MedianFlatness(const std::vector<std::int16_t>& samples) {
    std::vector<double> values;
    // The starts lie at 1/9 to 8/9 of the range in which a whole window fits, so the very
    // beginning and end are left out. The clip must hold at least kWindow samples, or the unsigned
    // subtraction wraps round.
    for (int i = 1; i <= 8; ++i) values.push_back(Flatness(samples, (samples.size() - kWindow) * std::size_t(i) / 9));
    // Only the element at index 4 needs its sorted place. Of eight values it is the upper of the
    // two middle ones.
    std::nth_element(values.begin(), values.begin() + 4, values.end());
    return values[4];
}

TEST(SoundBank, MusicIsLongLevelAndPitchedNotNoise) {
    // The fixed seed gives the same noise in each run of a given library. This noise is the
    // control: unless the measure rates it above 0.4, a music result below 0.1 would prove
    // nothing.
    std::mt19937 random(3);
    std::normal_distribution<float> gauss(0.0f, 6000.0f);
    std::vector<std::int16_t> noise(44100 * 2);
    for (auto& s : noise) s = std::int16_t(std::clamp(gauss(random), -32767.0f, 32767.0f));
    ASSERT_GT(MedianFlatness(noise), 0.4) << "the measure tells noise apart";

    const ClipPtr pieces[] = {assets::SoundBank::HomeMusic(), assets::SoundBank::GameMusic(0),
                              assets::SoundBank::GameMusic(1), assets::SoundBank::GameMusic(2)};
    std::vector<std::string> names;
    for (const ClipPtr& clip : pieces) {
        ASSERT_TRUE(clip);
        const auto& samples = clip->Samples();
        EXPECT_GE(clip->Length(), 30.0f) << clip->Name();
        EXPECT_NEAR(Peak(samples), 0.708f, 0.01f) << clip->Name() << " is normalised to -3 dBFS";
        EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 200) << clip->Name() << " ends at silence";
        double energy = 0.0;
        // Summed in double because one square can pass a thousand million and a piece has more
        // than a million samples at this rate.
        for (std::int16_t s : samples) energy += double(s) * double(s);
        // The root mean square is tested beside the peak because a single loud sample could
        // satisfy the peak alone.
        EXPECT_GT(std::sqrt(energy / double(samples.size())) / kFullScale, 0.05) << clip->Name() << " is audible";
        EXPECT_LT(MedianFlatness(samples), 0.1) << clip->Name() << " has a clear pitch structure";
        names.push_back(clip->Name());
    }
    // std::unique finds only neighbouring duplicates, so the names have to be sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "four different pieces";
    // This compares pointers, not samples, so a piece made anew with equal contents would fail.
    EXPECT_EQ(assets::SoundBank::GameMusic(1), assets::SoundBank::GameMusic(1)) << "made once, shared afterwards";
}

// The music is mixed as it plays: read in stretches of any size, as a mixer's buffers come, and again after a
// rewind, a piece gives exactly the samples of the piece read whole, and silence after its end.
TEST(SoundBank, MusicReadInStretchesIsThePieceReadWhole) {
    // One sample, sizes on both sides of 1024 and some large ones make the reads begin at ever
    // different offsets, so state lost between two reads shows up.
    constexpr std::size_t kStretches[] = {1, 1023, 1024, 4097, 44100, 333};
    for (const ClipPtr& clip : {assets::SoundBank::HomeMusic(), assets::SoundBank::GameMusic(0),
                                assets::SoundBank::GameMusic(1), assets::SoundBank::GameMusic(2)}) {
        ASSERT_TRUE(clip->Streamed()) << clip->Name();
        const auto& whole = clip->Samples();
        EXPECT_EQ(whole.size(), std::size_t(std::lround(clip->Length() * float(engine::AudioClip::kSampleRate))));
        const auto stream = clip->Open();
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->Size(), whole.size());
        std::vector<std::int16_t> read;
        // Reading at least ten samples too many takes the stream past its end, which the silence
        // check needs. It also keeps the comparison with the whole piece inside `read`.
        for (std::size_t k = 0; read.size() < whole.size() + 10; ++k) {
            std::vector<std::int16_t> stretch(kStretches[k % std::size(kStretches)]);
            stream->Read(stretch);
            read.insert(read.end(), stretch.begin(), stretch.end());
        }
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), read.begin())) << clip->Name() << " read in stretches";
        EXPECT_TRUE(std::all_of(read.begin() + std::ptrdiff_t(whole.size()), read.end(), [](std::int16_t s) { return s == 0; }))
            << clip->Name() << " is silent after its end";
        // The stream has run past its end by now, so the rewind must bring it back from there and
        // not just from the middle.
        stream->Rewind();
        std::vector<std::int16_t> again(5000);
        stream->Read(again);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.begin())) << clip->Name() << " after a rewind";
        clip->Release();
    }
}

// The share of a clip's energy in each octave band from 86 Hz up, over the whole clip.
std::vector<double> OctaveProfile(const std::vector<std::int16_t>& samples) {
    std::vector<std::int16_t> padded(samples);
    // Without the padding a clip shorter than one window would give no spectrum, and the shares
    // would be divided by a total of zero.
    padded.resize(std::max(padded.size(), kWindow), 0);
    std::vector<double> bands(8, 0.0);
    // Neighbouring stretches overlap by half, so a sound faded by the window in one is stronger in
    // the next. A remainder too short for a full window is left out.
    for (std::size_t from = 0; from + kWindow <= padded.size(); from += kWindow / 2) {
        const auto power = PowerSpectrum(padded, from);
        // Index 3 is bin 4, about 86 Hz. Bins 4 to 7 go to band 0, 8 to 15 to band 1, and so on up
        // to 512 to 1023 in band 7. Bin 300 gives log2(75), about 6.2, and so band 6.
        for (std::size_t k = 3; k < power.size(); ++k)
            bands[std::min<std::size_t>(7, std::size_t(std::log2(double(k + 1) / 4.0)))] += power[k];
    }
    double total = 0.0;
    for (double b : bands) total += b;
    // Shares of the total make clips comparable whatever their loudness and length.
    for (double& b : bands) b /= total;
    return bands;
}

TEST(SoundBank, EffectsAreShortCleanAndDistinct) {
    const ClipPtr effects[] = {assets::SoundBank::Turn(), assets::SoundBank::Place(), assets::SoundBank::Refuse(),
                               assets::SoundBank::Clear(), assets::SoundBank::Button()};
    std::vector<std::vector<double>> profiles;
    for (const ClipPtr& clip : effects) {
        ASSERT_TRUE(clip);
        const auto& samples = clip->Samples();
        EXPECT_GE(clip->Length(), 0.1f) << clip->Name();
        EXPECT_LE(clip->Length(), 0.8f) << clip->Name();
        EXPECT_NEAR(Peak(samples), 0.708f, 0.01f) << clip->Name();
        EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 200) << clip->Name() << " has no click";
        profiles.push_back(OctaveProfile(samples));
    }
    for (std::size_t a = 0; a < profiles.size(); ++a) {
        for (std::size_t b = a + 1; b < profiles.size(); ++b) {
            double difference = 0.0;
            // The sum runs from 0 for equal profiles to 2 for profiles with no band in common.
            // Moving 15 % of the energy from one band to another gives just 0.3, which is not yet
            // enough.
            for (std::size_t k = 0; k < 8; ++k) difference += std::abs(profiles[a][k] - profiles[b][k]);
            EXPECT_GT(difference, 0.3) << effects[a]->Name() << " sounds like " << effects[b]->Name();
        }
    }
}

}  // namespace
