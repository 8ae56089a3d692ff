#pragma once
// Sound through SDL2_mixer: one mixer channel per audio source.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::sdl {

struct MixClip;

class SdlAudio : public AudioOutput {
  public:
    // Opens the mixer; ok() tells whether a sound device was found (the game runs silent without).
    SdlAudio();
    ~SdlAudio() override;
    bool ok() const { return ok_; }

    std::shared_ptr<ClipData> LoadWav(const std::filesystem::path& file) override;
    std::shared_ptr<ClipData> FromSamples(std::vector<int16_t> samples, int rate) override;
    // A long tone (the music) is synthesised and converted only when it is first played.
    std::shared_ptr<ClipData> FromTone(const ToneSpec& spec) override;
    int OpenChannel() override;
    void Play(int channel, const std::shared_ptr<ClipData>& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void SetPaused(bool paused) override;

  private:
    // Converts the clip (the music: the frame after it was asked for) and plays it.
    void Start(int channel, MixClip& clip, bool loop, float volume);
    bool ok_ = false;
    int channels_ = 0;
    std::shared_ptr<bool> alive_;
    std::vector<uint64_t> pending_;  // per channel: the deferred play that may still start there
    uint64_t lastToken_ = 0;
};

}  // namespace engine::sdl
