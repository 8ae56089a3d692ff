#pragma once
// What audio sources need from a sound device: clips from WAV files or from samples, and channels
// that play one clip each. The SDL backend plays through SDL2_mixer; the headless device plays
// nothing but keeps the state, so tests can read what would sound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/Tone.h"

namespace engine {

class ClipData {
  public:
    explicit ClipData(float seconds) : length(seconds) {}
    virtual ~ClipData() = default;
    const float length;  // seconds
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Nothing when the file is not a readable WAV file.
    virtual std::shared_ptr<ClipData> LoadWav(const std::filesystem::path& file) = 0;
    // 16-bit mono samples.
    virtual std::shared_ptr<ClipData> FromSamples(std::vector<int16_t> samples, int rate) = 0;
    // A synthesised tone; a device may make its samples only when it is first played.
    virtual std::shared_ptr<ClipData> FromTone(const ToneSpec& spec) {
        return FromSamples(Synthesize(spec), kToneRate);
    }

    virtual int OpenChannel() = 0;
    virtual void Play(int channel, const std::shared_ptr<ClipData>& clip, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetPaused(bool paused) = 0;
};

class HeadlessAudio : public AudioOutput {
  public:
    std::shared_ptr<ClipData> LoadWav(const std::filesystem::path& file) override;
    std::shared_ptr<ClipData> FromSamples(std::vector<int16_t> samples, int rate) override;
    int OpenChannel() override;
    void Play(int channel, const std::shared_ptr<ClipData>& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void SetPaused(bool) override {}
    // Clips started so far, so a test can count what would have sounded.
    int started() const { return started_; }

  private:
    struct Channel {
        std::shared_ptr<ClipData> clip;
        bool playing = false;
    };
    std::vector<Channel> channels_;
    int started_ = 0;
};

// The running backend's device, or a silent one (no engine, or a backend without sound).
AudioOutput& AudioDevice();

}  // namespace engine
