// Writes the game's sixteen sounds as WAV files (16-bit mono, 22050 Hz), synthesised here from
// oscillators, envelopes and filtered noise. Deterministic: the same files on every build.
//
//   velloquin-soundgen <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0); }

// A small fixed-seed generator, so the noise is the same on every build.
struct Noise {
    std::uint32_t state = 0x2545F491u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2.0 - 1.0;
    }
};

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack, then exponential decay with the given time constant.
double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Rises, holds and falls linearly.
double Swell(double t, double length, double attack, double release) {
    if (t < 0 || t > length) return 0;
    double a = t < attack ? t / attack : 1.0;
    double r = t > length - release ? (length - t) / release : 1.0;
    return std::min(a, r);
}

double Triangle(double phase) {
    double p = phase - std::floor(phase);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// A tone whose frequency follows `freq(t)`; `shape` maps a phase in cycles to a sample.
void AddTone(Buffer& out, double start, double length, const std::function<double(double)>& freq,
             const std::function<double(double)>& envelope, double gain,
             const std::function<double(double)>& shape = [](double p) { return std::sin(2 * kPi * p); }) {
    double phase = 0;
    size_t first = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kRate;
        phase += freq(t) / kRate;
        size_t at = first + i;
        if (at >= out.size()) out.resize(at + 1, 0.0);
        out[at] += gain * envelope(t) * shape(phase);
    }
}

// Noise through a one-pole low-pass (`smooth` near 1 is darker) minus a slower one (removes rumble).
void AddNoise(Buffer& out, double start, double length, double smooth, const std::function<double(double)>& envelope,
              double gain, Noise& n) {
    double lp = 0, floorLp = 0;
    size_t first = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kRate;
        lp += (1 - smooth) * (n.Next() - lp);
        floorLp += 0.002 * (lp - floorLp);
        size_t at = first + i;
        if (at >= out.size()) out.resize(at + 1, 0.0);
        out[at] += gain * envelope(t) * (lp - floorLp);
    }
}

// Scales to the peak, with short fades so no clip starts or ends with a click.
void Finish(Buffer& b, double peak, bool fadeEnds = true) {
    double m = 1e-9;
    for (double s : b) m = std::max(m, std::fabs(s));
    for (double& s : b) s *= peak / m;
    if (!fadeEnds) return;
    size_t fade = std::min<size_t>(b.size() / 4, kRate / 200);
    for (size_t i = 0; i < fade; ++i) {
        double g = double(i) / double(fade);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

bool WriteWav(const std::filesystem::path& path, const Buffer& b) {
    std::vector<std::int16_t> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767));
    auto u32 = [](std::ofstream& f, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [](std::ofstream& f, std::uint16_t v) {
        f.put(static_cast<char>(v & 0xff));
        f.put(static_cast<char>(v >> 8));
    };
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const auto data = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    u32(f, 36 + data);
    f.write("WAVEfmt ", 8);
    u32(f, 16);
    u16(f, 1);
    u16(f, 1);
    u32(f, kRate);
    u32(f, kRate * 2);
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, data);
    for (std::int16_t s : pcm) u16(f, static_cast<std::uint16_t>(s));
    return static_cast<bool>(f);
}

// ---- the sounds ----

// A soft rising pop for every button.
Buffer Button() {
    Buffer b = Silence(0.14);
    AddTone(b, 0, 0.14, [](double t) { return 700 + 900 * std::min(t / 0.05, 1.0); },
            [](double t) { return Pluck(t, 0.004, 0.035); }, 1.0);
    AddTone(b, 0, 0.14, [](double) { return 2100; }, [](double t) { return Pluck(t, 0.002, 0.015); }, 0.25);
    Finish(b, 0.55);
    return b;
}

// The title and pond music: a calm pentatonic tune over a bass and soft chords, 16 bars of 3/4 at
// 108 beats a minute; tails wrap around, so the loop has no seam.
Buffer Music() {
    const double beat = 60.0 / 108.0;
    const int bars = 16;
    const double length = bars * 3 * beat;
    Buffer b = Silence(length);
    auto sine = [](double p) { return std::sin(2 * kPi * p); };
    // Tails that ring past the end fold back to the start.
    auto note = [&](double start, double dur, double midi, double gain, double decay, bool bright) {
        Buffer tmp;
        AddTone(tmp, 0, dur + decay * 4, [&](double t) { return Midi(midi) * (1 + 0.003 * std::sin(2 * kPi * 5 * t)); },
                [&](double t) { return Pluck(t, 0.012, decay) * (t < dur ? 1.0 : std::exp(-(t - dur) / (decay * 0.6))); },
                gain, bright ? std::function<double(double)>(Triangle) : std::function<double(double)>(sine));
        size_t first = static_cast<size_t>(start * kRate);
        for (size_t i = 0; i < tmp.size(); ++i) b[(first + i) % b.size()] += tmp[i];
    };
    // Chord roots per bar: C, A minor, F, G.
    const int roots[bars] = {48, 48, 45, 45, 41, 41, 43, 43, 48, 48, 45, 45, 41, 43, 48, 48};
    for (int bar = 0; bar < bars; ++bar) {
        double t0 = bar * 3 * beat;
        int r = roots[bar];
        bool minor = (r == 45);
        note(t0, beat * 2.6, r, 0.30, 0.9, false);                 // bass
        note(t0 + 2 * beat, beat * 0.9, r + 7, 0.18, 0.5, false);  // bass fifth
        for (int k : {0, minor ? 3 : 4, 7}) {                                // soft chord
            note(t0 + beat, beat * 0.8, r + 12 + k, 0.07, 0.35, false);
            note(t0 + 2 * beat, beat * 0.8, r + 12 + k, 0.06, 0.35, false);
        }
    }
    // Melody in C pentatonic: (bar, beat, length in beats, midi note).
    struct M {
        double at, len;
        int midi;
    };
    const M melody[] = {
        {0, 1, 76},  {1, 1, 79},  {2, 1, 81},  {3, 2, 79},  {5, 1, 76},  {6, 1, 74},  {7, 1, 72},  {8, 3, 74},
        {12, 1, 76}, {13, 1, 79}, {14, 1, 84}, {15, 2, 81}, {17, 1, 79}, {18, 1, 76}, {19, 1, 79}, {20, 3, 81},
        {24, 1, 84}, {25, 1, 81}, {26, 1, 79}, {27, 2, 76}, {29, 1, 74}, {30, 1, 72}, {31, 1, 74}, {32, 2, 76},
        {34, 1, 79}, {36, 1, 81}, {37, 1, 79}, {38, 1, 76}, {39, 1, 74}, {40, 1, 76}, {41, 1, 74}, {42, 3, 72},
        {45, 1, 67}, {46, 1, 69},
    };
    for (const M& m : melody) note(m.at * beat, m.len * beat * 0.85, m.midi, 0.22, 0.45, true);
    // A light shaker on the off-beats.
    Noise n;
    for (int i = 0; i < bars * 3; ++i) {
        Buffer tmp;
        AddNoise(tmp, 0, 0.08, 0.15, [](double t) { return Pluck(t, 0.003, 0.018); }, 0.05, n);
        size_t first = static_cast<size_t>((i + 0.5) * beat * kRate);
        for (size_t k = 0; k < tmp.size(); ++k) b[(first + k) % b.size()] += tmp[k];
    }
    Finish(b, 0.5, false);
    return b;
}

// Kibble poured from the bag: a quick run of small dry clicks.
Buffer DogFood() {
    Buffer b = Silence(0.55);
    Noise n;
    for (int i = 0; i < 11; ++i) {
        double at = 0.02 + i * 0.042 + 0.012 * std::sin(i * 2.3);
        AddNoise(b, at, 0.05, 0.35, [](double t) { return Pluck(t, 0.001, 0.008); }, 1.0 - i * 0.05, n);
        AddTone(b, at, 0.04, [i](double) { return 1800 + 260 * (i % 4); }, [](double t) { return Pluck(t, 0.001, 0.006); },
                0.3);
    }
    Finish(b, 0.55);
    return b;
}

// Food landing in the dog's bowl: two ringing clinks, the second lower.
Buffer FoodInHouse() {
    Buffer b = Silence(0.7);
    for (int i = 0; i < 2; ++i) {
        double at = i * 0.16;
        double f = i ? 1320 : 1760;
        AddTone(b, at, 0.5, [f](double) { return f; }, [](double t) { return Pluck(t, 0.002, 0.12); }, 0.6);
        AddTone(b, at, 0.5, [f](double) { return f * 2.76; }, [](double t) { return Pluck(t, 0.001, 0.05); }, 0.25);
    }
    Noise n;
    AddNoise(b, 0, 0.06, 0.5, [](double t) { return Pluck(t, 0.001, 0.01); }, 0.4, n);
    Finish(b, 0.55);
    return b;
}

// Two short barks: a buzzy falling voice with a breathy edge.
Buffer Bark() {
    Buffer b = Silence(0.5);
    Noise n;
    for (int i = 0; i < 2; ++i) {
        double at = i * 0.22;
        auto env = [](double t) { return Swell(t, 0.14, 0.01, 0.08); };
        AddTone(b, at, 0.15, [](double t) { return 520 - 1400 * t; }, env, 0.7,
                [](double p) { return std::tanh(3 * std::sin(2 * kPi * p)); });
        AddTone(b, at, 0.15, [](double t) { return 1040 - 2600 * t; }, env, 0.25);
        AddNoise(b, at, 0.15, 0.6, env, 0.5, n);
    }
    Finish(b, 0.6);
    return b;
}

// Stroking the dog: a soft brushing swish with a warm hum under it.
Buffer Stroke() {
    Buffer b = Silence(0.6);
    Noise n;
    AddNoise(b, 0, 0.6, 0.85, [](double t) { return Swell(t, 0.6, 0.2, 0.3) * (0.7 + 0.3 * std::sin(2 * kPi * 6 * t)); },
             1.0, n);
    AddTone(b, 0, 0.6, [](double t) { return 330 + 60 * t; }, [](double t) { return Swell(t, 0.6, 0.15, 0.35); }, 0.25);
    Finish(b, 0.45);
    return b;
}

// The dog's happy call: a rising, wobbling "awoo".
Buffer Cry() {
    Buffer b = Silence(0.55);
    AddTone(b, 0, 0.5, [](double t) { return 600 + 500 * std::sin(kPi * std::min(t / 0.5, 1.0)) + 25 * std::sin(2 * kPi * 7 * t); },
            [](double t) { return Swell(t, 0.5, 0.04, 0.2); }, 0.8,
            [](double p) { return std::sin(2 * kPi * p) + 0.3 * std::sin(4 * kPi * p); });
    Finish(b, 0.55);
    return b;
}

// A page turning: an airy swoosh that brightens.
Buffer Page() {
    Buffer b = Silence(0.32);
    Noise n;
    double lp = 0, lp2 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double smooth = 0.9 - 0.6 * (t / 0.32);
        lp += (1 - smooth) * (n.Next() - lp);
        lp2 += 0.05 * (lp - lp2);
        b[i] = (lp - lp2) * Swell(t, 0.32, 0.06, 0.2);
    }
    Finish(b, 0.5);
    return b;
}

// Scooping a fish: a watery plop; the three variants differ in pitch and splash.
Buffer Scoop(double pitch, double splash, double length) {
    Buffer b = Silence(length);
    AddTone(b, 0, length, [pitch](double t) { return pitch * (0.35 + 0.65 * std::exp(-t / 0.05)); },
            [](double t) { return Pluck(t, 0.003, 0.07); }, 0.9);
    Noise n;
    AddNoise(b, 0.02, length - 0.02, 0.55, [](double t) { return Pluck(t, 0.01, 0.08); }, splash, n);
    for (int i = 0; i < 3; ++i)
        AddTone(b, 0.08 + i * 0.05, 0.06, [pitch, i](double t) { return pitch * (1.4 + 0.3 * i) * (1 + 6 * t); },
                [](double t) { return Pluck(t, 0.002, 0.015); }, 0.18);
    Finish(b, 0.6);
    return b;
}

// Eating: three crunchy bites.
Buffer Eat() {
    Buffer b = Silence(0.6);
    Noise n;
    for (int i = 0; i < 3; ++i) {
        double at = i * 0.18;
        AddNoise(b, at, 0.12, 0.7, [](double t) { return Pluck(t, 0.003, 0.03) * (0.6 + 0.4 * std::sin(2 * kPi * 60 * t)); },
                 1.0, n);
        AddTone(b, at, 0.1, [](double t) { return 180 - 300 * t; }, [](double t) { return Pluck(t, 0.002, 0.03); }, 0.35);
    }
    Finish(b, 0.55);
    return b;
}

// The dog whistle: two bright notes sliding up.
Buffer Whistle() {
    Buffer b = Silence(0.6);
    AddTone(b, 0, 0.22, [](double t) { return 1500 + 900 * std::min(t / 0.08, 1.0) + 30 * std::sin(2 * kPi * 9 * t); },
            [](double t) { return Swell(t, 0.22, 0.02, 0.05); }, 0.8);
    AddTone(b, 0.27, 0.3, [](double t) { return 1900 + 700 * std::min(t / 0.1, 1.0) + 40 * std::sin(2 * kPi * 9 * t); },
            [](double t) { return Swell(t, 0.3, 0.02, 0.12); }, 0.8);
    Finish(b, 0.45);
    return b;
}

// A new egg: a sparkling arpeggio of bells.
Buffer NewEgg() {
    Buffer b = Silence(1.0);
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        double f = Midi(notes[i]);
        AddTone(b, i * 0.08, 0.7, [f](double) { return f; }, [](double t) { return Pluck(t, 0.002, 0.18); }, 0.5);
        AddTone(b, i * 0.08, 0.5, [f](double) { return f * 3.01; }, [](double t) { return Pluck(t, 0.001, 0.05); }, 0.12);
    }
    Finish(b, 0.5);
    return b;
}

// New fish food in the pond: a handful of bubbles rising.
Buffer NewFishFood() {
    Buffer b = Silence(0.7);
    const double base[] = {500, 650, 560, 760, 620, 880};
    for (int i = 0; i < 6; ++i) {
        double f = base[i];
        AddTone(b, i * 0.09, 0.12, [f](double t) { return f * (1 + 8 * t); }, [](double t) { return Pluck(t, 0.004, 0.03); },
                0.7);
    }
    Finish(b, 0.5);
    return b;
}

// Using an item: a quick rising major arpeggio with a shimmer on top.
Buffer ItemUse() {
    Buffer b = Silence(0.8);
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        double f = Midi(notes[i]);
        AddTone(b, i * 0.06, 0.35, [f](double) { return f; }, [](double t) { return Pluck(t, 0.004, 0.09); }, 0.45,
                [](double p) { return 0.7 * Triangle(p) + 0.3 * std::sin(2 * kPi * p); });
    }
    AddTone(b, 0.3, 0.45, [](double t) { return Midi(96) * (1 + 0.01 * std::sin(2 * kPi * 12 * t)); },
            [](double t) { return Pluck(t, 0.01, 0.15); }, 0.2);
    Finish(b, 0.5);
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velloquin-soundgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Sound {
        const char* name;
        std::function<Buffer()> make;
    };
    const Sound sounds[] = {
        {"SeAllButton", Button},
        {"BgmGame", Music},
        {"se_esa", DogFood},
        {"se_esainhaus", FoodInHouse},
        {"se_hoeru", Bark},
        {"se_naderu", Stroke},
        {"se_nakigoe", Cry},
        {"se_page", Page},
        {"se_shear1", [] { return Scoop(420, 0.5, 0.35); }},
        {"se_shear2", [] { return Scoop(560, 0.35, 0.3); }},
        {"se_shear3", [] { return Scoop(330, 0.7, 0.45); }},
        {"se_taberu", Eat},
        {"se_whistle", Whistle},
        {"se_new_egg", NewEgg},
        {"se_new_fish_food", NewFishFood},
        {"se_new_iem_use", ItemUse},
    };
    for (const Sound& s : sounds) {
        auto path = dir / (std::string(s.name) + ".wav");
        if (!WriteWav(path, s.make())) {
            std::fprintf(stderr, "velloquin-soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
