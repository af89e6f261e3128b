#include "assets/SoundBank.h"

#include "engine/AudioClip.h"
#include "engine/AudioStream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace assets {
namespace {

constexpr float kRate = float(engine::AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// -3 dBFS of the int16 full scale.
constexpr float kPeak = 0.7079f * 32767.0f;

using Buffer = std::vector<float>;

std::size_t Samples(double seconds) { return std::size_t(seconds * double(kRate)); }

float MidiHz(int note) { return 440.0f * std::exp2(float(note - 69) / 12.0f); }

// A small fixed-seed generator, so the noise of the effects is the same on every run.
class Noise {
public:
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state = 0x9E3779B9u;
};

// Ramps the first `attack` and the last `release` seconds linearly, so the clip starts and ends at zero.
void Edges(Buffer& buffer, float attack, float release) {
    const std::size_t in = std::min(buffer.size(), Samples(attack));
    const std::size_t out = std::min(buffer.size(), Samples(release));
    for (std::size_t i = 0; i < in; ++i) buffer[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= float(i) / float(out);
}

// Scales the mix to the clip peak and rounds it to 16 bits; nothing clips because the peak is measured.
std::vector<std::int16_t> Normalise(const Buffer& buffer) {
    float peak = 0.0f;
    for (float sample : buffer) peak = std::max(peak, std::abs(sample));
    const float gain = peak > 0.0f ? kPeak / peak : 0.0f;
    std::vector<std::int16_t> samples(buffer.size());
    std::transform(buffer.begin(), buffer.end(), samples.begin(),
                   [gain](float sample) { return std::int16_t(std::lround(sample * gain)); });
    return samples;
}

// A sound effect synthesised on a worker when first prepared or played, not while the scene is built (which
// the first frame waits for); it is never let go, as effects are short and played again and again.
std::shared_ptr<const engine::AudioClip> Effect(std::string name, Buffer (*synthesise)()) {
    return std::make_shared<engine::AudioClip>(
        std::move(name), [synthesise](const std::stop_token&) { return Normalise(synthesise()); },
        engine::AudioClip::Making::OnDemand);
}

// One cycle of a sum of harmonics, read with linear interpolation.
class Wave {
public:
    explicit Wave(std::initializer_list<float> harmonics) {
        for (std::size_t i = 0; i < kSize; ++i) {
            float value = 0.0f;
            int k = 1;
            for (float amplitude : harmonics) value += amplitude * std::sin(kTwoPi * float(k++) * float(i) / kSize);
            table[i] = value;
        }
        table[kSize] = table[0];
    }
    // `phase` in cycles, within [0, 1).
    float At(float phase) const {
        const float position = phase * float(kSize);
        const auto index = std::size_t(position);
        const float fraction = position - float(index);
        return table[index] + (table[index + 1] - table[index]) * fraction;
    }

private:
    static constexpr std::size_t kSize = 2048;
    std::array<float, kSize + 1> table{};
};

// How a voice sounds a note: its envelope rises over `attack`, decays towards `sustain` at `decay` per
// second, and falls to zero over `release` after the note's length; `gain` is its level in the mix.
struct Envelope {
    float attack;
    float decay;
    float sustain;
    float release;
    float gain;
};

// Where a note lies, in samples from the start of what it is mixed into, and how it is played.
struct Note {
    std::size_t first;
    std::size_t held;
    std::size_t total;
    float step;
    float fall;
    std::size_t attack;
    float velocity;
};

Note MakeNote(const Envelope& envelope, double start, double seconds, int note, float velocity) {
    const std::size_t held = Samples(seconds);
    return {Samples(start),
            held,
            held + Samples(envelope.release),
            MidiHz(note) / kRate,
            std::exp(-envelope.decay / kRate),
            std::max<std::size_t>(1, Samples(envelope.attack)),
            velocity};
}

// Where a note's sounding has got to: its wave's phase and its envelope.
struct NoteState {
    float phase = 0.0f;
    float decaying = 1.0f;
    float level = 0.0f;
};

NoteState StartNote(const Envelope& envelope) { return {0.0f, 1.0f - envelope.sustain, 0.0f}; }

// Adds the note's samples `from` to `to` (counted from its start, and taken in order from one call to the
// next) to `mix`, whose first sample is the note's sample `from`.
void Sound(const Wave& wave, const Envelope& envelope, const Note& note, NoteState& state, std::size_t from,
           std::size_t to, float* mix) {
    for (std::size_t i = from; i < to; ++i) {
        if (i < note.held) {
            state.level = envelope.sustain + state.decaying;
            state.decaying *= note.fall;
            if (i < note.attack) state.level *= float(i) / float(note.attack);
        }
        const float releaseGain = i < note.held ? 1.0f : 1.0f - float(i - note.held) / float(note.total - note.held);
        mix[i - from] += envelope.gain * note.velocity * state.level * releaseGain * wave.At(state.phase);
        state.phase += note.step;
        if (state.phase >= 1.0f) state.phase -= 1.0f;
    }
}

// Adds one note held for `seconds` to the mix from `start` seconds, growing the mix as needed.
void AddNote(Buffer& mix, const Wave& wave, const Envelope& envelope, double start, double seconds, int pitch,
             float velocity) {
    const Note note = MakeNote(envelope, start, seconds, pitch, velocity);
    if (mix.size() < note.first + note.total) mix.resize(note.first + note.total, 0.0f);
    NoteState state = StartNote(envelope);
    Sound(wave, envelope, note, state, 0, note.total, mix.data() + note.first);
}

Buffer Whoosh() {
    constexpr float kLength = 0.34f;
    Buffer out(Samples(kLength));
    Noise noise;
    float low = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / float(out.size());
        const float centre = 350.0f * std::pow(8.0f, t);
        const float f = 2.0f * std::sin(std::numbers::pi_v<float> * centre / kRate);
        // A state-variable band-pass with a gentle resonance.
        const float high = noise.Next() - low - 0.7f * band;
        band += f * high;
        low += f * band;
        const float window = std::sin(std::numbers::pi_v<float> * t);
        out[i] = band * window * window;
    }
    Edges(out, 0.01f, 0.02f);
    return out;
}

Buffer Pluck() {
    Buffer out(Samples(0.22));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kRate;
        const float bright = std::exp(-t * 22.0f) *
                             (std::sin(kTwoPi * 1175.0f * t) + 0.4f * std::sin(kTwoPi * 2350.0f * t) +
                              0.2f * std::sin(kTwoPi * 3525.0f * t));
        // The thump drops from 180 Hz to 90 Hz; its phase is the integral of that frequency.
        const float thumpPhase = kTwoPi * (90.0f * t + 90.0f * (1.0f - std::exp(-t * 30.0f)) / 30.0f);
        const float thump = std::exp(-t * 30.0f) * std::sin(thumpPhase);
        out[i] = 0.6f * bright + thump;
    }
    Edges(out, 0.003f, 0.02f);
    return out;
}

Buffer Buzz() {
    Buffer out(Samples(0.4));
    float phase = 0.0f, smooth = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kRate;
        const float hz = 150.0f - 70.0f * t / 0.4f;
        phase += hz / kRate;
        phase -= std::floor(phase);
        // A soft square through a one-pole low-pass: dull rather than harsh.
        const float square = std::tanh(4.0f * std::sin(kTwoPi * phase));
        smooth += 0.12f * (square - smooth);
        out[i] = smooth * std::exp(-t * 4.0f);
    }
    Edges(out, 0.008f, 0.05f);
    return out;
}

Buffer Chime() {
    const Wave bell{1.0f, 0.0f, 0.25f, 0.0f, 0.1f};
    constexpr Envelope kBell{0.004f, 6.0f, 0.0f, 0.2f, 1.0f};
    Buffer out;
    const std::array notes{84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
    for (std::size_t k = 0; k < notes.size(); ++k)
        AddNote(out, bell, kBell, 0.07 * double(k), 0.78 - 0.07 * double(k) - 0.2, notes[k], 1.0f - 0.08f * float(k));
    out.resize(Samples(0.78), 0.0f);
    // A sparkle: a partial at 2.76 times each note, which makes the tones ring like small bells.
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const std::size_t first = Samples(0.07 * double(k));
        for (std::size_t i = first; i < out.size(); ++i) {
            const float t = float(i - first) / kRate;
            out[i] += 0.2f * std::exp(-t * 14.0f) * std::sin(kTwoPi * 2.76f * MidiHz(notes[k]) * t);
        }
    }
    Edges(out, 0.004f, 0.05f);
    return out;
}

Buffer Click() {
    Buffer out(Samples(0.12));
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kRate;
        const float chime = std::exp(-t * 35.0f) * (std::sin(kTwoPi * 1568.0f * t) + 0.5f * std::sin(kTwoPi * 2349.0f * t));
        const float click = std::exp(-t * 400.0f) * noise.Next();
        out[i] = chime + 0.5f * click;
    }
    Edges(out, 0.002f, 0.02f);
    return out;
}

using Scale = std::array<int, 7>;
constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr Scale kDorian{0, 2, 3, 5, 7, 9, 10};

// A melody note within one bar: its beat, its length in beats, and its scale step above the bar's chord root.
struct MotifNote {
    float beat;
    float beats;
    int step;
};
using Motif = std::vector<MotifNote>;

enum class Accompaniment { Held, Arpeggio, OffBeat };

// How a piece goes: key and mode, tempo, an eight-bar progression of scale degrees, and four one-bar
// motifs, call and answer for the first pass and varied ones for the next, set over each bar's chord.
struct Piece {
    const char* name;
    int tonic;  // MIDI note of the key in the melody's octave
    Scale scale;
    float bpm;
    std::array<int, 8> progression;
    std::array<Motif, 4> motifs;
    Accompaniment accompaniment;
    bool hats;
};

int Degree(const Piece& piece, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return piece.tonic + 12 * octave + piece.scale[std::size_t(degree - 7 * octave)];
}

Buffer HiHat() {
    Buffer out(Samples(0.04));
    Noise noise;
    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float white = noise.Next();
        out[i] = (white - previous) * std::exp(-float(i) / kRate * 90.0f);
        previous = white;
    }
    return out;
}

// The voices of the pieces; a hi-hat hit is the one sound that is not a note.
enum class Part : std::uint8_t { Melody, Pad, Arp, Stab, Bass, Hat };

constexpr std::array<Envelope, 5> kEnvelopes{{
    {0.02f, 2.0f, 0.55f, 0.15f, 0.34f},  // melody
    {0.25f, 0.3f, 0.7f, 0.6f, 0.09f},    // pad
    {0.005f, 7.0f, 0.1f, 0.08f, 0.1f},   // arp
    {0.01f, 5.0f, 0.3f, 0.08f, 0.12f},   // stab
    {0.015f, 1.5f, 0.6f, 0.1f, 0.3f},    // bass
}};

const Envelope& EnvelopeOf(Part part) { return kEnvelopes.at(std::size_t(part)); }

// The waves the parts are played on and the hi-hat's hit, made once for every piece on first use.
struct Band {
    const Wave lead{1.0f, 0.2f, 0.11f, 0.0f, 0.04f};
    const Wave soft{1.0f, 0.15f, 0.05f};
    const Wave pluck{1.0f, 0.5f, 0.3f, 0.15f, 0.08f};
    const Wave round{1.0f, 0.25f, 0.08f};
    const Buffer hat = HiHat();

    const Wave& WaveOf(Part part) const {
        switch (part) {
            case Part::Melody: return lead;
            case Part::Pad:
            case Part::Stab: return soft;
            case Part::Arp: return pluck;
            default: return round;
        }
    }

    // Made on first use and never destroyed: a piece's loudness pass, on a worker the clip joins only when it is
    // destroyed itself, may still be mixing while the game exits, after statics made later than the clip are gone.
    static const Band& Shared() {
        static const Band* const band = new Band;
        return *band;
    }
};

// One note or hi-hat hit of a piece, in the order the piece was written (a hit's velocity is its accent).
// The sounds of a sample add up in this order, so a piece mixed a stretch at a time comes out exactly as
// one mixed whole.
struct Event {
    Part part;
    Note note;
    // The first sample of the bar it was written in, which never decreases from one event to the next.
    std::size_t bar;
};

// A piece written out as its notes: small, and known at once, while its samples are mixed as it plays.
struct Score {
    std::vector<Event> events;
    std::size_t length = 0;
    std::size_t bar = 0;

    void Add(Part part, double start, double seconds, int pitch, float velocity) {
        Push(part, MakeNote(EnvelopeOf(part), start, seconds, pitch, velocity));
    }
    void Hit(std::size_t at, float accent) { Push(Part::Hat, Note{at, 0, Samples(0.04), 0, 0, 0, accent}); }

private:
    void Push(Part part, const Note& note) {
        events.push_back({part, note, bar});
        length = std::max(length, note.first + note.total);
    }
};

// The chords and the bass line of one bar from `start`, on the scale degree `root`, in the piece's manner.
void Accompany(Score& score, const Piece& piece, double start, int root) {
    const double beat = 60.0 / double(piece.bpm);
    const double bar = 4.0 * beat;
    const std::array chord{Degree(piece, root) - 12, Degree(piece, root + 2) - 12, Degree(piece, root + 4) - 12};
    const int low = Degree(piece, root) - 24;
    switch (piece.accompaniment) {
        case Accompaniment::Held:
            for (int note : chord) score.Add(Part::Pad, start, bar, note, 1.0f);
            score.Add(Part::Bass, start, 2.0 * beat, low, 1.0f);
            score.Add(Part::Bass, start + 2.0 * beat, 2.0 * beat, Degree(piece, root + 4) - 24, 0.8f);
            break;
        case Accompaniment::Arpeggio:
            for (int k = 0; k < 8; ++k) {
                constexpr std::array kOrder{0, 1, 2, 3, 2, 1, 0, 1};
                const auto index = std::size_t(kOrder[std::size_t(k)]);
                const int note = index < 3 ? chord[index] : chord[0] + 12;
                score.Add(Part::Arp, start + double(k) * beat / 2.0, beat / 2.0, note, k % 2 ? 0.7f : 1.0f);
            }
            for (int k = 0; k < 4; ++k)
                score.Add(Part::Bass, start + double(k) * beat, beat * 0.9, low, k % 2 ? 0.75f : 1.0f);
            break;
        case Accompaniment::OffBeat:
            for (int k = 0; k < 4; ++k)
                for (int note : chord) score.Add(Part::Stab, start + (double(k) + 0.5) * beat, beat * 0.35, note, 1.0f);
            for (int k = 0; k < 8; ++k)
                score.Add(Part::Bass, start + double(k) * beat / 2.0, beat * 0.45, k % 4 == 3 ? low + 12 : low, 1.0f);
            break;
    }
}

// Eight hi-hat hits on the half beats of one bar from `start`, the beats louder.
void AddHats(Score& score, double start, double beat) {
    for (int k = 0; k < 8; ++k) score.Hit(Samples(start + double(k) * beat / 2.0), k % 2 ? 0.05f : 0.09f);
}

// The melody of bar `b` (0 to 7) of pass `pass` from `start`, on the scale degree `root`. Even bars call,
// odd bars answer; a later pass plays the varied motifs an octave higher every other time, and the
// phrase's last bar ends on a long chord tone.
void AddMelody(Score& score, const Piece& piece, double start, int pass, int b, int root) {
    const double beat = 60.0 / double(piece.bpm);
    const Motif& motif = piece.motifs[std::size_t((pass % 2) * 2 + b % 2)];
    const int lift = pass >= 2 && pass % 2 == 0 ? 7 : 0;
    if (b == 7) {
        score.Add(Part::Melody, start, 2.0 * beat, Degree(piece, root + 2 + lift), 1.0f);
        score.Add(Part::Melody, start + 2.0 * beat, 2.0 * beat, Degree(piece, root + lift), 0.9f);
        return;
    }
    for (const MotifNote& note : motif)
        score.Add(Part::Melody, start + double(note.beat) * beat, double(note.beats) * beat,
                  Degree(piece, root + note.step + lift), note.beat == 0.0f ? 1.0f : 0.85f);
}

Score Write(const Piece& piece) {
    Score score;
    const double beat = 60.0 / double(piece.bpm);
    const double bar = 4.0 * beat;
    const int passes = int(std::ceil(32.0 / (8.0 * bar)));
    for (int pass = 0; pass < passes; ++pass) {
        for (int b = 0; b < 8; ++b) {
            const double start = double(pass * 8 + b) * bar;
            const int root = piece.progression[std::size_t(b)];
            score.bar = Samples(start);
            Accompany(score, piece, start, root);
            if (piece.hats) AddHats(score, start, beat);
            AddMelody(score, piece, start, pass, b, root);
        }
    }
    // The closing bar: the tonic chord and the key note, left to ring out.
    const double end = double(passes * 8) * bar;
    score.bar = Samples(end);
    for (int degree : {0, 2, 4}) score.Add(Part::Pad, end, bar, Degree(piece, degree) - 12, 1.0f);
    score.Add(Part::Bass, end, bar, Degree(piece, 0) - 24, 1.0f);
    score.Add(Part::Melody, end, bar, Degree(piece, 0), 1.0f);
    return score;
}

// Mixes a score a stretch at a time, in order, holding only where each sounding note has got to: the
// whole piece is never in memory. The fades at its ends are applied as it goes.
class ScoreMixer {
public:
    explicit ScoreMixer(std::shared_ptr<const Score> written) : score(std::move(written)) { Rewind(); }

    void Rewind() {
        position = 0;
        firstSounding = 0;
        states.clear();
        for (const Event& event : score->events)
            states.push_back(event.part == Part::Hat ? NoteState{} : StartNote(EnvelopeOf(event.part)));
    }

    std::size_t Size() const { return score->length; }

    // Mixes the next mix.size() samples into `mix`, which is zero.
    void Mix(std::span<float> mix) {
        const std::size_t from = position;
        const std::size_t to = from + mix.size();
        const Band& band = Band::Shared();
        const auto& events = score->events;
        while (firstSounding < events.size() && End(events[firstSounding]) <= from) ++firstSounding;
        for (std::size_t k = firstSounding; k < events.size() && events[k].bar < to; ++k) {
            const Note& note = events[k].note;
            const std::size_t begin = std::max(from, note.first);
            const std::size_t end = std::min(to, End(events[k]));
            if (begin >= end) continue;
            float* out = mix.data() + (begin - from);
            if (events[k].part == Part::Hat) {
                for (std::size_t i = begin - note.first; i < end - note.first; ++i) *out++ += note.velocity * band.hat[i];
                continue;
            }
            Sound(band.WaveOf(events[k].part), EnvelopeOf(events[k].part), note, states[k], begin - note.first,
                  end - note.first, out);
        }
        Fade(mix, from);
        position = to;
    }

private:
    static std::size_t End(const Event& event) { return event.note.first + event.note.total; }

    // The piece's fade-in over its first hundredth of a second and fade-out over its last second and a half.
    void Fade(std::span<float> mix, std::size_t from) const {
        const std::size_t size = score->length;
        const std::size_t in = std::min(size, Samples(0.01f));
        const std::size_t out = std::min(size, Samples(1.5f));
        for (std::size_t i = 0; i < mix.size(); ++i) {
            const std::size_t at = from + i;
            if (at >= size) {
                mix[i] = 0.0f;
                continue;
            }
            if (at < in) mix[i] *= float(at) / float(in);
            if (size - 1 - at < out) mix[i] *= float(size - 1 - at) / float(out);
        }
    }

    std::shared_ptr<const Score> score;
    std::vector<NoteState> states;
    std::size_t position = 0;
    std::size_t firstSounding = 0;
};

// The loudest sample of the mixed piece, found a stretch at a time; 0 when stopped first.
float Peak(const std::shared_ptr<const Score>& score, const std::stop_token& stop) {
    ScoreMixer mixer(score);
    Buffer stretch(4096);
    float peak = 0.0f;
    for (std::size_t done = 0; done < score->length; done += stretch.size()) {
        if (stop.stop_requested()) return 0.0f;
        std::fill(stretch.begin(), stretch.end(), 0.0f);
        mixer.Mix(stretch);
        for (float sample : stretch) peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// A reader of a piece, mixed as it is read and scaled so that its loudest sample is at the clip peak.
class PieceStream final : public engine::AudioStream {
public:
    PieceStream(std::shared_ptr<const Score> score, float peak)
        : mixer(std::move(score)), gain(peak > 0.0f ? kPeak / peak : 0.0f) {}

    void Read(std::span<std::int16_t> out) override {
        stretch.assign(out.size(), 0.0f);
        mixer.Mix(stretch);
        std::transform(stretch.begin(), stretch.end(), out.begin(),
                       [this](float sample) { return std::int16_t(std::lround(sample * gain)); });
    }

    void Rewind() override { mixer.Rewind(); }

    std::size_t Size() const override { return mixer.Size(); }

private:
    ScoreMixer mixer;
    float gain;
    Buffer stretch;
};

Piece HomePiece() {
    return {"HomeBGM", 65, kMajor, 72.0f, {0, 5, 3, 4, 0, 5, 1, 4},
            {Motif{{0, 1.5f, 4}, {1.5f, 0.5f, 3}, {2, 2, 2}},
             Motif{{0, 1, 2}, {1, 1, 1}, {2, 2, 0}},
             Motif{{0, 1, 7}, {1, 1, 4}, {2, 1, 5}, {3, 1, 4}},
             Motif{{0, 2, 2}, {2, 1, 4}, {3, 1, 1}}},
            Accompaniment::Held, false};
}

Piece GamePiece(int track) {
    switch (track) {
    case 0:
        return {"GameBGM1", 67, kMajor, 120.0f, {0, 4, 5, 3, 0, 4, 3, 4},
                {Motif{{0, 1, 0}, {1, 0.5f, 2}, {1.5f, 0.5f, 4}, {2, 1, 7}, {3, 1, 4}},
                 Motif{{0, 1.5f, 4}, {1.5f, 0.5f, 2}, {2, 2, 0}},
                 Motif{{0, 0.5f, 7}, {0.5f, 0.5f, 6}, {1, 1, 4}, {2, 0.5f, 2}, {2.5f, 0.5f, 3}, {3, 1, 4}},
                 Motif{{0, 1, 2}, {1, 1, 4}, {2, 1, 3}, {3, 1, 1}}},
                Accompaniment::Arpeggio, false};
    case 1:
        return {"GameBGM2", 69, kMinor, 96.0f, {0, 5, 2, 6, 0, 5, 3, 4},
                {Motif{{0, 1.5f, 4}, {1.5f, 0.5f, 3}, {2, 1, 2}, {3, 1, 0}},
                 Motif{{0, 1, 2}, {1, 1, 4}, {2, 2, 7}},
                 Motif{{0, 0.5f, 4}, {0.5f, 0.5f, 5}, {1, 1, 4}, {2, 1, 2}, {3, 1, 1}},
                 Motif{{0, 2, 0}, {2, 0.5f, 2}, {2.5f, 0.5f, 3}, {3, 1, 4}}},
                Accompaniment::OffBeat, false};
    default:
        return {"GameBGM3", 62, kDorian, 140.0f, {0, 3, 0, 6, 0, 3, 5, 4},
                {Motif{{0, 0.5f, 0}, {0.5f, 0.5f, 2}, {1, 0.5f, 4}, {1.5f, 0.5f, 5}, {2, 1, 4}, {3, 1, 2}},
                 Motif{{0, 1, 4}, {1, 0.5f, 2}, {1.5f, 0.5f, 1}, {2, 2, 0}},
                 Motif{{0, 0.5f, 7}, {0.5f, 0.5f, 4}, {1, 0.5f, 5}, {1.5f, 0.5f, 4}, {2, 0.5f, 2}, {2.5f, 1.5f, 4}},
                 Motif{{0, 1.5f, 2}, {1.5f, 0.5f, 1}, {2, 1, 0}, {3, 1, 2}}},
                Accompaniment::Arpeggio, true};
    }
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundBank::Turn() {
    static const auto clip = Effect("RotateCube", &Whoosh);
    return clip;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Place() {
    static const auto clip = Effect("CorrectBlock", &Pluck);
    return clip;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Refuse() {
    static const auto clip = Effect("DeniedBlock", &Buzz);
    return clip;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Clear() {
    static const auto clip = Effect("ClearSide", &Chime);
    return clip;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Button() {
    static const auto clip = Effect("ButtonSound", &Click);
    return clip;
}

namespace {

// A piece of music mixed as it plays: only its score is held (some 20 kB, not 3 MB of samples), and the
// mix is gone through once on a worker, when the piece is first played, for the loudness it is scaled by.
std::shared_ptr<const engine::AudioClip> Streamed(const Piece& piece) {
    auto score = std::make_shared<const Score>(Write(piece));
    const std::size_t length = score->length;
    return std::make_shared<engine::AudioClip>(
        piece.name, length, [score = std::move(score)](const std::stop_token& stop) -> engine::AudioClip::Opener {
            const float peak = Peak(score, stop);
            return [score, peak] { return std::make_unique<PieceStream>(score, peak); };
        });
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundBank::HomeMusic() {
    static const auto clip = Streamed(HomePiece());
    return clip;
}

std::shared_ptr<const engine::AudioClip> SoundBank::GameMusic(int track) {
    static const std::array clips{Streamed(GamePiece(0)), Streamed(GamePiece(1)), Streamed(GamePiece(2))};
    return clips.at(std::size_t(track));
}

}  // namespace assets
