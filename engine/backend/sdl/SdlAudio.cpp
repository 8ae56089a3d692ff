/*
 * Plays clips on mixer channels and puts off the costly preparation of long ones. A clip goes from
 * tone to WAV image to mixer chunk, and Start asks for the last step just before playing. Play
 * hands a long unconverted clip to the engine's queue with a token in pending_, and the queued
 * call starts it only if that token still stands. Without a sound device the clips are plain
 * ClipData with a length, and playing them does nothing. The flag alive_ is shared with clips and
 * queued calls, which may outlive the SdlAudio object.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/Engine.h"
#include "logger/Console.h"

namespace engine::sdl {

namespace {
std::vector<uint8_t> WavImage(const std::vector<int16_t>& samples, int rate);
}  // namespace

// A clip made from samples keeps its WAV image until it is first played: the mixer's conversion to
// the device's rate takes a while for the music.
struct MixClip : ClipData {
    MixClip(Mix_Chunk* c, float seconds, std::shared_ptr<bool> alive)
        : ClipData(seconds), chunk(c), mixerAlive(std::move(alive)) {}
    // The flag is read first because a clip may be released after the mixer has closed; its chunk
    // is then left alone.
    ~MixClip() override {
        if (*mixerAlive && chunk) Mix_FreeChunk(chunk);  // halts the channels that play it
    }
    // Also true when a conversion has failed: nothing is left to convert then, so Play does not
    // defer such a clip again.
    bool converted() const { return chunk || (wav.empty() && !tone); }
    // Each stage is released once the next is made. If the mixer rejects the image, the image is
    // dropped too and later calls return null without another attempt.
    Mix_Chunk* Convert() {
        if (tone) {
            wav = WavImage(Synthesize(*tone), kToneRate);
            tone.reset();
        }
        if (!chunk && !wav.empty()) {
            // The mixer reads from wav's memory during the call and keeps its own converted
            // samples, so wav can be released afterwards. The final 1 makes it close the
            // SDL_RWops.
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
            wav = {};
        }
        return chunk;
    }
    Mix_Chunk* chunk;
    std::vector<uint8_t> wav;
    std::optional<ToneSpec> tone;  // samples not made yet
    std::shared_ptr<bool> mixerAlive;
};

namespace {

// Gives null for a null clip and for the plain ClipData handed out when there is no device.
MixClip* Mix(const std::shared_ptr<ClipData>& c) {
    return dynamic_cast<MixClip*>(c.get());
}

// Clips at least this long are converted on the frame after the one that first plays them, so that
// the music does not hold back a frame (the login screen's first one).
constexpr float kConvertLaterSeconds = 1.0f;

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    // Lowest byte first, as WAV requires: 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A WAV image in memory lets the mixer convert to the device's format.
std::vector<uint8_t> WavImage(const std::vector<int16_t>& samples, int rate) {
    // The image is mono 16-bit PCM behind a 44-byte header. 100 samples make 200 data bytes, a
    // RIFF size of 236 (all but the first 8 bytes) and 244 bytes in total.
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + bytes);
    for (char c : {'R', 'I', 'F', 'F'}) wav.push_back(static_cast<uint8_t>(c));
    Put32(wav, 36 + bytes);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) wav.push_back(static_cast<uint8_t>(c));
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, 1);
    Put32(wav, static_cast<uint32_t>(rate));
    Put32(wav, static_cast<uint32_t>(rate) * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    for (char c : {'d', 'a', 't', 'a'}) wav.push_back(static_cast<uint8_t>(c));
    Put32(wav, bytes);
    const size_t at = wav.size();
    wav.resize(at + bytes);
    if (bytes) std::memcpy(wav.data() + at, samples.data(), bytes);
    return wav;
}

}  // namespace

SdlAudio::SdlAudio() : alive_(std::make_shared<bool>(true)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Console::Write(Console::Level::Warning, std::string("> 没有声音设备，静音运行: ") + SDL_GetError());
        return;
    }
    ok_ = true;
}

// The flag is cleared before anything is torn down, so that clips released later skip the mixer
// and a queued play returns before it touches this object.
SdlAudio::~SdlAudio() {
    *alive_ = false;
    if (ok_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<ClipData> SdlAudio::LoadWav(const std::filesystem::path& file) {
    if (!ok_) return std::make_shared<ClipData>(0.0f);  // silent, but the clip exists
    Mix_Chunk* c = Mix_LoadWAV(file.string().c_str());
    if (!c) return nullptr;
    // The length assumes 44100 frames a second of 4 bytes each (two channels of 16 bits): 176400
    // bytes are one second.
    return std::make_shared<MixClip>(c, static_cast<float>(c->alen) / (44100.0f * 4), alive_);
}

std::shared_ptr<ClipData> SdlAudio::FromSamples(std::vector<int16_t> samples, int rate) {
    // The length is worked out even without a device, so silent clips still report it: 22050
    // samples at 44100 give 0.5 s.
    float seconds = rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0;
    if (!ok_ || rate <= 0) return std::make_shared<ClipData>(seconds);
    auto clip = std::make_shared<MixClip>(nullptr, seconds, alive_);
    clip->wav = WavImage(samples, rate);
    return clip;
}

std::shared_ptr<ClipData> SdlAudio::FromTone(const ToneSpec& spec) {
    const float seconds = static_cast<float>(ToneSamples(spec)) / static_cast<float>(kToneRate);
    // Short tones are synthesised at once. A long one keeps just its spec, its length coming from
    // the sample count alone.
    if (!ok_ || seconds < kConvertLaterSeconds) return FromSamples(Synthesize(spec), kToneRate);
    auto clip = std::make_shared<MixClip>(nullptr, seconds, alive_);
    clip->tone = spec;
    return clip;
}

int SdlAudio::OpenChannel() {
    // Numbers are handed out in sequence even without a device, and none is given back.
    int ch = channels_++;
    if (ok_) Mix_AllocateChannels(channels_);
    return ch;
}

void SdlAudio::Play(int channel, const std::shared_ptr<ClipData>& clip, bool loop, float volume) {
    MixClip* m = Mix(clip);
    if (!ok_ || !m || channel < 0 || channel >= channels_) return;
    pending_.resize(static_cast<size_t>(channels_), 0);
    // Whatever is played now replaces a deferred play on this channel. Zero means none is waiting;
    // tokens start at 1.
    pending_[static_cast<size_t>(channel)] = 0;
    Engine* engine = Engine::TryInstance();
    if (!m->converted() && clip->length >= kConvertLaterSeconds && engine) {
        const uint64_t token = ++lastToken_;
        pending_[static_cast<size_t>(channel)] = token;
        // The captured clip pointer keeps the clip alive until the call runs. If music waits on
        // channel 0 with token 1 and Stop sets the slot to 0, the call finds 0 instead of 1 and
        // returns.
        engine->Post([this, alive = alive_, clip, channel, loop, volume, token] {
            if (!*alive || static_cast<size_t>(channel) >= pending_.size() ||
                pending_[static_cast<size_t>(channel)] != token)
                return;  // stopped, or something else was played there meanwhile
            pending_[static_cast<size_t>(channel)] = 0;
            Start(channel, *Mix(clip), loop, volume);
        });
        return;
    }
    Start(channel, *m, loop, volume);
}

void SdlAudio::Start(int channel, MixClip& clip, bool loop, float volume) {
    if (!ok_) return;
    Mix_Chunk* c = clip.Convert();
    if (!c) return;
    // The volume is set before playing, so the clip doesn't begin at the channel's previous
    // volume. With a maximum of 128, 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void SdlAudio::Stop(int channel) {
    // Halting the mixer channel alone would not cancel a deferred play, which has not reached the
    // mixer yet.
    if (channel >= 0 && static_cast<size_t>(channel) < pending_.size())
        pending_[static_cast<size_t>(channel)] = 0;
    if (ok_ && channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (ok_ && channel >= 0 && channel < channels_)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A deferred play counts as playing, so a source doesn't look finished between Play and Start.
bool SdlAudio::IsPlaying(int channel) const {
    if (channel >= 0 && static_cast<size_t>(channel) < pending_.size() &&
        pending_[static_cast<size_t>(channel)])
        return true;  // starts on the next frame
    return ok_ && channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void SdlAudio::SetPaused(bool paused) {
    if (!ok_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine::sdl
