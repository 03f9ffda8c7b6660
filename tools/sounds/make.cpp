// Writes every sound effect, ambience and music track of the app as a WAV file, plus a list
// (file name, channels, kind) that tools/make-sounds encodes to MP3. Everything is synthesized
// here; nothing is recorded.
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "dsp.h"

using namespace snd;

namespace {

// ---- building blocks for effects ----------------------------------------------------------

Mono whoosh(double seconds, double f0, double f1, Rng& rng, double q = 1.2) {
    // The centre of the noise band glides from f0 to f1, so f0 below f1 sounds like rising air and
    // the reverse like falling. The swell peaks at 60 % of the length, and the gain makes up for
    // what the narrow band removes.
    Mono n = whiteNoise(seconds, rng);
    sweep(n, "bp", f0, f1, q);
    envSwell(n, 0.6);
    gain(n, 2.5);
    return n;
}

Mono bloop(double f0, double f1, double seconds) {
    // The quiet second tone stays exactly an octave above the first through the whole glide, so
    // they are heard as one sound.
    Mono a = glide(Wave::Sine, f0, f1, seconds), b = glide(Wave::Sine, f0 * 2, f1 * 2, seconds);
    Mono m = mix({{&a, 1}, {&b, 0.15}});
    envPerc(m, 0.004, seconds * 0.35);
    // The decay alone would leave a few per cent at the end; the 30 ms release takes that away.
    envAR(m, 0.004, 0.03);
    return m;
}

Mono click(double f, Rng& rng, double seconds = 0.03) {
    Mono n = whiteNoise(seconds, rng);
    // A band of noise gives the contact and a sine half as high again gives a hint of pitch. The
    // decay is a sixth of the length, 5 ms for the default 30 ms.
    filter(n, "bp", f, 3);
    Mono t = tone(Wave::Sine, f * 1.5, seconds);
    Mono m = mix({{&n, 2.5}, {&t, 0.5}});
    envPerc(m, 0.0005, seconds / 6);
    return m;
}

Mono footstep(Rng& rng, double pitch) {
    Mono n = whiteNoise(0.12, rng);
    // `pitch` scales both the noise cutoff and the thud, so a second foot can sound different
    // without another recipe.
    filter(n, "lp", 700 * pitch);
    Mono thud = glide(Wave::Sine, 110 * pitch, 60 * pitch, 0.12);
    Mono m = mix({{&n, 1.5}, {&thud, 0.8}});
    envPerc(m, 0.003, 0.03);
    return m;
}

// A run of notes on an instrument, `step` seconds apart.
Mono arpeggio(const std::vector<double>& notes, double step, const std::function<Mono(double)>& inst) {
    Mono m;
    for (size_t i = 0; i < notes.size(); ++i) addInto(m, inst(midiHz(notes[i])), i * step);
    return m;
}

Mono sparkle(double seconds, Rng& rng, int count, double lowNote, double highNote) {
    Mono m = silence(seconds);
    for (int i = 0; i < count; ++i) {
        // Notes start in the first 80 % but each rings for 0.5 s, so addInto may make the result
        // longer than `seconds`.
        double at = rng.range(0, seconds * 0.8);
        addInto(m, glock(midiHz(std::round(rng.range(lowNote, highNote))), 0.5, 0.12), at, rng.range(0.15, 0.35));
    }
    return m;
}

// Squeaky rubbing: a narrow resonance on noise, its pitch wobbling with the stroke.
Mono squeak(double seconds, double f, double wobble, double rate, Rng& rng, double q = 25) {
    Mono n = whiteNoise(seconds, rng);
    Biquad b;
    for (size_t i = 0; i < n.size(); ++i) {
        if (i % 16 == 0) {
            double t = static_cast<double>(i) / RATE;
            // The second, faster wobble isn't a whole multiple of the first, which keeps the
            // movement from sounding mechanical. Together they move the centre by at most 1.3
            // times `wobble`.
            double fi = f * (1 + wobble * std::sin(2 * PI * rate * t) + 0.3 * wobble * std::sin(2 * PI * rate * 2.3 * t));
            Biquad nb = Biquad::make("bp", fi, q);
            // The history is carried over as in sweep(), so that a coefficient change every 16
            // samples doesn't click.
            nb.x1 = b.x1; nb.x2 = b.x2; nb.y1 = b.y1; nb.y2 = b.y2;
            b = nb;
        }
        n[i] = b.run(n[i]);
    }
    // vibrato() takes semitones, so a wobble of 0.12 becomes 1.44 semitones, and the whistle moves
    // at the same rate as the noise band.
    Mono whistle = vibrato(Wave::Sine, f, seconds, wobble * 12, rate);
    // With a q of 25 little of the noise gets through, hence the large factor.
    Mono m = mix({{&n, 6}, {&whistle, 0.25}});
    envSwell(m, 0.35);
    return m;
}

// Rubbing: noise in a band, pumping with the back-and-forth of the hand.
Mono rub(double seconds, double centre, double strokesPerSecond, Rng& rng) {
    Mono n = whiteNoise(seconds, rng);
    filter(n, "bp", centre, 0.9);
    filter(n, "lp", centre * 2.5);
    for (size_t i = 0; i < n.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The absolute value turns each half wave into one stroke: at 5 strokes per second there
        // is a burst every 0.2 s, loudest in its middle.
        double stroke = std::fabs(std::sin(PI * strokesPerSecond * t));
        // The floor of 0.05 keeps a trace of noise between strokes, the power below 1 broadens the
        // bursts, and the random factor roughens them sample by sample.
        n[i] *= 0.05 + 0.95 * std::pow(stroke, 0.7) * (0.8 + 0.2 * rng.uni());
    }
    envAR(n, 0.02, 0.06);
    gain(n, 3);
    return n;
}

// Diesel engine: pulsing low saw with a rumble, at a speed that may change.
Mono engine(double seconds, double rpm0, double rpm1, Rng& rng) {
    Mono m(samples(seconds));
    double phase = 0;
    Mono rumble = brownNoise(seconds, rng);
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / std::max<size_t>(1, m.size() - 1);
        double f = rpm0 + (rpm1 - rpm0) * t;
        phase += f / RATE;
        double p = phase - std::floor(phase);
        m[i] = (2 * p - 1) * 0.6 + std::sin(2 * PI * phase * 2) * 0.3 + rumble[i] * 0.25;
        // Uses the running phase, not the wrapped p, because one beat spans four saw cycles: at 32
        // Hz it pulses 8 times a second. The gain moves between 0.5 and 1.
        m[i] *= 0.75 + 0.25 * std::sin(2 * PI * phase / 4);  // cylinder beat
    }
    filter(m, "lp", 420);
    // Removes the slow wander that the brown noise brings in, which would use up level without
    // being heard.
    filter(m, "hp", 30);
    return m;
}

Mono airHiss(double seconds, Rng& rng) {
    Mono n = whiteNoise(seconds, rng);
    filter(n, "hp", 2500);
    filter(n, "lp", 8000);
    envPerc(n, 0.01, seconds * 0.4);
    return n;
}

Mono brakeSqueal(double seconds) {
    // Depth and rate are the same for both tones, so the upper one stays an octave above while
    // they waver.
    Mono a = vibrato(Wave::Sine, 2300, seconds, 0.3, 7), b = vibrato(Wave::Sine, 4600, seconds, 0.3, 7);
    Mono m = mix({{&a, 1}, {&b, 0.3}});
    envSwell(m, 0.4);
    return m;
}

Mono paperCrackle(double seconds, Rng& rng, double density) {
    Mono m = silence(seconds);
    // `density` is in crackles per second: 0.8 s at 90 gives 72.
    int count = static_cast<int>(seconds * density);
    for (int i = 0; i < count; ++i) {
        Mono c = whiteNoise(rng.range(0.004, 0.02), rng);
        filter(c, "bp", rng.range(1500, 6000), 1.5);
        envPerc(c, 0.0005, 0.004);
        // The exponent below 1 moves the crackles towards the end: a draw of 0.5 lands at about 57
        // % of the length.
        double at = seconds * std::pow(rng.uni(), 0.8);
        // A crackle lasts at most 20 ms, so starting 30 ms before the end keeps it within the
        // sound. `seconds` must be at least 0.03, or the start could become negative.
        addInto(m, c, std::min(at, seconds - 0.03), rng.range(0.5, 2.5));
    }
    Mono bed = whiteNoise(seconds, rng);
    filter(bed, "bp", 3000, 0.7);
    envSwell(bed, 0.4);
    addInto(m, bed, 0, 0.12);
    return m;
}

Mono chalkStroke(double seconds, Rng& rng, double pitch) {
    Mono grit = whiteNoise(seconds, rng);
    filter(grit, "bp", 2500 * pitch, 1.0);
    // The sine counts samples, not seconds; at pitch 1 the grit pulses about every 1500 samples,
    // or 29 times a second. The floor of 0.5 keeps the stroke unbroken.
    for (size_t i = 0; i < grit.size(); ++i) grit[i] *= 0.5 + 0.5 * std::fabs(std::sin(i * 0.0021 * pitch)) * rng.uni();
    Mono sq = squeak(seconds, 3200 * pitch, 0.05, 9, rng, 30);
    Mono m = mix({{&grit, 1.2}, {&sq, 0.5}});
    Mono tap = click(1800 * pitch, rng, 0.02);
    // The tap marks the chalk touching the board. It is added before envAR, so the short attack
    // softens it together with the stroke.
    addInto(m, tap, 0, 1.2);
    envAR(m, 0.005, 0.04);
    return m;
}

// One ratchet tick of a clock hand.
Mono tick(double f, Rng& rng) {
    Mono c = click(f, rng, 0.025);
    Mono body = tone(Wave::Sine, f / 2, 0.025);
    envPerc(body, 0.0005, 0.006);
    return mix({{&c, 1}, {&body, 0.5}});
}

// The pitch rises to 2.2 times its start within 60 ms. No random numbers are drawn, so the call
// leaves the generator's sequence as it was.
Mono droplet(double f, Rng& rng) {
    Mono d = glide(Wave::Sine, f, f * 2.2, 0.06);
    envPerc(d, 0.001, 0.02);
    (void)rng;
    return d;
}

Mono chirp(double f, Rng& rng) {
    Mono m;
    // uni() stays below 1, so this gives 2, 3 or 4 notes.
    int n = 2 + static_cast<int>(rng.uni() * 3);
    for (int i = 0; i < n; ++i) {
        Mono c = glide(Wave::Sine, f * rng.range(0.9, 1.1), f * rng.range(1.3, 1.7), rng.range(0.04, 0.08));
        envSwell(c, 0.3);
        // The gap is drawn anew for each note and multiplied by its index: the first starts at 0,
        // the second after 0.07 to 0.11 s, the third after 0.14 to 0.22 s.
        addInto(m, c, i * rng.range(0.07, 0.11));
    }
    return m;
}

Mono murmur(double seconds, Rng& rng, double formant, double syllables) {
    Mono n = whiteNoise(seconds, rng);
    filter(n, "bp", formant, 2.5);
    // A second band at 2.6 times the first imitates two vowel resonances, which makes plain noise
    // resemble voices without words.
    Mono n2 = whiteNoise(seconds, rng);
    filter(n2, "bp", formant * 2.6, 3);
    Mono m = mix({{&n, 1}, {&n2, 0.5}});
    double ph = rng.uni();
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The inner sine varies the syllable rate by about 0.6 per second either way, so the
        // speech rhythm doesn't tick evenly.
        double s = 0.5 + 0.5 * std::sin(2 * PI * (syllables * t + ph) + 1.7 * std::sin(2 * PI * 0.37 * t));
        // Squaring narrows the peaks and widens the quiet gaps between syllables.
        m[i] *= s * s;
    }
    gain(m, 4);
    return m;
}

// Joins the end of a bed of noise onto its start, so the loop has no seam.
Mono loopBed(const Mono& bed, double loopSeconds, double fadeSeconds) {
    int L = samples(loopSeconds), F = samples(fadeSeconds);
    Mono out(L, 0.0);
    for (int i = 0; i < L; ++i) out[i] = bed[i];
    for (int i = 0; i < F; ++i) {
        double t = static_cast<double>(i) / F;
        // The first sample is bed[L], the direct successor of the last one, bed[L - 1], so the
        // jump back is continuous. From there the surplus fades out as the start fades in. Sine
        // and cosine squared add up to 1, which keeps the noise level even.
        out[i] = bed[i] * std::sin(t * PI / 2) + bed[L + i] * std::cos(t * PI / 2);
    }
    return out;
}

Mono wind(double seconds, Rng& rng, double cutoff) {
    Mono n = whiteNoise(seconds, rng);
    // A random starting phase makes two layers of wind gust at different times.
    double phase = rng.uni();
    Biquad b;
    for (size_t i = 0; i < n.size(); ++i) {
        if (i % 64 == 0) {
            double t = static_cast<double>(i) / RATE;
            // The centre moves between 0.25 and 1.75 times `cutoff`: for 500 that is 125 to 875
            // Hz.
            double f = cutoff * (1 + 0.5 * std::sin(2 * PI * (0.13 * t + phase)) + 0.25 * std::sin(2 * PI * 0.31 * t));
            Biquad nb = Biquad::make("bp", f, 0.8);
            nb.x1 = b.x1; nb.x2 = b.x2; nb.y1 = b.y1; nb.y2 = b.y2;
            b = nb;
        }
        n[i] = b.run(n[i]);
    }
    return n;
}

// ---- music --------------------------------------------------------------------------------

double noteNumber(const std::string& name) {  // "C5", "F#4", "Bb5"
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // at() throws for anything but the capital letters C to B, so a typing error in a melody stops
    // the program instead of playing a wrong note.
    int n = base.at(name[0]);
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++n, ++i;
    else if (i < name.size() && name[i] == 'b') --n, ++i;
    int octave = std::atoi(name.c_str() + i);
    // MIDI numbering, where C4 is 60: "C5" gives 72, "F#4" gives 60 + 5 + 1 = 66 and "Bb5" gives
    // 72 + 11 - 1 = 82.
    return 12 * (octave + 1) + n;
}

std::vector<double> chordNotes(const std::string& chord, int octave) {  // "C", "Am", "F#m", "A7"
    // The root takes two characters if an accidental follows: "F#m" splits into "F#" and "m", but
    // "Bm" into "B" and "m".
    std::string root = chord.substr(0, (chord.size() > 1 && (chord[1] == '#' || chord[1] == 'b')) ? 2 : 1);
    std::string kind = chord.substr(root.size());
    double r = noteNumber(root + std::to_string(octave));
    // The root comes first, and renderSong derives the bass from it. "Am" in octave 4 gives 69,
    // 72, 76. Any ending other than "m" or "7" is played as a major triad.
    std::vector<double> notes = {r, r + (kind == "m" ? 3 : 4), r + 7};
    if (kind == "7") notes.push_back(r + 10);
    return notes;
}

enum class Style { Pop, Bouncy, Travel, Calm, Lively, Waltz };

struct Song {
    // Also the seed of the song's random numbers through hashName, so renaming a track changes its
    // drum noise slightly.
    std::string file;
    double bpm;
    // Must suit the style: the Waltz pattern is written for three beats, the others for four.
    int beatsPerBar;
    std::vector<std::string> chords;  // one per bar
    // Its lengths should add up to the number of chords times beatsPerBar. Notes past that end
    // would wrap round and sound over the beginning.
    std::string melody;               // "E5:.5 G5:.5 R:1 ..." in beats
    std::function<Mono(double, double)> voice;  // frequency, seconds
    Style style;
};

Stereo renderSong(const Song& song, std::uint64_t seed) {
    // One generator serves the whole song, so adding or removing a drum hit changes the noise of
    // the hits after it.
    Rng rng(seed);
    const double beat = 60.0 / song.bpm;
    const int bars = static_cast<int>(song.chords.size());
    // Eight bars of four beats at 120 bpm give exactly 16 s. The buffer wraps, so notes that
    // outlast the final bar ring on into the first.
    Stereo out(samples(bars * song.beatsPerBar * beat), true);

    // Melody, with a soft echo of itself an octave up on the second half for variety.
    std::istringstream in(song.melody);
    std::string token;
    double at = 0;
    while (in >> token) {
        auto colon = token.find(':');
        // Reads the number after the colon; every token needs one, rests included.
        double len = std::atof(token.c_str() + colon + 1);
        std::string name = token.substr(0, colon);
        if (name != "R") {
            double f = midiHz(noteNumber(name));
            // Notes are held 1.6 times their written length and at least 0.25 s, so they overlap a
            // little: half a beat at 120 bpm is 0.25 s and sounds for 0.4 s.
            out.add(song.voice(f, std::max(0.25, len * beat * 1.6)), at * beat, 0.55, 0.1);
        }
        // Rests advance the time as well, and the written length counts here, not the longer
        // sounding one.
        at += len;
    }

    for (int bar = 0; bar < bars; ++bar) {
        auto notes = chordNotes(song.chords[bar], 4);
        // Two octaves below the chord's root, and the fifth above that: -24 + 7 = -17. For C these
        // are notes 36 and 43.
        double bassRoot = notes[0] - 24, fifth = notes[0] - 17;
        double t0 = bar * song.beatsPerBar * beat;
        // Plays all notes of the current chord `when` seconds into the bar. They are spread from
        // left to right: -0.35, 0 and 0.35 for a triad, and 0.7 for an added seventh.
        auto chordHit = [&](double when, double len, double g, const std::function<Mono(double, double)>& inst) {
            for (size_t k = 0; k < notes.size(); ++k)
                out.add(inst(midiHz(notes[k]), len), t0 + when, g, -0.35 + 0.35 * k);
        };
        auto softKeys = [](double f, double s) { return keys(f, s); };
        auto softMarimba = [](double f, double s) { return marimba(f, s); };
        auto softGlock = [](double f, double s) { return glock(f, s, 0.35); };
        switch (song.style) {
            case Style::Pop:
                // Root on the first beat and fifth on the third; the chords answer on the beats
                // between, together with the snare.
                for (int b = 0; b < 4; b += 2) out.add(bass(midiHz(b == 0 ? bassRoot : fifth), beat * 1.8), t0 + b * beat, 0.7);
                for (int b = 1; b < 4; b += 2) chordHit(b * beat, beat * 0.9, 0.13, softMarimba);
                for (int b = 0; b < 4; b += 2) out.add(kick(), t0 + b * beat, 0.55);
                for (int b = 1; b < 4; b += 2) out.add(snare(rng), t0 + b * beat, 0.18, 0.1);
                // Eighth notes, with the ones on the beat louder than those between.
                for (int h = 0; h < 8; ++h) out.add(hat(rng), t0 + h * beat / 2, h % 2 ? 0.12 : 0.2, 0.3);
                break;
            case Style::Bouncy:
                // Alternates root and fifth on every beat, while the plucked chords fall half a
                // beat later, which gives the bounce.
                for (int b = 0; b < 4; ++b) out.add(bass(midiHz(b % 2 ? fifth : bassRoot), beat * 0.8), t0 + b * beat, 0.65);
                for (int b = 0; b < 4; ++b)
                    chordHit(b * beat + beat / 2, beat * 0.4, 0.09, [&](double f, double s) { return pluck(f, s + 0.3, rng, 0.993); });
                for (int h = 0; h < 8; ++h) out.add(shaker(rng), t0 + h * beat / 2, h % 2 ? 0.15 : 0.25, -0.3);
                for (int b = 0; b < 4; b += 2) out.add(kick(), t0 + b * beat, 0.5);
                break;
            case Style::Travel:
                for (int b = 0; b < 4; ++b) {
                    // A walking line instead of a fixed root: over C it plays notes 36, 40, 55 and
                    // 45.
                    double walk[] = {bassRoot, bassRoot + 4, fifth + 12, bassRoot + 9};
                    out.add(bass(midiHz(walk[b]), beat * 0.9), t0 + b * beat, 0.65);
                }
                for (int b = 0; b < 4; ++b) chordHit(b * beat + beat / 2, beat * 0.5, 0.08, softKeys);
                for (int b = 0; b < 4; ++b) out.add(kick(), t0 + b * beat, b % 2 ? 0.3 : 0.5);
                for (int h = 0; h < 8; ++h) out.add(hat(rng, 0.03), t0 + h * beat / 2, 0.14, 0.25);
                break;
            case Style::Calm:
                // Slightly longer than the bar, so the pad's release overlaps the attack of the
                // next chord. In the last bar the excess wraps to the start.
                chordHit(0, song.beatsPerBar * beat * 1.05, 0.07, [](double f, double s) { return pad(f, s); });
                out.add(bass(midiHz(bassRoot), beat * 3), t0, 0.5);
                out.add(bass(midiHz(fifth), beat * 1.5), t0 + 2.5 * beat, 0.3);
                for (int b = 0; b < 4; ++b) chordHit(b * beat, beat * 1.5, 0.035, softKeys);
                for (int b = 0; b < 4; ++b) out.add(shaker(rng), t0 + b * beat + beat / 2, 0.08, 0.4);
                break;
            case Style::Lively:
                // The bass jumps an octave up on every second beat.
                for (int b = 0; b < 4; ++b) out.add(bass(midiHz(b % 2 ? bassRoot + 12 : bassRoot), beat * 0.7), t0 + b * beat, 0.65);
                for (int b = 0; b < 4; ++b) chordHit(b * beat + beat / 2, beat * 0.35, 0.07, softGlock);
                for (int b = 0; b < 4; ++b) out.add(kick(), t0 + b * beat, 0.55);
                for (int b = 1; b < 4; b += 2) out.add(snare(rng), t0 + b * beat, 0.25, -0.1);
                for (int h = 0; h < 8; ++h) out.add(hat(rng), t0 + h * beat / 2, 0.16, 0.3);
                break;
            case Style::Waltz:
                out.add(bass(midiHz(bassRoot), beat * 2.5), t0, 0.45);
                // The second and third beats carry the light chords, an octave up, above a single
                // bass note on the first.
                for (int b = 1; b < 3; ++b) chordHit(b * beat, beat * 1.2, 0.06, [](double f, double s) { return glock(f * 2, s + 0.6, 0.5); });
                chordHit(0, 3 * beat * 1.05, 0.04, [](double f, double s) { return pad(f, s); });
                break;
        }
    }
    // Reverb comes before the level steps, so its tail is levelled with the rest. As the buffer
    // wraps, the length stays the same.
    reverb(out, 0.25);
    normalize(out, 0.8);
    // The peak is brought to 0.8 first so that the amount of saturation doesn't depend on how many
    // instruments a style mixes. The last step then sets the final peak, as saturating changes it.
    saturate(out, 1.8);
    normalize(out, 0.93);
    return out;
}

std::vector<Song> songs() {
    // The voices receive the already lengthened duration from renderSong. Most set a minimum, so
    // that short notes can still ring naturally.
    auto mar = [](double f, double s) { return marimba(f, std::max(s, 0.6)); };
    auto keysV = [](double f, double s) { return keys(f, std::max(s, 0.6)); };
    auto glockV = [](double f, double s) { return glock(f, std::max(s, 0.8), 0.4); };
    // Here notes are shortened instead: 1.6 * 0.7 = 1.12 times the written length, so the
    // sustained lead doesn't smear into itself.
    auto leadV = [](double f, double s) { return lead(f, s * 0.7); };
    auto boxV = [](double f, double s) { return glock(f, std::max(s, 1.5), 0.8); };
    // Static because the voice is called after songs() has returned, when a local generator would
    // be gone. Its state carries on from note to note and isn't reset by another call.
    static Rng pl(7);
    auto pluckV = [](double f, double s) { return pluck(f, std::max(s, 0.5), pl, 0.997); };
    return {
        {"ZiboZabo_OST_01_MainMenu_STEREO_LOOPABLE", 120, 4, {"C", "G", "Am", "F", "C", "G", "F", "C"},
         "E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1  D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1  C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:1 "
         "F5:.5 A5:.5 C6:1 A5:1 G5:1  E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1  B5:.5 D6:.5 B5:.5 G5:.5 A5:1 B5:1 "
         "A5:.5 C6:.5 A5:.5 F5:.5 G5:1 E5:1  D5:1 E5:.5 D5:.5 C5:2",
         mar, Style::Pop},
        {"ZiboZabo_OST_02_Toothbrush_STEREO_LOOPABLE", 132, 4, {"F", "C", "Dm", "Bb", "F", "C", "Bb", "F"},
         "F5:.5 A5:.5 F5:.5 A5:.5 C6:1 A5:1  E5:.5 G5:.5 E5:.5 G5:.5 C6:1 G5:1  D5:.5 F5:.5 A5:.5 F5:.5 D6:1 A5:1 "
         "Bb5:.5 A5:.5 G5:.5 F5:.5 D5:1 F5:1  F5:.5 A5:.5 C6:.5 A5:.5 F6:1 C6:1  E6:.5 D6:.5 C6:.5 Bb5:.5 G5:1 E5:1 "
         "D5:.5 F5:.5 Bb5:.5 D6:.5 C6:.5 Bb5:.5 G5:1  F5:1 C5:1 F5:2",
         pluckV, Style::Bouncy},
        {"ZiboZabo_OST_03_BusStop_STEREO_LOOPABLE", 112, 4, {"G", "Em", "C", "D", "G", "Em", "D", "G"},
         "G5:1 B5:.5 D6:.5 B5:1 G5:1  E5:1 G5:.5 B5:.5 G5:1 E5:1  C5:.5 E5:.5 G5:.5 C6:.5 B5:1 A5:1 "
         "F#5:.5 A5:.5 D6:1 C6:.5 B5:.5 A5:1  B5:1 D6:.5 G6:.5 D6:1 B5:1  G5:.5 B5:.5 E6:1 D6:.5 B5:.5 G5:1 "
         "E5:.5 G5:.5 C6:1 D6:1 F#5:1  G5:2 D5:1 G5:1",
         mar, Style::Travel},
        {"ZiboZabo_OST_04_School_STEREO_LOOPABLE", 100, 4, {"D", "A", "Bm", "G", "D", "A", "G", "D"},
         "D5:.5 F#5:.5 A5:.5 F#5:.5 D6:2  C#6:.5 B5:.5 A5:.5 G5:.5 E5:2  F#5:.5 G5:.5 A5:.5 B5:.5 D6:1 B5:1 "
         "B5:.5 A5:.5 G5:.5 F#5:.5 E5:2  A5:1 F#5:.5 A5:.5 D6:1 A5:1  E6:1 C#6:.5 E6:.5 A5:2 "
         "G5:.5 B5:.5 D6:1 E5:.5 F#5:.5 G5:1  F#5:1 E5:1 D5:2",
         glockV, Style::Pop},
        {"ZiboZabo_OST_05_Homework_STEREO_LOOPABLE", 88, 4, {"Am", "F", "C", "G", "Am", "F", "G", "E"},
         "A4:1 C5:1 E5:1 A5:1  F5:1.5 E5:.5 C5:2  E5:1 G5:1 C6:1 G5:1  D5:1.5 B4:.5 G4:2 "
         "C5:1 E5:1 A5:1.5 G5:.5  F5:1 A5:1 C6:2  B5:1 A5:.5 G5:.5 D5:2  E5:2 G#4:1 B4:1",
         keysV, Style::Calm},
        {"ZiboZabo_OST_06_Playground_STEREO_LOOPABLE", 138, 4, {"A", "D", "E", "A", "F#m", "D", "E", "A"},
         "A5:.5 C#6:.5 E6:.5 C#6:.5 A5:.5 E5:.5 A5:1  F#5:.5 A5:.5 D6:.5 A5:.5 F#5:1 D5:1 "
         "G#5:.5 B5:.5 E6:.5 B5:.5 G#5:.5 E5:.5 B5:1  C#6:.5 B5:.5 A5:1 E5:1 A5:1 "
         "F#5:.5 A5:.5 C#6:.5 F#6:.5 E6:1 C#6:1  D6:.5 C#6:.5 B5:.5 A5:.5 F#5:1 A5:1 "
         "B5:.5 G#5:.5 E5:.5 G#5:.5 B5:1 D6:1  C#6:1 B5:.5 C#6:.5 A5:2",
         leadV, Style::Lively},
        {"ZiboZabo_OST_07_GoodNight_STEREO_LOOPABLE", 66, 3, {"F", "C", "F", "Bb", "F", "C", "Bb", "F"},
         "A5:1 C6:1 A5:1  G5:1.5 F5:.5 E5:1  F5:1 A5:1 C6:1  D6:2 Bb5:1  C6:1 A5:1 F5:1  G5:2 E5:1 "
         "D5:1 F5:1 Bb5:1  A5:3",
         boxV, Style::Waltz},
    };
}

// ---- the catalogue of effects --------------------------------------------------------------

struct Effect {
    // The name does more than label the file: it seeds the noise, gives the variant through
    // variantOf, and its "02_" prefix selects a special case in main.
    std::string file;  // without .mp3
    int channels;
    bool loop;
    // Only used when `loop` is set; one-shots get a fixed buffer in main and are trimmed.
    double loopSeconds;
    // Receives a silent buffer and mixes into it. Levels only matter relative to each other, as
    // main() masters the result.
    std::function<void(Stereo&, Rng&, int)> make;  // variant index 0, 1, ...
};

void ambienceLayer(Stereo& s, const Mono& bed, double g, double pan = 0) { s.add(bed, 0, g, pan); }

std::vector<Effect> effects() {
    std::vector<Effect> e;
    // Two helpers fill the list: `one` for sounds that play once and `loop` for ambiences, which
    // are stereo and have a fixed length.
    auto one = [&](std::string file, int ch, std::function<void(Stereo&, Rng&, int)> f) {
        e.push_back({std::move(file), ch, false, 0, std::move(f)});
    };
    auto loop = [&](std::string file, double seconds, std::function<void(Stereo&, Rng&, int)> f) {
        e.push_back({std::move(file), 2, true, seconds, std::move(f)});
    };
    auto letters = [](int i) { return std::string(1, static_cast<char>('A' + i)); };

    one("01_Zoom-In on World_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        // The whoosh travels from left to right while the chime and the sparkle wait until it has
        // nearly passed.
        s.addMoving(whoosh(1.4, 300, 4000, r, 1.5), 0, 0.6, -0.6, 0.6);
        Mono rise = glide(Wave::Triangle, 200, 800, 1.2);
        envSwell(rise, 0.8);
        s.add(rise, 0, 0.15);
        s.add(sparkle(1.2, r, 8, 84, 96), 0.7, 0.7, 0.2);
        s.add(arpeggio({72, 76, 79, 84}, 0.08, [](double f) { return glock(f, 0.8, 0.3); }), 1.2, 0.25);
    });
    // Four even steps, so the sender can loop it.
    one("02_A_ZiboZabo Walk_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        // Steps start 0.3 s apart, so the cycle is 1.2 s, the length main() cuts the file to. The
        // last one ends at 1.02 s. Another spacing here needs the same change there.
        for (int i = 0; i < 4; ++i) s.add(footstep(r, i % 2 ? 1.15 : 1.0), i * 0.3, 0.9, i % 2 ? 0.25 : -0.25);
    });
    one("03_Lantern Moves Out_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        s.addMoving(whoosh(0.7, 600, 2500, r), 0, 0.5, 0.7, 0);
        s.add(arpeggio({84, 88, 91}, 0.07, [](double f) { return glock(f, 0.7, 0.25); }), 0.45, 0.3);
        Mono creak = squeak(0.25, 900, 0.08, 6, r, 15);
        s.add(creak, 0.6, 0.25);
    });
    one("04_Lantern Moves In_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        // The same sounds as for moving out, with sweep, notes and panning reversed.
        s.addMoving(whoosh(0.7, 2500, 600, r), 0, 0.5, 0, 0.7);
        s.add(arpeggio({91, 88, 84}, 0.07, [](double f) { return glock(f, 0.7, 0.25); }), 0.05, 0.3);
    });
    one("05_TransitionToNextScreen_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        s.addMoving(whoosh(0.9, 400, 5000, r), 0, 0.6, -0.8, 0.8);
        s.add(arpeggio({67, 72, 76, 79, 84}, 0.06, [](double f) { return marimba(f, 0.5); }), 0.25, 0.35);
    });
    // The recipes don't capture `i`. The variant goes into the file name as a letter, and main()
    // gets it back through variantOf, so the number of letters must match the recipe's table.
    for (int i = 0; i < 4; ++i)
        one("06_" + letters(i) + "_Simple Bloop _ Object Appears_MONO_ONESHOT", 1, [](Stereo& s, Rng&, int v) {
            double base[] = {330, 392, 440, 523};
            s.add(bloop(base[v], base[v] * 2.4, 0.22), 0, 0.9);
        });
    for (int i = 0; i < 3; ++i)
        one("07_" + letters(i) + "_Simple Click_MONO_ONESHOT", 1, [](Stereo& s, Rng& r, int v) {
            double f[] = {2200, 2600, 1900};
            s.add(click(f[v], r, 0.04), 0, 1.0);
        });
    one("08_TransitionToMenu_ZiboZaboHappyJump_GreenLight_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        // A springy jump, then a little fanfare.
        Mono boing = vibrato(Wave::Sine, 300, 0.45, 3, 14);
        // A steady rise mixed with a tone wavering by three semitones makes the spring.
        Mono up = glide(Wave::Sine, 250, 700, 0.45);
        Mono j = mix({{&boing, 0.5}, {&up, 0.5}});
        envPerc(j, 0.005, 0.2);
        s.add(j, 0, 0.6);
        s.add(arpeggio({72, 76, 79, 84, 88}, 0.09, [](double f) { return glock(f, 1.0, 0.4); }), 0.35, 0.35, 0.1);
        s.add(arpeggio({60, 64, 67, 72}, 0.09, [](double f) { return marimba(f, 0.8); }), 0.35, 0.35, -0.2);
        s.add(sparkle(1.0, r, 10, 88, 100), 0.8, 0.5);
    });
    one("09_TransitionToMenu_ZiboZaboThumbsUp_YellowLight_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        s.add(arpeggio({72, 79}, 0.16, [](double f) { return glock(f, 1.0, 0.4); }), 0.05, 0.45);
        s.add(arpeggio({60, 67}, 0.16, [](double f) { return marimba(f, 0.7); }), 0.05, 0.35);
        s.add(sparkle(0.6, r, 4, 86, 96), 0.4, 0.4);
    });
    one("10_Clock Arms Turn_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        double t = 0;
        for (int i = 0; i < 16; ++i) {
            s.add(tick(i % 2 ? 2600 : 3000, r), t, 0.8, std::sin(i * 0.6) * 0.4);
            // The ticks speed up: the gap shrinks from 0.09 s to 0.045 s. After 16 of them `t` is
            // 1.08 s, which then serves as the length of the whirr.
            t += 0.09 - i * 0.003;
        }
        Mono whirr = whiteNoise(t, r);
        filter(whirr, "bp", 1200, 2);
        envSwell(whirr, 0.5);
        s.add(whirr, 0, 0.25);
    });
    loop("11_World Ambience_STEREO_LOOPABLE", 12, [](Stereo& s, Rng& r, int) {
        // Two winds with different centres on opposite sides give width. The 13.5 s are the 12 s
        // of the loop plus the 1.5 s that loopBed fades.
        ambienceLayer(s, loopBed(wind(13.5, r, 500), 12, 1.5), 0.35, -0.2);
        ambienceLayer(s, loopBed(wind(13.5, r, 900), 12, 1.5), 0.2, 0.3);
        // Chirps may start right up to the end, because the wrapping buffer continues them at the
        // start.
        for (int i = 0; i < 9; ++i) s.add(chirp(r.range(2500, 4200), r), r.range(0, 12), r.range(0.12, 0.25), r.range(-0.8, 0.8));
    });
    one("12_TransitionToMenu_ZiboZaboDisappointed_GreyLight_STEREO_ONESHOT", 2, [](Stereo& s, Rng&, int) {
        // A gentle "wah-wah": two falling notes, the last one drooping.
        double notes[] = {62, 61, 60};
        for (int i = 0; i < 3; ++i) {
            double len = i == 2 ? 0.8 : 0.3;
            // Only the last note glides, two semitones down, and it is also longer.
            Mono m = i == 2 ? glide(Wave::Saw, midiHz(notes[i]), midiHz(notes[i] - 2), len) : tone(Wave::Saw, midiHz(notes[i]), len);
            // Opening a resonant low pass over each note makes the "wah".
            sweep(m, "lp", 500, i == 2 ? 1800 : 1400, 3);
            tremolo(m, 5, 0.3);
            envAR(m, 0.03, 0.15);
            s.add(m, i * 0.32, 0.4);
        }
    });
    one("13_Titel_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        s.add(arpeggio({72, 76, 79, 84, 88, 91, 96}, 0.05, [](double f) { return glock(f, 1.2, 0.5); }), 0, 0.3, 0.2);
        s.add(sparkle(1.3, r, 14, 88, 103), 0.2, 0.6);
        // The three notes of a C major chord, one left, one in the centre and one right.
        Mono chord = pad(midiHz(60), 1.6);
        Mono c2 = pad(midiHz(64), 1.6), c3 = pad(midiHz(67), 1.6);
        s.add(chord, 0, 0.15, -0.3);
        s.add(c2, 0, 0.15, 0);
        s.add(c3, 0, 0.15, 0.3);
    });
    one("14_ZiboZabo appear_MONO_ONESHOT", 1, [](Stereo& s, Rng&, int) {
        s.add(bloop(300, 700, 0.2), 0, 0.8);
        s.add(bloop(380, 900, 0.2), 0.17, 0.8);
    });
    one("15_Buttons_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        s.add(bloop(500, 900, 0.12), 0, 0.6, -0.4);
        s.add(bloop(600, 1100, 0.12), 0.12, 0.6, 0.4);
        s.add(click(2500, r), 0.24, 0.4);
    });
    for (int i = 0; i < 8; ++i)
        one("16_" + letters(i) + "_Mirror squeech_MONO_ONESHOT", 1, [](Stereo& s, Rng& r, int v) {
            double f = 1400 + 160 * v;
            // Length repeats every three variants and wobble every four, while pitch and rate rise
            // steadily, so the eight squeaks don't sound like one sample transposed.
            s.add(squeak(0.28 + 0.03 * (v % 3), f, 0.12 + 0.02 * (v % 4), 7 + v, r), 0, 0.9);
        });
    for (int i = 0; i < 3; ++i)
        one("17_" + letters(i) + "_RightAnswer_MONO_ONESHOT", 1, [](Stereo& s, Rng&, int v) {
            std::vector<double> notes[] = {{72, 76, 79}, {74, 78, 81, 86}, {76, 79, 84}};
            s.add(arpeggio(notes[v], 0.09, [](double f) { return glock(f, 0.9, 0.35); }), 0, 0.5);
            // The same notes an octave lower, to give the thin glockenspiel some body.
            s.add(arpeggio(notes[v], 0.09, [](double f) { return marimba(f / 2, 0.5); }), 0, 0.35);
        });
    for (int i = 0; i < 3; ++i)
        one("18_" + letters(i) + "_WrongAnswer_MONO_ONESHOT", 1, [](Stereo& s, Rng&, int v) {
            // A soft, friendly "uh-oh": two low notes falling, no harsh buzz.
            double hi[] = {64, 62, 65}, lo[] = {58, 57, 59};
            Mono a = tone(Wave::Triangle, midiHz(hi[v]), 0.18), b = glide(Wave::Triangle, midiHz(lo[v]), midiHz(lo[v] - 1), 0.32);
            filter(a, "lp", 1500);
            filter(b, "lp", 1200);
            envAR(a, 0.01, 0.05);
            envAR(b, 0.01, 0.15);
            s.add(a, 0, 0.7);
            // Starts 20 ms after the first note has ended, so the two are heard as separate
            // syllables.
            s.add(b, 0.2, 0.7);
        });
    for (int i = 0; i < 3; ++i)
        one("19_" + letters(i) + "_Object Disappears_MONO_ONESHOT", 1, [](Stereo& s, Rng& r, int v) {
            Mono poof = whiteNoise(0.3, r);
            // Closing the low pass from 4000 to 300 Hz dulls the puff as it fades, and the bloop
            // below falls as well, to mark the disappearing.
            sweep(poof, "lp", 4000, 300);
            envPerc(poof, 0.003, 0.07);
            s.add(poof, 0, 0.8);
            double f[] = {700, 600, 800};
            s.add(bloop(f[v], f[v] / 2.5, 0.2), 0, 0.6);
        });
    loop("20_Bathroom Ambience_STEREO_LOOPABLE", 10, [](Stereo& s, Rng& r, int) {
        // 11.5 s are the 10 s loop plus the 1.5 s fade.
        Mono hum = whiteNoise(11.5, r);
        filter(hum, "lp", 300);
        ambienceLayer(s, loopBed(hum, 10, 1.5), 0.25);
        Mono tap = whiteNoise(11.5, r);
        filter(tap, "bp", 3000, 0.6);
        ambienceLayer(s, loopBed(tap, 10, 1.5), 0.02, 0.5);
        // Uneven gaps keep the dripping from sounding like a clock.
        double drops[] = {0.6, 1.9, 3.1, 4.4, 5.2, 6.7, 7.9, 9.1};
        for (double t : drops) s.add(droplet(r.range(700, 1200), r), t, 0.35, -0.4);
        // Last, so that the drops echo too; the tail of the drop at 9.1 s carries over into the
        // start of the loop.
        reverb(s, 0.5, 0.8);
    });
    for (int i = 0; i < 2; ++i)
        one("21_" + letters(i) + "_Bus Arrives_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int v) {
            double len = 2.6 + 0.3 * v;
            // The engine slows from 55 Hz to 32 Hz while it comes from the left to the centre.
            Mono eng = engine(len, 55 + 6 * v, 32, r);
            envSwell(eng, 0.7);
            s.addMoving(eng, 0, 1.0, -0.9, 0.1);
            // The squeal ends exactly when the hiss begins, 0.3 s before the engine stops: for the
            // first variant it runs from 1.7 to 2.3 s. The hiss then outlasts the engine by half a
            // second.
            s.add(brakeSqueal(0.6), len - 0.9, 0.12, 0.1);
            s.add(airHiss(0.8, r), len - 0.3, 0.1, 0.1);
        });
    for (int i = 0; i < 2; ++i)
        one("22_" + letters(i) + "_Bus Drives Off_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int v) {
            double len = 2.8 + 0.3 * v;
            s.add(airHiss(0.6, r), 0, 0.1);
            Mono eng = engine(len, 30, 75 + 8 * v, r);
            for (size_t k = 0; k < eng.size(); ++k) {
                double t = static_cast<double>(k) / eng.size();
                // Fades in over the first sixth and then falls linearly to nothing. The peak, at
                // the end of the fade-in, is 5/6 * 1.6, about 1.33.
                eng[k] *= std::min(1.0, t * 6) * (1 - t) * 1.6;
            }
            // Starts 0.3 s late so the doors' hiss is heard first.
            s.addMoving(eng, 0.3, 1.0, 0.1, 0.9);
        });
    for (int i = 0; i < 2; ++i)
        one("23_" + letters(i) + "_Paper Scramble_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int v) {
            s.add(paperCrackle(0.8 + 0.2 * v, r, 90), 0, 0.8, -0.2);
            s.add(paperCrackle(0.7 + 0.2 * v, r, 60), 0.05, 0.6, 0.3);
        });
    one("24_ZiboZabo Walk off to Bus_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        // The steps get quieter, from 0.9 down to about 0.33, and move to the right as the figure
        // walks away.
        for (int i = 0; i < 8; ++i) s.add(footstep(r, i % 2 ? 1.15 : 1.0), i * 0.28, 0.9 * (1 - i * 0.09), -0.2 + i * 0.1);
        s.add(bloop(400, 800, 0.15), 2.3, 0.3, 0.6);  // hopping on board
    });
    loop("25_Bus Stop Ambience_STEREO_LOOPABLE", 12, [](Stereo& s, Rng& r, int) {
        ambienceLayer(s, loopBed(brownNoise(13.5, r), 12, 1.5), 0.25);
        for (double t : {1.0, 6.5}) {
            Mono car = whiteNoise(3.5, r);
            filter(car, "bp", 600, 0.7);
            envSwell(car, 0.5);
            // Each car crosses from left to right in 3.5 s; the second is gone by 10 s, well
            // before the loop's end.
            s.addMoving(car, t, 0.35, -0.9, 0.9);
        }
        for (int i = 0; i < 5; ++i) s.add(chirp(r.range(2800, 4000), r), r.range(0, 12), 0.12, r.range(-0.8, 0.8));
    });
    for (int i = 0; i < 7; ++i)
        one("26_Chalk writing_" + std::to_string(i) + "_MONO_ONESHOT", 1, [](Stereo& s, Rng& r, int v) {
            double t = 0;
            // Between 2 and 4 strokes. Lengths and pitches are picked by remainders of the
            // variant, so each file has its own pattern without extra tables.
            int strokes = 2 + v % 3;
            for (int k = 0; k < strokes; ++k) {
                double len = 0.12 + 0.05 * ((v + k) % 3);
                s.add(chalkStroke(len, r, 0.9 + 0.05 * ((v * 3 + k) % 5)), t, 0.9);
                // `len` is the stroke's length, and 0.05 s is the pause for lifting the chalk.
                t += len + 0.05;
            }
        });
    // Three school bells: a hand bell, an electric ringer and a two-tone chime.
    one("27_School Bell 1_STEREO_ONESHOT", 2, [](Stereo& s, Rng&, int) {
        // The strikes alternate sides and weaken from 0.8 to 0.55, like a bell swung by hand.
        for (int i = 0; i < 6; ++i) s.add(bell(midiHz(88), 1.4, 0.8), i * 0.18, 0.8 - i * 0.05, i % 2 ? 0.3 : -0.3);
        reverb(s, 0.3);
    });
    one("28_School Bell 2_STEREO_ONESHOT", 2, [](Stereo& s, Rng&, int) {
        // Twenty strikes a second, each ringing for 0.5 s, so about ten overlap and merge into a
        // continuous ring. master() brings the summed level down.
        for (int i = 0; i < 28; ++i) s.add(bell(midiHz(91), 0.5, 1.2), i * 0.05, 0.45);
        reverb(s, 0.35);
    });
    one("29_School Bell 3_STEREO_ONESHOT", 2, [](Stereo& s, Rng&, int) {
        double notes[] = {79, 76, 77, 72};
        for (int i = 0; i < 4; ++i) s.add(bell(midiHz(notes[i]), 2.2, 0.7), i * 0.45, 0.7, -0.2 + 0.15 * i);
        // A larger room than the other two. Its tail extends the buffer, and trimTail later cuts
        // what is inaudible.
        reverb(s, 0.4, 1.2);
    });
    loop("30_Classroom Ambience_STEREO_LOOPABLE", 12, [](Stereo& s, Rng& r, int) {
        Mono room = brownNoise(13.5, r);
        ambienceLayer(s, loopBed(room, 12, 1.5), 0.12);
        for (int k = 0; k < 4; ++k) {
            // Each of the four groups draws its own vowel colour and speaking rate, and they are
            // placed from left to right.
            Mono voices = murmur(13.5, r, r.range(450, 800), r.range(3, 5));
            ambienceLayer(s, loopBed(voices, 12, 1.5), 0.06, -0.6 + 0.4 * k);
        }
        for (int i = 0; i < 6; ++i) s.add(click(1500, r, 0.03), r.range(0, 12), 0.15, r.range(-0.5, 0.5));
        reverb(s, 0.3, 0.9);
    });
    for (int i = 0; i < 4; ++i)
        one("31_" + letters(i) + "_Eraser High_MONO_ONESHOT", 1, [](Stereo& s, Rng& r, int v) {
            // Higher variants rub longer, faster and brighter. The low erasers below use the same
            // recipe with a centre around 1000 Hz.
            s.add(rub(0.45 + 0.05 * v, 1800 + 150 * v, 5 + v, r), 0, 0.8);
        });
    for (int i = 0; i < 4; ++i)
        one("32_" + letters(i) + "_Eraser Low_MONO_ONESHOT", 1, [](Stereo& s, Rng& r, int v) {
            s.add(rub(0.5 + 0.05 * v, 800 + 100 * v, 4 + v, r), 0, 0.8);
        });
    loop("33_Homework Ambience_STEREO_LOOPABLE", 12, [](Stereo& s, Rng& r, int) {
        Mono room = brownNoise(13.5, r);
        filter(room, "lp", 400);
        ambienceLayer(s, loopBed(room, 12, 1.5), 0.15);
        // Twelve ticks, one second apart, in a 12 s loop: the one at 11 s is followed by the one
        // at 0, so the clock keeps time across the seam. The number of ticks must stay even for
        // the tick-tock to alternate there as well.
        for (int i = 0; i < 12; ++i) s.add(tick(i % 2 ? 2200 : 2600, r), i * 1.0, 0.18, 0.5);  // the wall clock
        for (double t : {2.3, 7.1}) {
            Mono pencil = rub(1.2, 3500, 7, r);
            s.add(pencil, t, 0.06, -0.3);
        }
    });
    one("34_Paperplane_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        Mono air = whoosh(1.3, 800, 2500, r, 2);
        s.addMoving(air, 0, 0.7, -0.9, 0.9);
        Mono flutter = whiteNoise(1.3, r);
        filter(flutter, "bp", 1500, 3);
        // Flutters 18 times a second between full gain and 0.2.
        tremolo(flutter, 18, 0.8);
        envSwell(flutter, 0.5);
        s.addMoving(flutter, 0, 0.25, -0.9, 0.9);
    });
    for (int i = 0; i < 4; ++i)
        one("35_" + letters(i) + "_Moving Clock Arm Click_MONO_ONESHOT", 1, [](Stereo& s, Rng& r, int v) {
            double f[] = {2800, 3100, 2500, 3400};
            s.add(tick(f[v], r), 0, 1.0);
        });
    loop("36_Playground Ambience without Swing_STEREO_LOOPABLE", 12, [](Stereo& s, Rng& r, int) {
        ambienceLayer(s, loopBed(wind(13.5, r, 600), 12, 1.5), 0.25);
        for (int k = 0; k < 3; ++k) {
            Mono kids = murmur(13.5, r, r.range(900, 1400), r.range(4, 6));
            // The voices are mixed far below the wind so they seem distant, one group to the left,
            // one in the centre and one to the right.
            ambienceLayer(s, loopBed(kids, 12, 1.5), 0.04, -0.7 + 0.7 * k);
        }
        for (int i = 0; i < 7; ++i) s.add(chirp(r.range(2600, 4200), r), r.range(0, 12), 0.15, r.range(-0.8, 0.8));
        for (int i = 0; i < 4; ++i) s.add(bloop(500, 800, 0.15), r.range(0, 12), 0.05, r.range(-0.8, 0.8));  // a ball bouncing
    });
    loop("37_Bedtime Ambience_STEREO_LOOPABLE", 12, [](Stereo& s, Rng& r, int) {
        ambienceLayer(s, loopBed(wind(13.5, r, 350), 12, 1.5), 0.18);
        // Crickets: trains of short high pulses.
        for (int c = 0; c < 10; ++c) {
            // A train starts every 1.2 s plus up to 0.4 s of chance. It lasts about 0.23 s, so
            // trains don't overlap and the last one ends before 12 s.
            double t0 = c * 1.2 + r.range(0, 0.4), f = r.range(4200, 4800);
            for (int p = 0; p < 8; ++p) {
                Mono pulse = tone(Wave::Sine, f, 0.018);
                // Without this swell the 18 ms pulses would start and stop abruptly and crackle.
                envSwell(pulse, 0.3);
                s.add(pulse, t0 + p * 0.03, 0.06, c % 2 ? 0.6 : -0.6);
            }
        }
        // An owl far off.
        for (double t : {3.0, 3.5}) {
            Mono hoot = glide(Wave::Sine, 420, 380, 0.35);
            envSwell(hoot, 0.3);
            s.add(hoot, t, 0.12, 0.4);
        }
        reverb(s, 0.3, 1.3);
    });
    one("38_Light Switch Flick_STEREO_ONESHOT", 2, [](Stereo& s, Rng& r, int) {
        s.add(click(3000, r, 0.02), 0, 1.0);
        Mono body = tone(Wave::Sine, 1800, 0.03);
        envPerc(body, 0.0005, 0.006);
        s.add(body, 0.008, 0.5);
        // The second, lower click 25 ms later is the switch reaching its end position.
        s.add(click(2000, r, 0.02), 0.025, 0.6);
    });
    return e;
}

// The mix: the asset-pack tool masters each speech file to -18 dB (momentary loudness), which the
// speech player's volume of 0.4 makes -26 dB. Effects play at full volume and stay within 6 dB above
// that; the looping ambiences stay 6 dB below it. Both keep 2 dB in hand for the MP3 encoding.
constexpr double kEffectLoudnessDb = -22;
// From the speech level of -26 dB: 6 below it, minus the 2 in hand, makes -34. For effects, -26 +
// 6 - 2 makes -22.
constexpr double kLoopLoudnessDb = -34;

// The variant letter or number in a file name gives the variant index.
int variantOf(const std::string& file) {
    // Matches a single capital between underscores after a two-digit number: "06_B_Simple..."
    // gives 1. "26_Chalk..." doesn't match, because an 'h' follows the 'C'. More than eight
    // variants would need a higher limit than 'H'.
    if (file.size() > 4 && file[2] == '_' && file[4] == '_' && file[3] >= 'A' && file[3] <= 'H') return file[3] - 'A';
    auto p = file.find("Chalk writing_");
    // 14 is the length of the search text, so this reads the one digit after it; numbers of ten
    // and up wouldn't work.
    if (p != std::string::npos) return file[p + 14] - '0';
    return 0;
}

}  // namespace

// Returns 2 for a missing argument, 1 as soon as a file can't be written, and 0 when everything is
// done.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    // The output directory must already exist, since opening a file doesn't create it.
    std::FILE* list = std::fopen((dir + "/list.txt").c_str(), "w");
    if (!list) return 1;
    for (const Song& song : songs()) {
        // Seeding by name rather than by position means that adding or reordering tracks leaves
        // the random numbers of the others alone.
        Stereo s = renderSong(song, hashName(song.file));
        if (!writeWav(dir + "/" + song.file + ".wav", s, 2)) return 1;
        std::fprintf(list, "music\t2\t%s\n", song.file.c_str());
    }
    for (const Effect& fx : effects()) {
        Rng rng(hashName(fx.file));
        // Loops get their exact length. One-shots get 6 s of silence to work in, and whatever a
        // recipe adds beyond that is dropped.
        Stereo s(fx.loop ? samples(fx.loopSeconds) : samples(6), fx.loop);
        fx.make(s, rng, variantOf(fx.file));
        if (fx.loop) {
            // Loops are not trimmed, as a changed length would break the seam. Their lower peak
            // and loudness limit keep them in the background.
            master(s, fx.channels, 0.45, kLoopLoudnessDb);
        } else if (fx.file.rfind("02_", 0) == 0) {
            // The walk is looped by its sender: keep its exact four-step length.
            s.l.resize(samples(1.2));
            s.r.resize(samples(1.2));
            master(s, fx.channels, 0.85, kEffectLoudnessDb);
        } else {
            // Trimming comes before mastering, so its threshold applies to the level the recipe
            // produced. master() then measures only what is kept.
            trimTail(s);
            master(s, fx.channels, 0.85, kEffectLoudnessDb);
        }
        if (!writeWav(dir + "/" + fx.file + ".wav", s, fx.channels)) return 1;
        // One line per file, separated by tabs: kind, channels, name without extension. It is
        // written after the WAV, so the list only names files that were finished.
        std::fprintf(list, "sounds\t%d\t%s\n", fx.channels, fx.file.c_str());
    }
    // Closing writes out what is still buffered, so a full disk may only show up here.
    return std::fclose(list) == 0 ? 0 : 1;
}
