#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "logger/Console.h"

namespace engine::sdl {

namespace {

struct MixClip : ClipData {
    MixClip(Mix_Chunk* c, float seconds, std::shared_ptr<bool> alive)
        : ClipData(seconds), chunk(c), mixerAlive(std::move(alive)) {}
    ~MixClip() override {
        if (*mixerAlive) Mix_FreeChunk(chunk);  // halts the channels that play it
    }
    Mix_Chunk* chunk;
    std::shared_ptr<bool> mixerAlive;
};

Mix_Chunk* Chunk(const std::shared_ptr<ClipData>& c) {
    auto* m = dynamic_cast<MixClip*>(c.get());
    return m ? m->chunk : nullptr;
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

SdlAudio::SdlAudio() : alive_(std::make_shared<bool>(true)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Console::Write(Console::Level::Warning, std::string("> 没有声音设备，静音运行: ") + SDL_GetError());
        return;
    }
    ok_ = true;
}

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
    return std::make_shared<MixClip>(c, static_cast<float>(c->alen) / (44100.0f * 4), alive_);
}

std::shared_ptr<ClipData> SdlAudio::FromSamples(std::vector<int16_t> samples, int rate) {
    float seconds = rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0;
    if (!ok_ || rate <= 0) return std::make_shared<ClipData>(seconds);
    // A WAV image in memory lets the mixer convert to the device's format.
    std::vector<uint8_t> wav;
    auto bytes = static_cast<uint32_t>(samples.size() * 2);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    Put32(wav, 36 + bytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, 1);
    Put32(wav, static_cast<uint32_t>(rate));
    Put32(wav, static_cast<uint32_t>(rate) * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    Put32(wav, bytes);
    size_t at = wav.size();
    wav.resize(at + bytes);
    std::memcpy(wav.data() + at, samples.data(), bytes);
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!c) return nullptr;
    return std::make_shared<MixClip>(c, seconds, alive_);
}

int SdlAudio::OpenChannel() {
    int ch = channels_++;
    if (ok_) Mix_AllocateChannels(channels_);
    return ch;
}

void SdlAudio::Play(int channel, const std::shared_ptr<ClipData>& clip, bool loop, float volume) {
    Mix_Chunk* c = Chunk(clip);
    if (!ok_ || !c || channel < 0 || channel >= channels_) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void SdlAudio::Stop(int channel) {
    if (ok_ && channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (ok_ && channel >= 0 && channel < channels_)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool SdlAudio::IsPlaying(int channel) const {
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
