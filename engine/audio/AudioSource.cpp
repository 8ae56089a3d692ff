/*
 * Plays a source's clip on a channel that is opened at the first Play and then reused. A channel
 * number means something only on the device that gave it, so the source remembers both and
 * compares the device's address with the current one before using it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

int AudioSource::Channel() {
    AudioOutput& dev = AudioDevice();
    // After a change of device the old number could name another source's channel, so a new one is
    // opened.
    if (device_ != &dev || channel_ < 0) {
        device_ = &dev;
        channel_ = dev.OpenChannel();
    }
    return channel_;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (channel_ >= 0 && device_ == &AudioDevice()) device_->SetVolume(channel_, volume_);
}

void AudioSource::Play() {
    if (!clip_ || !clip_->data || !isActiveAndEnabled()) return;
    // Must come before device_ is used, since it is what sets device_.
    int ch = Channel();
    device_->Stop(ch);
    device_->Play(ch, clip_->data, loop_, volume_);
}

void AudioSource::Stop() {
    if (channel_ >= 0 && device_ == &AudioDevice()) device_->Stop(channel_);
}

bool AudioSource::isPlaying() const {
    return channel_ >= 0 && device_ == &AudioDevice() && device_->IsPlaying(channel_);
}

void AudioListener::SetPause(bool p) {
    pause_ = p;
    AudioDevice().SetPaused(p);
}

}  // namespace engine
