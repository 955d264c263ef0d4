// Synthesises the game's sound clips as 16-bit mono FLAC files at 44.1 kHz.
//   pawhouse_sound_gen OUT
// Every clip is made from a few lines of arithmetic below, so a sound designer
// can replace any file by one of the same name. OUT/sounds.txt lists them.
// FLAC is lossless: the mixer decodes exactly the samples computed here, at a
// third of the size of plain PCM.
#include <FLAC/stream_encoder.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Turns seconds into sample indexes throughout and is also written into the FLAC header, so a
// change here keeps pitch and length right.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits. The
// fixed start state makes a run repeatable, and a fresh Noise starts the same sequence again.
struct Noise {
    std::uint32_t state = 0x12345678u;
    double next() {  // white noise in [-1, 1]
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, as the low bits of such a generator repeat after short periods.
        // The quotient runs from 0 to just under 2, so the result reaches -1 but stays just below
        // 1.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// The length is cut to whole samples, 0.25 s giving 11025. Tones and noise are mixed into this
// buffer and do not lengthen it.
Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// Rises in a straight line to 1 during attack, then falls exponentially. decay is a time constant,
// not a duration, and must be above zero: with attack 0.01 and decay 0.08 the level at 0.09 s is
// 1/e, about 0.37. An attack of 0 starts at full level, because the division is then skipped.
double envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Adds a tone whose frequency glides from f0 to f1, shaped by an envelope.
void tone(Samples& s, double start, double length, double f0, double f1, double gain, double attack,
          double decay, double harmonics = 0.0) {
    // The phase is summed up sample by sample so that the glide stays smooth. Taking the sine of f
    // * t instead would make the frequency change twice as fast as intended.
    double phase = 0;
    const auto begin = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    // The second bound stops at the end of the buffer. The release is timed from length, so a tone
    // cut off here ends without it.
    for (std::size_t i = 0; i < count && begin + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Linear in time: the click from 1800 to 1200 Hz over 0.08 s passes 1500 Hz at 0.04 s.
        const double f = f0 + (f1 - f0) * (t / length);
        phase += 2 * kPi * f / kRate;
        // harmonics sets the second and third partials together. At 0.4 they have 0.2 and 0.1 of
        // the fundamental's strength.
        const double v =
            std::sin(phase) + harmonics * std::sin(2 * phase) * 0.5 + harmonics * std::sin(3 * phase) * 0.25;
        // A short release at the end keeps clips free of clicks.
        const double release = std::min(1.0, (length - t) / 0.005);
        // Added to what is there, so tones can overlap. The sum may pass 1, which writeFlac scales
        // down later.
        s[begin + i] += v * gain * envelope(t, attack, decay) * release;
    }
}

// The generator comes by reference, so several bursts in one clip carry on its sequence instead of
// repeating the same noise.
void noiseBurst(Samples& s, double start, double length, double gain, double decay, double smooth, Noise& n) {
    double low = 0;
    const auto begin = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && begin + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A one-pole low-pass: smooth near 1 lets almost white noise through, small values leave a
        // dull rumble. It also lowers the level, at 0.06 to about 0.18 of the input, so gains are
        // not comparable between different values of smooth.
        low += (n.next() - low) * smooth;
        s[begin + i] += low * gain * envelope(t, 0.002, decay) * std::min(1.0, (length - t) / 0.005);
    }
}

// Equal temperament around note 69 at 440 Hz. Twelve steps double the frequency, so 81 gives 880
// Hz.
double midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// bend is the share by which the pitch has moved at the middle of the call, before it returns to
// where it began. 620 Hz with 0.25 arches up to 775 Hz, and a negative value dips instead.
Samples meow(double pitch, double length, double bend) {
    // A vowel-like glide: a buzzy tone through a slowly opening "mouth".
    Samples s = silence(length + 0.05);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Stays at 1 after length, which leaves the extra 0.05 s of the buffer silent.
        const double u = std::min(1.0, t / length);
        // The last factor is a vibrato of one percent, six times a second.
        const double f = pitch * (1.0 + bend * std::sin(kPi * u)) * (1.0 + 0.01 * std::sin(2 * kPi * 6 * t));
        phase += 2 * kPi * f / kRate;
        // Weights the upper partials, from 0.3 at the ends to 1 in the middle, so the voice is
        // brightest halfway.
        const double open = 0.3 + 0.7 * std::sin(kPi * u);
        const double v = std::sin(phase) + open * 0.6 * std::sin(2 * phase) +
                         open * 0.35 * std::sin(3 * phase) + open * 0.15 * std::sin(5 * phase);
        // The sine of kPi is not exactly zero in floating point, so the tail is forced to zero.
        const double amp = std::sin(kPi * u) * (u < 1.0 ? 1.0 : 0.0);
        // The partials add up to at most 2.1, so a sample stays within 0.735.
        s[i] = v * 0.35 * amp;
    }
    return s;
}

// Rumbling noise and a 52 Hz hum, opened and closed 26 times a second, under a slow swell for the
// breath.
Samples purr(double length) {
    Samples s = silence(length);
    Noise n;
    double low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // So strong a low-pass leaves about a tenth of the noise level, which the factor 3.0 below
        // partly makes up for.
        low += (n.next() - low) * 0.02;
        const double throb = 0.5 + 0.5 * std::sin(2 * kPi * 26 * t);
        const double breath = 0.6 + 0.4 * std::sin(2 * kPi * 0.8 * t);
        // Ramps over 0.1 s at both ends, taking whichever limit is lowest: at 0.05 s the level is
        // half.
        const double fade = std::min({1.0, t / 0.1, (length - t) / 0.1});
        s[i] = (low * 3.0 + 0.3 * std::sin(2 * kPi * 52 * t)) * throb * breath * fade * 0.5;
    }
    return s;
}

Samples water(double length) {
    // Looping shower: filtered noise with bubbly ripples; the ends match so it loops.
    Samples s = silence(length);
    Noise n;
    double a = 0, b = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // a is smoothed noise and b a smoother copy of it. Their difference loses the deepest
        // part, which leaves a hiss without rumble.
        a += (n.next() - a) * 0.35;
        b += (a - b) * 0.5;
        const double ripple = 0.8 + 0.2 * std::sin(2 * kPi * 3 * t) * std::sin(2 * kPi * 0.5 * t);
        s[i] = (a - b) * 1.4 * ripple;
    }
    // 2205 samples. The buffer must be longer than this, because the subtraction from its unsigned
    // size below would wrap.
    const auto fade = static_cast<std::size_t>(0.05 * kRate);
    for (std::size_t i = 0; i < fade; ++i) {  // cross-fade the tail into the head
        const double w = static_cast<double>(i) / fade;
        s[i] = s[i] * w + s[s.size() - fade + i] * (1 - w);
    }
    // The first sample is now the one that followed the last sample kept here, so the jump back to
    // the start is seamless. Clips come out 0.05 s shorter than asked for: 2.05 s gives 2.0 s, in
    // which both ripple sines complete whole cycles.
    s.resize(s.size() - fade);
    return s;
}

// One melody entry lasts one beat, so 32 entries at 0.3 s make 9.6 s. A bass note covers two
// beats, and the bass line starts again when it runs out.
Samples music(const std::vector<int>& melody, const std::vector<int>& bass, double beat, int transpose) {
    const double length = beat * static_cast<double>(melody.size());
    Samples s = silence(length);
    for (std::size_t i = 0; i < melody.size(); ++i) {
        const double start = beat * static_cast<double>(i);
        // Zero or less is a rest. It is tested before transposing, so a shift in key does not turn
        // a rest into a note.
        if (melody[i] > 0)
            tone(s, start, beat * 0.95, midi(melody[i] + transpose), midi(melody[i] + transpose), 0.22, 0.01,
                 beat * 0.6, 0.4);
        if (i % 2 == 0 && !bass.empty()) {
            // With eight bass notes, beat 18 gives 9 % 8 and so plays the second one again. There
            // is no rest in the bass: a 0 would be played as a note.
            const int b = bass[(i / 2) % bass.size()] + transpose;
            // Slightly under two beats, so it ends before the next bass note and, with an even
            // number of beats, before the end of the clip.
            tone(s, start, beat * 1.9, midi(b), midi(b), 0.16, 0.02, beat * 1.2, 0.2);
        }
        if (i % 2 == 1) {  // soft off-beat shaker
            // The seed depends on the beat, so the shakes differ from each other but come out the
            // same in each run.
            Noise n{static_cast<std::uint32_t>(i * 7919 + 1)};
            noiseBurst(s, start, 0.06, 0.05, 0.02, 0.9, n);
        }
    }
    return s;
}

bool writeFlac(const std::string& path, const Samples& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // Only clips above 0.95 are scaled, so quieter ones keep their loudness relative to each
    // other. A peak of 1.9 is halved, and the largest sample becomes 31129, which fits 16 bits.
    const double scale = peak > 0.95 ? 0.95 / peak : 1.0;
    // libFLAC takes samples in 32-bit integers even when the stream has 16 bits.
    std::vector<FLAC__int32> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(s[i] * scale * 32767.0));
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    if (!encoder) return false;
    // The settings have to be made before the encoder is initialised. The chain stops at the first
    // one refused, and ok then skips the steps below.
    bool ok = FLAC__stream_encoder_set_channels(encoder, 1) &&
              FLAC__stream_encoder_set_bits_per_sample(encoder, 16) &&
              FLAC__stream_encoder_set_sample_rate(encoder, kRate) &&
              FLAC__stream_encoder_set_compression_level(encoder, 8) &&
              // Trying every predictor order takes a few percent more off. Orders stay within 12
              // (FLAC's streamable subset): longer predictors would shrink the music a tenth more
              // but decode it half again as slowly when a clip is first played.
              FLAC__stream_encoder_set_do_exhaustive_model_search(encoder, true) &&
              FLAC__stream_encoder_set_total_samples_estimate(encoder, pcm.size()) &&
              FLAC__stream_encoder_set_verify(encoder, true);  // the encoder decodes what it wrote
    ok = ok && FLAC__stream_encoder_init_file(encoder, path.c_str(), nullptr, nullptr) ==
                   FLAC__STREAM_ENCODER_INIT_STATUS_OK;
    ok = ok &&
         FLAC__stream_encoder_process_interleaved(encoder, pcm.data(), static_cast<unsigned>(pcm.size()));
    // finish stands first so that it runs after an earlier failure too. It writes out the last
    // frame, closes the file and reports a mismatch found by the verification.
    ok = FLAC__stream_encoder_finish(encoder) && ok;
    FLAC__stream_encoder_delete(encoder);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out);
    // Holds recipes, not samples, so the loop below has one rendered clip in memory at a time. The
    // order of the add calls is also the order in sounds.txt.
    std::vector<std::pair<std::string, std::function<Samples()>>> clips;
    auto add = [&](std::string name, std::function<Samples()> make) {
        clips.emplace_back(std::move(name), make);
    };

    add("click", [] {
        Samples s = silence(0.08);
        tone(s, 0, 0.08, 1800, 1200, 0.5, 0.001, 0.012);
        return s;
    });
    add("pop", [] {
        Samples s = silence(0.15);
        tone(s, 0, 0.15, 300, 900, 0.6, 0.002, 0.04);
        return s;
    });
    add("open", [] {
        Samples s = silence(0.25);
        tone(s, 0, 0.25, 500, 1100, 0.35, 0.01, 0.08, 0.3);
        return s;
    });
    add("close", [] {
        Samples s = silence(0.25);
        tone(s, 0, 0.25, 1000, 450, 0.35, 0.01, 0.08, 0.3);
        return s;
    });
    add("coin", [] {
        Samples s = silence(0.45);
        tone(s, 0, 0.1, midi(83), midi(83), 0.35, 0.002, 0.05, 0.2);
        // Five semitones higher, and it starts while the first note still sounds until 0.1 s.
        tone(s, 0.07, 0.38, midi(88), midi(88), 0.35, 0.002, 0.15, 0.2);
        return s;
    });
    add("coins", [] {
        Samples s = silence(0.8);
        // Steps of five semitones wrapped at the octave give 84, 89, 94, 87, 92, 85: a scatter in
        // which no note repeats.
        for (int i = 0; i < 6; ++i)
            tone(s, 0.09 * i, 0.3, midi(84 + (i * 5) % 12), midi(84 + (i * 5) % 12), 0.25, 0.002, 0.08, 0.2);
        return s;
    });
    add("chime", [] {
        Samples s = silence(1.2);
        // The notes start 0.08 s apart but last far longer, so they build up into a chord.
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i)
            tone(s, 0.08 * i, 1.0, midi(notes[i]), midi(notes[i]), 0.25, 0.005, 0.35, 0.1);
        return s;
    });
    add("fanfare", [] {
        Samples s = silence(1.6);
        const int notes[] = {67, 72, 76, 79, 84};
        for (int i = 0; i < 5; ++i)
            tone(s, 0.12 * i, 1.0, midi(notes[i]), midi(notes[i]), 0.25, 0.01, 0.3, 0.5);
        // Enters after the last of the five and ends exactly with the clip at 1.6 s.
        tone(s, 0.6, 1.0, midi(72), midi(72), 0.2, 0.02, 0.5, 0.5);
        return s;
    });
    add("task", [] {
        Samples s = silence(0.7);
        tone(s, 0, 0.3, midi(76), midi(76), 0.3, 0.005, 0.12, 0.3);
        tone(s, 0.12, 0.55, midi(81), midi(81), 0.3, 0.005, 0.2, 0.3);
        return s;
    });
    add("bubble", [] {
        Samples s = silence(0.2);
        tone(s, 0, 0.2, 400, 1400, 0.4, 0.003, 0.05);
        return s;
    });
    add("splash", [] {
        Samples s = silence(0.5);
        Noise n;
        noiseBurst(s, 0, 0.5, 0.6, 0.12, 0.4, n);
        tone(s, 0, 0.2, 700, 300, 0.2, 0.002, 0.05);
        return s;
    });
    add("door", [] {
        Samples s = silence(0.6);
        tone(s, 0, 0.45, 220, 180, 0.3, 0.02, 0.2, 0.8);
        Noise n;
        // Starts at 0.4 s, just before the tone ends at 0.45 s, so there is no gap between them.
        noiseBurst(s, 0.4, 0.15, 0.3, 0.03, 0.3, n);
        return s;
    });
    add("whoosh", [] {
        Samples s = silence(0.4);
        Noise n;
        noiseBurst(s, 0, 0.4, 0.5, 0.15, 0.08, n);
        return s;
    });
    add("bell", [] {
        Samples s = silence(1.5);
        // Each strike fills its 0.16 s step, so they follow without a pause until 1.28 s, and the
        // rest of the clip is silent.
        for (int k = 0; k < 8; ++k) tone(s, 0.16 * k, 0.16, 1400, 1400, 0.25, 0.002, 0.05, 0.6);
        return s;
    });
    add("camera", [] {
        Samples s = silence(0.3);
        Noise n;
        noiseBurst(s, 0, 0.06, 0.6, 0.01, 0.7, n);
        // Shares n with the first burst, so the second click has different noise.
        noiseBurst(s, 0.1, 0.08, 0.5, 0.015, 0.7, n);
        return s;
    });
    add("ball", [] {  // a soft rubber thump
        Samples s = silence(0.25);
        tone(s, 0, 0.25, 180, 90, 0.7, 0.002, 0.05, 0.3);
        return s;
    });
    add("clink", [] {  // a small piece of food in the bowl
        Samples s = silence(0.4);
        tone(s, 0, 0.4, 2400, 2380, 0.3, 0.001, 0.08, 0.5);
        tone(s, 0.06, 0.3, 3100, 3100, 0.15, 0.001, 0.05);
        return s;
    });
    add("clunk", [] {  // a bigger dish set down
        Samples s = silence(0.45);
        tone(s, 0, 0.45, 900, 850, 0.35, 0.001, 0.1, 0.6);
        Noise n;
        noiseBurst(s, 0, 0.05, 0.3, 0.01, 0.5, n);
        return s;
    });
    add("switch", [] {  // a light switch
        Samples s = silence(0.12);
        Noise n;
        noiseBurst(s, 0, 0.03, 0.6, 0.005, 0.8, n);
        tone(s, 0, 0.06, 2500, 2000, 0.3, 0.001, 0.01);
        return s;
    });
    add("machine", [] {  // a small kitchen machine whirring
        Samples s = silence(1.0);
        tone(s, 0, 1.0, 120, 160, 0.25, 0.05, 0.6, 1.0);
        Noise n;
        noiseBurst(s, 0, 1.0, 0.15, 0.6, 0.2, n);
        return s;
    });
    add("fridge", [] {  // the seal of a fridge door
        Samples s = silence(0.35);
        Noise n;
        noiseBurst(s, 0, 0.2, 0.4, 0.06, 0.15, n);
        tone(s, 0.15, 0.2, 140, 110, 0.4, 0.002, 0.04);
        return s;
    });
    add("tv", [] {  // a television switching on
        Samples s = silence(0.6);
        Noise n;
        noiseBurst(s, 0, 0.25, 0.3, 0.1, 0.9, n);
        tone(s, 0.2, 0.4, midi(76), midi(76), 0.2, 0.01, 0.15);
        tone(s, 0.3, 0.3, midi(81), midi(81), 0.2, 0.01, 0.12);
        return s;
    });
    add("sparkle", [] {  // a present opening
        Samples s = silence(0.9);
        // Steps of seven semitones wrapped at the octave: 88, 95, 90, 97, 92, 99, 94.
        for (int i = 0; i < 7; ++i)
            tone(s, 0.06 * i, 0.4, midi(88 + (i * 7) % 12), midi(88 + (i * 7) % 12), 0.18, 0.002, 0.1);
        return s;
    });
    add("magic", [] {  // the magic hat: a rising shimmer
        Samples s = silence(2.2);
        // Climbs by semitones from 72 to 87. The last note starts at 1.65 s and ends at 2.15 s,
        // inside the clip.
        for (int i = 0; i < 16; ++i)
            tone(s, 0.11 * i, 0.5, midi(72 + i), midi(72 + i), 0.15, 0.005, 0.15, 0.3);
        return s;
    });
    add("start", [] {  // pressing start: a bright little jingle
        Samples s = silence(1.0);
        const int notes[] = {72, 79, 84, 88};
        for (int i = 0; i < 4; ++i)
            tone(s, 0.09 * i, 0.6, midi(notes[i]), midi(notes[i]), 0.28, 0.003, 0.2, 0.3);
        return s;
    });
    // The space shooter's bank.
    add("laser", [] {
        Samples s = silence(0.25);
        tone(s, 0, 0.25, 1800, 300, 0.35, 0.001, 0.07, 0.4);
        return s;
    });
    add("gem", [] {
        Samples s = silence(0.5);
        tone(s, 0, 0.2, midi(88), midi(88), 0.3, 0.002, 0.08, 0.2);
        tone(s, 0.08, 0.4, midi(95), midi(95), 0.3, 0.002, 0.14, 0.2);
        return s;
    });
    add("boom", [] {
        Samples s = silence(0.9);
        Noise n;
        noiseBurst(s, 0, 0.9, 0.8, 0.25, 0.06, n);
        tone(s, 0, 0.5, 110, 40, 0.5, 0.002, 0.15);
        return s;
    });
    add("rocket", [] {
        Samples s = silence(1.5);
        Noise n;
        noiseBurst(s, 0, 1.5, 0.45, 1.0, 0.12, n);
        // The slow attack of 0.2 s lets the rising tone come up behind the noise, which is there
        // almost at once.
        tone(s, 0, 1.5, 200, 520, 0.2, 0.2, 1.0, 0.6);
        return s;
    });
    add("siren", [] {
        Samples s = silence(1.2);
        // Each sweep lasts 0.38 s of its 0.4 s step, so a gap of 0.02 s parts it from the next,
        // which starts again at 700 Hz.
        for (int k = 0; k < 3; ++k) tone(s, 0.4 * k, 0.38, 700, 1100, 0.3, 0.01, 0.3, 0.3);
        return s;
    });
    add("hurt", [] {
        Samples s = silence(0.35);
        tone(s, 0, 0.35, 300, 120, 0.45, 0.002, 0.1, 1.0);
        return s;
    });
    add("warning", [] {
        Samples s = silence(0.8);
        tone(s, 0, 0.3, midi(84), midi(84), 0.35, 0.002, 0.2, 0.8);
        tone(s, 0.4, 0.3, midi(84), midi(84), 0.35, 0.002, 0.2, 0.8);
        return s;
    });
    add("ready", [] {  // three beeps and a go
        Samples s = silence(2.6);
        for (int k = 0; k < 3; ++k) tone(s, 0.6 * k, 0.2, midi(72), midi(72), 0.3, 0.002, 0.12, 0.5);
        // One octave above the beeps and in step with them: they start at 0, 0.6 and 1.2 s, this
        // at 1.8 s.
        tone(s, 1.8, 0.6, midi(84), midi(84), 0.35, 0.002, 0.3, 0.5);
        return s;
    });
    add("buzz", [] {  // a swarm enemy closing in
        Samples s = silence(1.0);
        tone(s, 0, 1.0, 150, 170, 0.25, 0.05, 0.8, 1.0);
        return s;
    });
    // Asks for 0.05 s more than the clip keeps, as the cross-fade uses it up.
    add("water", [] { return water(2.05); });
    add("purr", [] { return purr(2.0); });
    add("meow_short", [] { return meow(620, 0.35, 0.25); });
    add("meow_long", [] { return meow(560, 0.8, 0.35); });
    add("meow_happy", [] { return meow(720, 0.45, 0.45); });
    // The negative bend lets the pitch sag to 408 Hz in the middle.
    add("meow_sad", [] { return meow(480, 0.7, -0.15); });
    add("meow_ask", [] { return meow(600, 0.5, 0.6); });
    add("mew_kitten", [] { return meow(900, 0.25, 0.3); });
    add("mew_tiny", [] { return meow(1050, 0.18, 0.2); });
    add("yawn", [] { return meow(380, 1.0, -0.3); });
    add("eat", [] {
        Samples s = silence(0.9);
        Noise n;
        for (int k = 0; k < 5; ++k) noiseBurst(s, 0.17 * k, 0.1, 0.35, 0.02, 0.5, n);
        return s;
    });
    add("music_house", [] {
        return music({72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 0,
                      72, 76, 79, 76, 77, 81, 84, 81, 79, 76, 74, 71, 72, 0,  67, 0},
                     {48, 53, 55, 48, 53, 55, 55, 48}, 0.3, 0);
    });
    add("music_start", [] {
        return music({76, 79, 84, 79, 81, 84, 88, 84, 83, 79, 76, 79, 77, 74, 72, 0,
                      76, 79, 84, 86, 88, 86, 84, 81, 79, 77, 76, 74, 72, 0,  72, 0},
                     {48, 52, 53, 55, 48, 52, 53, 43}, 0.26, 0);
    });
    add("music_play", [] {
        return music({79, 79, 81, 79, 84, 83, 0,  79, 79, 81, 79, 86, 84, 0,  79, 91,
                      88, 84, 83, 81, 89, 89, 88, 84, 86, 84, 0,  79, 81, 83, 84, 0},
                     {48, 55, 53, 55, 48, 57, 53, 55}, 0.2, 0);
    });

    // Written under a temporary name and renamed at the end, so a run that fails on a clip leaves
    // an earlier sounds.txt as it was.
    FILE* index = std::fopen((out + "/sounds.txt.part").c_str(), "w");
    if (!index) return 1;
    std::fprintf(index, "# generated by pawhouse_sound_gen: name seconds\n");
    for (auto& [name, make] : clips) {
        const Samples s = make();
        if (!writeFlac(out + "/" + name + ".flac", s)) {
            std::fprintf(stderr, "cannot write %s/%s.flac\n", out.c_str(), name.c_str());
            return 1;
        }
        // The length comes from the samples made, not from the length asked for, so the trimmed
        // water clip is listed correctly.
        std::fprintf(index, "%s %.3f\n", name.c_str(), static_cast<double>(s.size()) / kRate);
    }
    // Closing flushes the buffered lines, which must happen before the file gets its final name.
    std::fclose(index);
    // Clips of the former WAV format would otherwise linger in a build folder and be shipped.
    std::error_code ec;
    // With the error code, a file that cannot be removed does not end the run.
    for (const auto& entry : std::filesystem::directory_iterator(out, ec))
        if (entry.path().extension() == ".wav") std::filesystem::remove(entry.path(), ec);
    std::filesystem::rename(out + "/sounds.txt.part", out + "/sounds.txt");
    std::printf("synthesised %zu clips\n", clips.size());
    return 0;
}
