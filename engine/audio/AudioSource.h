#pragma once
// Audio sources: a clip, looping, volume and the component's enabled switch; a disabled source
// starts nothing and stops when disabled. AudioListener::pause is the global pause: it holds what
// plays, and game code checks it before starting sounds.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    std::shared_ptr<ClipData> data;
    float length() const { return data ? data->length : 0; }
};

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ENGINE_CLONE(AudioSource)

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    float volume() const { return volume_; }
    void SetVolume(float v);

    // Starts the clip again whenever the source is enabled (music switched back on).
    bool playOnEnable = false;

    // Nothing without a clip or while the source is disabled or inactive.
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  protected:
    AudioSource(const AudioSource& o)
        : Component(o), playOnEnable(o.playOnEnable), clip_(o.clip_), loop_(o.loop_), volume_(o.volume_) {}

  private:
    int Channel();
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    int channel_ = -1;
    AudioOutput* device_ = nullptr;  // the device the channel belongs to
};

class AudioListener {
  public:
    static bool pause() { return pause_; }
    static void SetPause(bool p);

  private:
    static inline bool pause_ = false;
};

}  // namespace engine
