/*
 * Turns a JSON description of a tone into 16-bit mono samples. ParseTone checks the entry and
 * brings volume and ramps into range, and Synthesize relies on those ranges as it writes the notes
 * one after another.
 */
#include "engine/audio/Tone.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

ToneSpec ParseTone(const nlohmann::json& e) {
    if (!e.is_object()) throw std::invalid_argument("a tone is an object");
    ToneSpec t;
    std::string wave = e.value("wave", "sine");
    if (wave == "sine")
        t.wave = ToneSpec::Wave::Sine;
    else if (wave == "square")
        t.wave = ToneSpec::Wave::Square;
    else if (wave == "triangle")
        t.wave = ToneSpec::Wave::Triangle;
    else if (wave == "noise")
        t.wave = ToneSpec::Wave::Noise;
    else
        throw std::invalid_argument("unknown wave \"" + wave + "\"");
    const auto& notes = e.at("notes");
    if (!notes.is_array() || notes.empty()) throw std::invalid_argument("notes must be a list of [hz, ms]");
    for (const auto& n : notes) {
        // The upper limit bounds the memory one note can take: 60000 ms at rate 22050 is 1,323,000
        // samples. The frequency is not limited, and 0 or less gives silence.
        if (!n.is_array() || n.size() != 2 || !n[0].is_number() || !n[1].is_number() ||
            n[1].get<float>() <= 0 || n[1].get<float>() > 60000)
            throw std::invalid_argument("a note is [hz, ms] with 0 < ms <= 60000");
        t.notes.emplace_back(n[0].get<float>(), n[1].get<float>());
    }
    t.volume = std::clamp(e.value("volume", 0.5f), 0.0f, 1.0f);
    // A negative ramp could not be converted to the unsigned sample counts in Synthesize.
    t.attackMs = std::max(0.0f, e.value("attack", 5.0f));
    t.releaseMs = std::max(0.0f, e.value("release", 30.0f));
    return t;
}

std::vector<int16_t> Synthesize(const ToneSpec& spec, int rate) {
    std::vector<int16_t> out;
    // A fixed start value makes the noise the same on each call; the state runs on from note to
    // note.
    uint32_t noise = 0x12345678u;
    const float twoPi = 6.28318530718f;
    for (auto [hz, ms] : spec.notes) {
        // Fractions are cut off: at rate 22050 a 100 ms note has 2205 samples, a 5 ms attack 110
        // and a 30 ms release 661.
        auto n = static_cast<size_t>(ms * static_cast<float>(rate) / 1000.0f);
        auto attack = static_cast<size_t>(spec.attackMs * static_cast<float>(rate) / 1000.0f);
        auto release = static_cast<size_t>(spec.releaseMs * static_cast<float>(rate) / 1000.0f);
        float phase = 0;
        for (size_t i = 0; i < n; ++i) {
            float v = 0;
            if (hz > 0) {
                phase += hz / static_cast<float>(rate);
                // Keeps the phase within one turn, so long notes do not lose float precision.
                phase -= std::floor(phase);
                switch (spec.wave) {
                    case ToneSpec::Wave::Sine:
                        v = std::sin(twoPi * phase);
                        break;
                    case ToneSpec::Wave::Square:
                        v = phase < 0.5f ? 0.6f : -0.6f;
                        break;
                    case ToneSpec::Wave::Triangle:
                        // Phase 0 gives 1, 0.25 gives 0, 0.5 gives -1 and 0.75 gives 0 again.
                        v = 4 * std::abs(phase - 0.5f) - 1;
                        break;
                    case ToneSpec::Wave::Noise:
                        noise = noise * 1664525u + 1013904223u;
                        // The top 24 bits fit a float exactly and are spread over -1 up to just
                        // below 1.
                        v = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2 - 1;
                        break;
                }
            }
            float env = 1;  // short ramps keep notes from clicking
            if (attack > 0 && i < attack) env = static_cast<float>(i) / static_cast<float>(attack);
            // i is below n, so the subtraction cannot wrap. In a note too short for both ramps the
            // lower one wins.
            if (release > 0 && n - i <= release)
                env = std::min(env, static_cast<float>(n - i) / static_cast<float>(release));
            // Fits 16 bits only while volume is within 0 to 1, as ParseTone ensures.
            out.push_back(static_cast<int16_t>(std::lround(v * env * spec.volume * 32767.0f)));
        }
    }
    return out;
}

size_t ToneSamples(const ToneSpec& spec, int rate) {
    size_t n = 0;
    // Must cut off per note as Synthesize does: two 10 ms notes at 22050 give 220 + 220 = 440,
    // while 20 ms taken at once would give 441.
    for (auto [hz, ms] : spec.notes) n += static_cast<size_t>(ms * static_cast<float>(rate) / 1000.0f);
    return n;
}

}  // namespace engine
