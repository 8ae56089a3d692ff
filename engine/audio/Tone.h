#pragma once
// Short tones synthesised from a clip manifest, so the game's interface and scene sounds exist
// without recorded files. A manifest entry: {"wave": "sine|square|triangle|noise",
// "notes": [[hz, ms], ...], "volume": 0..1, "attack": ms, "release": ms}; hz 0 is a rest.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct ToneSpec {
    enum class Wave { Sine, Square, Triangle, Noise } wave = Wave::Sine;
    std::vector<std::pair<float, float>> notes;  // frequency (Hz), duration (ms)
    float volume = 0.5f;
    float attackMs = 5, releaseMs = 30;
};

constexpr int kToneRate = 22050;

// Throws std::invalid_argument with a message naming the field for a malformed entry.
ToneSpec ParseTone(const nlohmann::json& entry);
std::vector<int16_t> Synthesize(const ToneSpec& spec, int rate = kToneRate);
// How many samples Synthesize gives, without making them.
size_t ToneSamples(const ToneSpec& spec, int rate = kToneRate);

}  // namespace engine
