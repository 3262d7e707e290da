/*
 * Synthesises the background tune from note tables into one loop of 16-bit samples. render_tune
 * sums arpeggio, bass and melody into one floating-point buffer through add_note, mixes the echoes
 * into a second buffer, and then scales that to a fixed peak. Scaling comes last because the
 * loudest point is unknown until every note and echo is in.
 */
#include "tune.h"

#include <cstddef>

#include "det_math.h"

namespace {

// One voice: three harmonics that fade separately under a common attack and release. As the
// finished mix is scaled to a fixed peak, gain sets the balance between voices rather than the
// final loudness.
struct instrument {
    double partial_level[3];    // fundamental, 2nd and 3rd harmonic
    double partial_decay_s[3];  // time for each to fall by 1/e; 0 = no decay
    double attack_s;
    double release_s;  // fade after the held part
    double vibrato_hz;
    double vibrato_depth;  // share of the frequency
    double gain;
};

constexpr instrument bell{{1.0, 0.35, 0.12}, {0.45, 0.20, 0.10}, 0.004, 0.05, 0.0, 0.0, 0.15};
constexpr instrument bass{{1.0, 0.25, 0.06}, {0.90, 0.50, 0.30}, 0.012, 0.06, 0.0, 0.0, 0.30};
constexpr instrument flute{{1.0, 0.16, 0.05}, {2.50, 1.50, 1.00}, 0.030, 0.08, 5.0, 0.0035, 0.20};

struct note {
    int bar;
    int eighth;  // start within the bar
    int length;  // in eighths
    int midi;    // 60 = middle C
};

// Three chord tones per bar, low to high.
constexpr int chords[tune_bars][3] = {
    {60, 64, 67},  // C
    {57, 60, 64},  // Am
    {57, 60, 65},  // F
    {55, 59, 62},  // G
    {60, 64, 67},  // C
    {55, 59, 64},  // Em
    {57, 60, 65},  // F
    {55, 59, 62},  // G, leading back to the start
};

// Kept apart from the chords because their lowest tone is not always the root: bar 2 is an F chord
// with A (57) at the bottom, while its bass note is F (41).
constexpr int bass_roots[tune_bars] = {48, 45, 41, 43, 48, 40, 41, 43};

// The lengths in each bar add up to eight eighths, so there are no rests and neighbouring notes
// overlap only by the release.
constexpr note melody[] = {
    {0, 0, 3, 76}, {0, 3, 1, 74}, {0, 4, 2, 72}, {0, 6, 2, 76}, {1, 0, 4, 81}, {1, 4, 2, 79},
    {1, 6, 2, 76}, {2, 0, 3, 77}, {2, 3, 1, 76}, {2, 4, 2, 74}, {2, 6, 2, 72}, {3, 0, 6, 74},
    {3, 6, 2, 71}, {4, 0, 3, 76}, {4, 3, 1, 74}, {4, 4, 2, 72}, {4, 6, 2, 79}, {5, 0, 4, 79},
    {5, 4, 2, 76}, {5, 6, 2, 71}, {6, 0, 3, 81}, {6, 3, 1, 79}, {6, 4, 2, 77}, {6, 6, 2, 81},
    {7, 0, 4, 79}, {7, 4, 2, 74}, {7, 6, 2, 71},
};

double midi_frequency(int midi) {
    // MIDI note 69 is the A at 440 Hz, the reference the semitones are counted from.
    return 440.0 * semitone_ratio(midi - 69);
}

// First sample of an eighth, counted from the start of the loop: bar 1, eighth 4 is (8 + 4) * 5500
// = 66000.
long eighth_start(int bar, int eighth) {
    return static_cast<long>(bar * tune_eighths_per_bar + eighth) * tune_eighth_samples;
}

// Adds one note into the loop, wrapping past its end back to the start.
void add_note(std::vector<double> &loop, long start, long held, int midi, const instrument &sound) {
    const double rate = tune_sample_rate;
    const long attack = static_cast<long>(sound.attack_s * rate);
    const long release = static_cast<long>(sound.release_s * rate);
    // Phase advance per sample, in radians.
    const double step = 2.0 * pi * midi_frequency(midi) / rate;
    const double vibrato_step = 2.0 * pi * sound.vibrato_hz / rate;

    double level[3], fall[3];
    for (int k = 0; k < 3; ++k) {
        level[k] = sound.partial_level[k];
        // Multiplying by this once per sample approximates an exponential fall: the bell's
        // fundamental, at 0.45 s, is down to about 1/e after some 9900 samples. The decay time
        // must be longer than one sample, or the factor would drop to zero or below.
        fall[k] =
            sound.partial_decay_s[k] > 0 ? 1.0 - 1.0 / (sound.partial_decay_s[k] * rate) : 1.0;
    }

    double phase = 0.0, vibrato_phase = 0.0;
    // The release is added after the held part, so a note sounds longer than its written length.
    const long total = held + release;
    for (long i = 0; i < total; ++i) {
        double envelope = 1.0;
        if (i < attack) envelope = static_cast<double>(i) / attack;
        // Multiplied in, not assigned, so a note released during its attack fades from the level
        // it had reached.
        if (i >= held) envelope *= 1.0 - static_cast<double>(i - held) / release;

        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            v += level[k] * det_sin((k + 1) * phase);
            level[k] *= fall[k];
        }
        // A note starting near the end continues at the start of the loop, adding to what is
        // already there.
        const std::size_t at = static_cast<std::size_t>((start + i) % tune_length_samples);
        loop[at] += v * envelope * sound.gain;

        // Vibrato sets in gently after the attack.
        const double vibrato_share = i < 4 * attack ? static_cast<double>(i) / (4 * attack) : 1.0;
        phase += step * (1.0 + sound.vibrato_depth * vibrato_share * det_sin(vibrato_phase));
        vibrato_phase += vibrato_step;
        // Taking off a whole turn keeps the sine arguments small without a click: the harmonics
        // use whole multiples of the phase, so they shift by whole turns too.
        if (phase > 2.0 * pi) phase -= 2.0 * pi;
        if (vibrato_phase > 2.0 * pi) vibrato_phase -= 2.0 * pi;
    }
}

}  // namespace

std::vector<std::int16_t> render_tune() {
    std::vector<double> dry(tune_length_samples, 0.0);
    // 24255 samples, more than four eighths (22000), so the bell notes ring into one another.
    const long bell_ring = static_cast<long>(1.1 * tune_sample_rate);

    // Up and down over the chord: 1 3 5 1' 3' 1' 5 3.
    constexpr int arpeggio[tune_eighths_per_bar] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int bar = 0; bar < tune_bars; ++bar) {
        const int tones[5] = {chords[bar][0], chords[bar][1], chords[bar][2], chords[bar][0] + 12,
                              chords[bar][1] + 12};
        for (int e = 0; e < tune_eighths_per_bar; ++e)
            add_note(dry, eighth_start(bar, e), bell_ring, tones[arpeggio[e]], bell);
        // Root on the first beat, fifth on the third.
        add_note(dry, eighth_start(bar, 0), 4L * tune_eighth_samples, bass_roots[bar], bass);
        add_note(dry, eighth_start(bar, 4), 4L * tune_eighth_samples, bass_roots[bar] + 7, bass);
    }
    for (const note &n : melody)
        add_note(dry, eighth_start(n.bar, n.eighth),
                 static_cast<long>(n.length) * tune_eighth_samples, n.midi, flute);

    // Echo three and six eighths later, folded round the loop like the notes.
    std::vector<double> wet(tune_length_samples, 0.0);
    // The echo reads from dry and writes to wet; done in place, later samples would pick up echoes
    // of echoes.
    const long delay = 3L * tune_eighth_samples;
    for (long i = 0; i < tune_length_samples; ++i) {
        // The loop length is added first because % keeps the sign of a negative number. Sample 0
        // reads from (0 - 16500 + 352000) % 352000 = 335500, near the end of the loop.
        const long once = (i - delay + tune_length_samples) % tune_length_samples;
        const long twice = (i - 2 * delay + 2L * tune_length_samples) % tune_length_samples;
        wet[static_cast<std::size_t>(i)] = dry[static_cast<std::size_t>(i)] +
                                           0.26 * dry[static_cast<std::size_t>(once)] +
                                           0.08 * dry[static_cast<std::size_t>(twice)];
    }

    double peak = 0.0;
    for (const double v : wet) {
        const double magnitude = v < 0 ? -v : v;
        if (magnitude > peak) peak = magnitude;
    }
    constexpr double target_peak = 0.72;
    // The loudest sample lands at about 23592, inside the 16-bit range, so the conversion below
    // needs no clamping. A silent mix gets scale 0 instead of a division by zero.
    const double scale = peak > 0 ? target_peak * 32767.0 / peak : 0.0;

    std::vector<std::int16_t> samples(tune_length_samples);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double v = wet[i] * scale;
        // The cast cuts towards zero, so negative values are rounded as positives and negated,
        // which keeps both halves of the wave symmetric: 2.5 becomes 3 and -2.5 becomes -3.
        samples[i] = static_cast<std::int16_t>(v >= 0 ? static_cast<long>(v + 0.5)
                                                      : -static_cast<long>(-v + 0.5));
    }
    return samples;
}
