// A small synthesizer toolkit for making the app's sound effects and music: oscillators,
// envelopes, filters, a reverb and buffers that can wrap around so loops join seamlessly.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace snd {

// Every duration and frequency in the toolkit is converted with this rate, and writeWav puts it in
// the header, so buffers made at another rate would play at the wrong pitch and speed.
constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

// Rounds to the nearest sample, so 0.03 s gives 1323. Negative times give negative indices, which
// Stereo::add handles but addInto does not.
inline int samples(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }
// Equal temperament around A4: note 69 is 440 Hz, 81 is 880 Hz and 60 about 261.6 Hz. Fractional
// notes work too.
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Deterministic noise so the files come out the same on every run.
struct Rng {
    std::uint64_t s;
    // A xorshift state of zero would stay zero forever; the added constant keeps seed 0 usable.
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    // The top 53 bits divided by 2^53 fill a double's mantissa exactly, so the result can't round
    // up to 1.
    double uni() { return (next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double bi() { return uni() * 2 - 1; }                                 // [-1, 1)
    double range(double a, double b) { return a + (b - a) * uni(); }
};

// Turns a name into a seed: xor in a byte, then multiply, so the order of the letters matters.
// Renaming a sound therefore changes its noise.
inline std::uint64_t hashName(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

using Mono = std::vector<double>;

// Stereo buffer; with `wrap` set, writes past the end continue at the start (loops).
struct Stereo {
    std::vector<double> l, r;
    bool wrap = false;
    // `wrap` only changes how positions are treated, not the length. A wrapping buffer must have
    // at least one sample before anything is added, because positions are taken modulo its size.
    explicit Stereo(int n = 0, bool wrapAround = false) : l(n), r(n), wrap(wrapAround) {}
    int size() const { return static_cast<int>(l.size()); }
    // Mixes `m` on top of what is there. Equal-power panning over -1..1, scaled so the centre has
    // gain 1 on both sides; hard left gives about 1.41 on the left and 0 on the right.
    void add(const Mono& m, double atSeconds, double gain = 1, double pan = 0) {
        int at = samples(atSeconds);
        double gl = gain * std::cos((pan + 1) * PI / 4) * std::sqrt(2.0);
        double gr = gain * std::sin((pan + 1) * PI / 4) * std::sqrt(2.0);
        int n = size();
        for (int i = 0; i < static_cast<int>(m.size()); ++i) {
            int j = at + i;
            // The second modulo brings negative positions back into range: with n = 10, j = -3
            // becomes 7. Without `wrap`, samples outside the buffer are dropped and the buffer
            // doesn't grow.
            if (wrap) j = ((j % n) + n) % n;
            else if (j < 0 || j >= n) continue;
            l[j] += m[i] * gl;
            r[j] += m[i] * gr;
        }
    }
    // A sound moving across: pan goes from panFrom to panTo over its length.
    void addMoving(const Mono& m, double atSeconds, double gain, double panFrom, double panTo) {
        int at = samples(atSeconds), n = size();
        for (int i = 0; i < static_cast<int>(m.size()); ++i) {
            // The divisor is at least 1, so a one-sample sound simply stays at panFrom instead of
            // dividing by zero.
            double pan = panFrom + (panTo - panFrom) * i / std::max<size_t>(1, m.size() - 1);
            int j = at + i;
            if (wrap) j = ((j % n) + n) % n;
            else if (j < 0 || j >= n) continue;
            l[j] += m[i] * gain * std::cos((pan + 1) * PI / 4) * std::sqrt(2.0);
            r[j] += m[i] * gain * std::sin((pan + 1) * PI / 4) * std::sqrt(2.0);
        }
    }
};

inline Mono silence(double seconds) { return Mono(samples(seconds), 0.0); }

// Unlike Stereo::add, this grows `dst` to fit the sound. The start time must not be negative,
// since it is used directly as an index.
inline void addInto(Mono& dst, const Mono& src, double atSeconds, double gain = 1) {
    int at = samples(atSeconds);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

// --- oscillators -------------------------------------------------------------------------

enum class Wave { Sine, Triangle, Square, Saw };

inline double waveAt(Wave w, double phase) {  // phase in cycles
    // Taking the floor also folds negative phases into [0, 1): -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * PI * p);
        // Starts at -1, crosses 0 at p = 0.25, peaks at 1 at p = 0.5 and falls back.
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square: return p < 0.5 ? 1 : -1;
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

// A tone whose frequency glides from f0 to f1 (exponentially) over its length.
inline Mono glide(Wave w, double f0, double f1, double seconds, double phase0 = 0) {
    Mono m(samples(seconds));
    double phase = phase0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / std::max<size_t>(1, m.size() - 1);
        // Equal times give equal musical intervals: from 140 to 45 Hz the midpoint is about 79 Hz,
        // not 92.5. Both frequencies must be above zero.
        double f = f0 * std::pow(f1 / f0, t);
        m[i] = waveAt(w, phase);
        // The phase is accumulated rather than computed as f * t, so the waveform stays continuous
        // while the frequency changes.
        phase += f / RATE;
    }
    return m;
}

inline Mono tone(Wave w, double f, double seconds) { return glide(w, f, f, seconds); }

// A tone with vibrato: depth in semitones, rate in Hz.
inline Mono vibrato(Wave w, double f, double seconds, double depth, double rate) {
    Mono m(samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // Dividing by 12 turns semitones into octaves; a depth of 12 would swing a whole octave
        // each way.
        double fi = f * std::pow(2.0, depth * std::sin(2 * PI * rate * t) / 12);
        m[i] = waveAt(w, phase);
        phase += fi / RATE;
    }
    return m;
}

inline Mono whiteNoise(double seconds, Rng& rng) {
    Mono m(samples(seconds));
    for (auto& v : m) v = rng.bi();
    return m;
}

inline Mono brownNoise(double seconds, Rng& rng) {
    Mono m(samples(seconds));
    double y = 0;
    for (auto& v : m) {
        // A leaky sum of white noise. The factor 0.998 pulls the value back towards zero, so it
        // can't drift away; the factor 8 below makes up for the small steps, and the result may
        // exceed 1.
        y = (y + 0.02 * rng.bi()) * 0.998;
        v = y * 8;
    }
    return m;
}

// --- envelopes and shaping -----------------------------------------------------------------

// Attack, then exponential decay with time constant `decay` seconds.
inline void envPerc(Mono& m, double attack, double decay) {
    // At least one attack sample, which avoids dividing by zero and makes the first sample silent,
    // so there is no click at the start.
    int a = std::max(1, samples(attack));
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // After the attack the gain starts near 1 and reaches about 0.37 one `decay` later. It
        // isn't zero at the end of the buffer, which is why several instruments apply envAR
        // afterwards.
        double e = static_cast<int>(i) < a ? static_cast<double>(i) / a : std::exp(-(t - attack) / decay);
        m[i] *= e;
    }
}

// Linear attack, hold, linear release over the whole length.
inline void envAR(Mono& m, double attack, double release) {
    int a = std::max(1, samples(attack)), r = std::max(1, samples(release)), n = static_cast<int>(m.size());
    for (int i = 0; i < n; ++i) {
        double e = 1;
        if (i < a) e = static_cast<double>(i) / a;
        // Taking the smaller of both ramps lets attack and release overlap in a very short sound
        // without a jump. The last sample keeps a gain of 1/r, not quite zero.
        if (i > n - r) e = std::min(e, static_cast<double>(n - i) / r);
        m[i] *= e;
    }
}

// Smooth bell-shaped swell over the whole length (peak at `peakAt` 0..1).
inline void envSwell(Mono& m, double peakAt = 0.5) {
    size_t n = m.size();
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / std::max<size_t>(1, n - 1);
        // Rescales both sides of the peak to 0..1 so the cosine below rises and falls smoothly to
        // zero at both ends. peakAt must stay below 1, or the last sample would be 0/0.
        double x = t < peakAt ? t / peakAt : (1 - t) / (1 - peakAt);
        m[i] *= 0.5 - 0.5 * std::cos(PI * std::clamp(x, 0.0, 1.0));
    }
}

inline void gain(Mono& m, double g) {
    for (auto& v : m) v *= g;
}

inline void tremolo(Mono& m, double rate, double depth, double phase0 = 0) {
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The gain moves between 1 and 1 - depth: a depth of 0.3 dips to 0.7 and never boosts.
        m[i] *= 1 - depth * (0.5 + 0.5 * std::sin(2 * PI * (rate * t + phase0)));
    }
}

// The result is as long as the longest part; shorter ones count as silence after their end. The
// parts are only borrowed for the call.
inline Mono mix(std::initializer_list<std::pair<const Mono*, double>> parts) {
    size_t n = 0;
    for (auto& p : parts) n = std::max(n, p.first->size());
    Mono m(n, 0.0);
    for (auto& p : parts)
        for (size_t i = 0; i < p.first->size(); ++i) m[i] += (*p.first)[i] * p.second;
    return m;
}

// --- filters -------------------------------------------------------------------------------

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad make(const char* type, double f, double q) {
        Biquad b;
        // The clamp holds the frequency between 10 Hz and 19845 Hz, below half the sample rate,
        // where the formulas would break down. q must be above zero.
        double w = 2 * PI * std::clamp(f, 10.0, RATE * 0.45) / RATE, c = std::cos(w), s = std::sin(w), al = s / (2 * q);
        double a0;
        std::string t(type);
        // Any type other than "lp" and "hp" falls through to the band pass, a misspelt one
        // included.
        if (t == "lp") {
            b.b0 = (1 - c) / 2; b.b1 = 1 - c; b.b2 = (1 - c) / 2; a0 = 1 + al; b.a1 = -2 * c; b.a2 = 1 - al;
        } else if (t == "hp") {
            b.b0 = (1 + c) / 2; b.b1 = -(1 + c); b.b2 = (1 + c) / 2; a0 = 1 + al; b.a1 = -2 * c; b.a2 = 1 - al;
        } else {  // band pass, peak gain 1
            b.b0 = al; b.b1 = 0; b.b2 = -al; a0 = 1 + al; b.a1 = -2 * c; b.a2 = 1 - al;
        }
        // run() assumes a leading feedback coefficient of 1, so everything is divided by a0 here.
        b.b0 /= a0; b.b1 /= a0; b.b2 /= a0; b.a1 /= a0; b.a2 /= a0;
        return b;
    }
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value has to be shifted before the newer one is overwritten, or both history
        // slots would hold the same sample.
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

// Works in place from a silent history. The default q of 0.707 gives low and high pass a flat
// response without a resonant bump.
inline void filter(Mono& m, const char* type, double f, double q = 0.707) {
    Biquad b = Biquad::make(type, f, q);
    for (auto& v : m) v = b.run(v);
}

// A filter whose centre moves from f0 to f1 (exponentially) over the length.
inline void sweep(Mono& m, const char* type, double f0, double f1, double q = 0.707) {
    Biquad b;
    for (size_t i = 0; i < m.size(); ++i) {
        // New coefficients every 32 samples, about 0.7 ms, save the trigonometry per sample.
        // Sample 0 is included, so the default pass-through filter never runs.
        if (i % 32 == 0) {
            double t = static_cast<double>(i) / std::max<size_t>(1, m.size() - 1);
            Biquad nb = Biquad::make(type, f0 * std::pow(f1 / f0, t), q);
            // The history holds plain past inputs and outputs, so it stays valid under new
            // coefficients. Starting from zeros instead would click at each update.
            nb.x1 = b.x1; nb.x2 = b.x2; nb.y1 = b.y1; nb.y2 = b.y2;
            b = nb;
        }
        m[i] = b.run(m[i]);
    }
}

// --- instruments ---------------------------------------------------------------------------

// Struck metal: inharmonic partials, each ringing down at its own rate.
inline Mono bell(double f, double seconds, double brightness = 1) {
    static const double ratio[] = {0.56, 0.92, 1.19, 1.71, 2.0, 2.74, 3.0, 3.76, 4.07};
    static const double amp[] = {1.0, 0.67, 1.0, 1.8, 2.67, 1.67, 1.46, 1.33, 1.33};
    static const double dur[] = {1.0, 0.9, 0.65, 0.55, 0.325, 0.35, 0.25, 0.2, 0.15};
    Mono m(samples(seconds), 0.0);
    for (int k = 0; k < 9; ++k) {
        // Brightness scales only the partials from ratio 2.0 upwards; the lower four set the body
        // of the sound.
        double a = amp[k] * (k > 3 ? brightness : 1);
        // Decay follows the length: the slowest partial has fallen to e^-3, about 5 %, at the end,
        // and the others are quieter still.
        double tau = dur[k] * seconds / 3;
        for (size_t i = 0; i < m.size(); ++i) {
            double t = static_cast<double>(i) / RATE;
            // Adding k radians staggers the partials' starting phases, so their peaks don't line
            // up.
            m[i] += a * std::exp(-t / tau) * std::sin(2 * PI * f * ratio[k] * t + k);
        }
    }
    envAR(m, 0.001, 0.05);
    // The amplitudes add up to 12.93, so 0.08 holds the sum near 1 at brightness 1.
    gain(m, 0.08);
    return m;
}

// Wooden bar: fundamental with a fourth-octave overtone that dies fast.
inline Mono marimba(double f, double seconds = 0.8) {
    Mono m(samples(seconds));
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        m[i] = std::exp(-t / 0.25) * std::sin(2 * PI * f * t) + 0.35 * std::exp(-t / 0.04) * std::sin(2 * PI * f * 3.93 * t) +
               0.1 * std::exp(-t / 0.015) * std::sin(2 * PI * f * 9.2 * t);
    }
    envAR(m, 0.002, 0.05);
    return m;
}

// Glockenspiel and music box: bright, long ringing.
inline Mono glock(double f, double seconds = 1.5, double decay = 0.45) {
    Mono m(samples(seconds));
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The overtones fade three and six times faster than the fundamental, leaving a nearly
        // pure tone after the bright strike.
        m[i] = std::exp(-t / decay) * std::sin(2 * PI * f * t) + 0.25 * std::exp(-t / (decay / 3)) * std::sin(2 * PI * f * 2.76 * t) +
               0.12 * std::exp(-t / (decay / 6)) * std::sin(2 * PI * f * 5.4 * t);
    }
    envAR(m, 0.001, 0.05);
    return m;
}

// Plucked string (Karplus-Strong).
inline Mono pluck(double f, double seconds, Rng& rng, double damping = 0.996) {
    // The ring's length sets the pitch and must be whole: 440 Hz gives 100 samples. The rounding
    // error grows with the pitch. Two is the minimum, so a sample always has a different
    // neighbour.
    int period = std::max(2, static_cast<int>(std::lround(RATE / f)));
    std::vector<double> ring(period);
    for (auto& v : ring) v = rng.bi();
    Mono m(samples(seconds));
    int idx = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        int nxt = (idx + 1) % period;
        double v = ring[idx];
        // Averaging neighbours is a mild low pass applied on each trip round the ring, so high
        // harmonics die first; `damping` below 1 makes the whole note fade.
        ring[idx] = damping * 0.5 * (ring[idx] + ring[nxt]);
        m[i] = v;
        idx = nxt;
    }
    envAR(m, 0.001, 0.05);
    return m;
}

// A soft piano-like tone: decaying harmonics.
inline Mono keys(double f, double seconds) {
    Mono m(samples(seconds));
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / RATE, v = 0;
        // Higher harmonics start weaker and decay faster: the first falls at a rate of 2.1 per
        // second, the sixth at 6.6.
        for (int h = 1; h <= 6; ++h) v += std::exp(-t * (1.2 + h * 0.9)) / std::pow(h, 1.6) * std::sin(2 * PI * f * h * t);
        m[i] = v;
    }
    envAR(m, 0.004, 0.08);
    return m;
}

// Round bass: sine with a little triangle, short decay.
inline Mono bass(double f, double seconds) {
    Mono a = tone(Wave::Sine, f, seconds), b = tone(Wave::Triangle, f, seconds);
    Mono m = mix({{&a, 0.8}, {&b, 0.3}});
    envPerc(m, 0.005, seconds * 0.6);
    // envPerc leaves about 0.19 at the end, so this release is needed to avoid a click.
    envAR(m, 0.005, 0.04);
    return m;
}

// A square lead, softened.
inline Mono lead(double f, double seconds) {
    Mono m = vibrato(Wave::Square, f, seconds, 0.08, 5.5);
    // Keeps roughly the first five harmonics, capped at 5000 Hz for notes above 1000 Hz.
    filter(m, "lp", std::min(5000.0, f * 5));
    envPerc(m, 0.01, seconds * 0.8);
    envAR(m, 0.01, 0.05);
    gain(m, 0.5);
    return m;
}

// Warm pad chord tone.
inline Mono pad(double f, double seconds) {
    // The 0.4 % detuning makes the two saws beat slowly, about once a second at middle C.
    Mono a = tone(Wave::Saw, f, seconds), b = tone(Wave::Saw, f * 1.004, seconds);
    Mono m = mix({{&a, 0.5}, {&b, 0.5}});
    filter(m, "lp", 1200);
    envAR(m, seconds * 0.3, seconds * 0.4);
    return m;
}

inline Mono kick() {
    Mono m = glide(Wave::Sine, 140, 45, 0.18);
    envPerc(m, 0.002, 0.07);
    return m;
}

inline Mono snare(Rng& rng) {
    Mono n = whiteNoise(0.18, rng);
    filter(n, "bp", 1800, 0.8);
    Mono body = glide(Wave::Sine, 240, 180, 0.18);
    Mono m = mix({{&n, 1.2}, {&body, 0.4}});
    envPerc(m, 0.001, 0.05);
    return m;
}

inline Mono hat(Rng& rng, double decay = 0.02) {
    Mono n = whiteNoise(0.08, rng);
    filter(n, "hp", 7000);
    envPerc(n, 0.0005, decay);
    return n;
}

inline Mono shaker(Rng& rng) {
    Mono n = whiteNoise(0.09, rng);
    filter(n, "bp", 5000, 1.2);
    envSwell(n, 0.3);
    return n;
}

// --- space ---------------------------------------------------------------------------------

// A small room/hall reverb (Schroeder). With `loop` set, the tail of the end rings into the
// start, so a loop keeps its reverb across the seam.
inline void reverb(Stereo& s, double wet, double size = 1.0) {
    static const int combLen[] = {1116, 1188, 1277, 1356};
    static const int apLen[] = {556, 441};
    for (int ch = 0; ch < 2; ++ch) {
        auto& x = ch == 0 ? s.l : s.r;
        int n = static_cast<int>(x.size());
        if (n == 0) continue;
        std::vector<std::vector<double>> comb(4), ap(2);
        std::vector<int> ci(4, 0), ai(2, 0);
        // The right channel's lines are slightly longer, so the two tails differ and sound wide.
        // `size` stretches the combs and must leave them at least one sample.
        for (int k = 0; k < 4; ++k) comb[k].assign(static_cast<int>(combLen[k] * size) + ch * 23, 0.0);
        for (int k = 0; k < 2; ++k) ap[k].assign(apLen[k] + ch * 11, 0.0);
        std::vector<double> out(n, 0.0);
        // A loop runs twice: the first pass only fills the delay lines with the end of the loop,
        // and the second, which is kept, starts with that tail ringing.
        int passes = s.wrap ? 2 : 1;
        std::vector<double> in = x;
        // A one-shot gets silence appended so the tail has time to ring out.
        if (!s.wrap) in.resize(n + samples(1.5 * size), 0.0);
        int total = static_cast<int>(in.size());
        std::vector<double> wetOut(total, 0.0);
        for (int pass = 0; pass < passes; ++pass) {
            for (int i = 0; i < total; ++i) {
                double v = in[i] * 0.015, acc = 0;
                for (int k = 0; k < 4; ++k) {
                    double y = comb[k][ci[k]];
                    // The old value is read before it is replaced, which makes the echo one line
                    // length late (1116 samples is about 25 ms). Feedback must stay below 1 for
                    // the tail to die.
                    comb[k][ci[k]] = v + y * 0.84;
                    ci[k] = (ci[k] + 1) % comb[k].size();
                    acc += y;
                }
                for (int k = 0; k < 2; ++k) {
                    double b = ap[k][ai[k]];
                    double y = -acc + b;
                    ap[k][ai[k]] = acc + b * 0.5;
                    ai[k] = (ai[k] + 1) % ap[k].size();
                    acc = y;
                }
                if (pass == passes - 1) wetOut[i] = acc;
            }
        }
        if (!s.wrap) {
            x.resize(total, 0.0);
            (ch == 0 ? s.r : s.l).resize(total, 0.0);
        }
        for (int i = 0; i < total; ++i) x[i] = x[i] + wet * wetOut[i] * 4;
    }
}

// --- output --------------------------------------------------------------------------------

inline double peakOf(const Stereo& s) {
    double p = 0;
    for (int i = 0; i < s.size(); ++i) p = std::max({p, std::fabs(s.l[i]), std::fabs(s.r[i])});
    return p;
}

inline void normalize(Stereo& s, double peak) {
    double p = peakOf(s);
    // Silence is left alone; dividing by its peak would fill the buffer with NaN.
    if (p <= 0) return;
    for (int i = 0; i < s.size(); ++i) {
        s.l[i] *= peak / p;
        s.r[i] *= peak / p;
    }
}

// Loudness as the mixer plays a file: the highest mean square over any 400 ms (a mono file's one channel
// sounds on both), shorter sounds padded with silence, in dB of full scale.
inline double momentaryLoudnessDb(const Stereo& s, int channels) {
    const int window = samples(0.4), n = s.size();
    std::vector<double> power(n);
    for (int i = 0; i < n; ++i)
        power[i] = channels == 1 ? std::pow(0.5 * (s.l[i] + s.r[i]), 2) : 0.5 * (s.l[i] * s.l[i] + s.r[i] * s.r[i]);
    double sum = 0, best = 0;
    for (int i = 0; i < n; ++i) {
        sum += power[i];
        // Keeps a running sum over the last 17640 samples, so the cost doesn't depend on the
        // window's length.
        if (i >= window) sum -= power[i - window];
        best = std::max(best, sum);
    }
    // Dividing by the full window is what pads short sounds: a 0.2 s full-scale sine has half the
    // energy and reads about -6 dB. The floor makes silence -120 dB instead of minus infinity.
    return 10 * std::log10(std::max(best / window, 1e-12));
}

// Scales to the given peak, or lower where that would make the sound louder than `maxLoudnessDb`.
inline void master(Stereo& s, int channels, double peak, double maxLoudnessDb) {
    normalize(s, peak);
    double over = momentaryLoudnessDb(s, channels) - maxLoudnessDb;
    if (over <= 0) return;
    // Being 6 dB over gives a factor of about 0.5. Dividing by 20 converts decibels to amplitude.
    double g = std::pow(10.0, -over / 20);
    for (int i = 0; i < s.size(); ++i) {
        s.l[i] *= g;
        s.r[i] *= g;
    }
}

// Gentle saturation that makes quiet material louder without hard clipping.
inline void saturate(Stereo& s, double drive) {
    for (int i = 0; i < s.size(); ++i) {
        // Dividing by tanh(drive) maps 1 to 1. With drive 1.8, 0.5 rises to about 0.76. The drive
        // must not be zero.
        s.l[i] = std::tanh(s.l[i] * drive) / std::tanh(drive);
        s.r[i] = std::tanh(s.r[i] * drive) / std::tanh(drive);
    }
}

// Trims trailing near-silence of a one-shot (keeps 30 ms after the last audible sample).
inline void trimTail(Stereo& s) {
    int last = 0;
    for (int i = 0; i < s.size(); ++i)
        if (std::fabs(s.l[i]) > 1e-3 || std::fabs(s.r[i]) > 1e-3) last = i;
    // A silent buffer leaves `last` at 0 and still keeps up to 30 ms.
    int keep = std::min(s.size(), last + samples(0.03));
    s.l.resize(keep);
    s.r.resize(keep);
    // The 20 ms fade lies inside the 30 ms kept, so it doesn't touch audible samples unless the
    // buffer ended earlier. The final sample becomes exactly zero.
    int fade = std::min(keep, samples(0.02));
    for (int i = 0; i < fade; ++i) {
        double g = static_cast<double>(i) / fade;
        s.l[keep - 1 - i] *= g;
        s.r[keep - 1 - i] *= g;
    }
}

// Writes 16-bit PCM with a 44-byte header. `channels` must be 1 or 2; mono is the average of both
// sides. Numbers are written in the machine's byte order, which must be little-endian as WAV
// requires.
inline bool writeWav(const std::string& path, const Stereo& s, int channels) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::uint32_t n = static_cast<std::uint32_t>(s.size()), dataBytes = n * channels * 2;
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // The size field counts everything after its own eight bytes: 44 - 8 = 36, plus the samples.
    std::fwrite("RIFF", 1, 4, f); u32(36 + dataBytes); std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16); u16(1); u16(static_cast<std::uint16_t>(channels)); u32(RATE); u32(RATE * channels * 2);
    u16(static_cast<std::uint16_t>(channels * 2)); u16(16);
    std::fwrite("data", 1, 4, f); u32(dataBytes);
    for (std::uint32_t i = 0; i < n; ++i) {
        double v[2] = {s.l[i], s.r[i]};
        if (channels == 1) v[0] = 0.5 * (s.l[i] + s.r[i]);
        for (int c = 0; c < channels; ++c) {
            // Clamping comes first because anything beyond full scale would not fit in 16 bits.
            auto q = static_cast<std::int16_t>(std::lround(std::clamp(v[c], -1.0, 1.0) * 32767));
            std::fwrite(&q, 2, 1, f);
        }
    }
    return std::fclose(f) == 0;
}

}  // namespace snd
