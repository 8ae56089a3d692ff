/*
 * Keeps the state of a sound device without making sound, and picks the device that audio sources
 * use. Clips carry only a length, and a channel is an index into a list that only grows, so an
 * index stays good for the device's life. Nothing here advances time: a channel counts as playing
 * from Play until Stop or until Play is given no clip.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Engine.h"

#include <array>
#include <fstream>
#include <string_view>

namespace engine {

std::shared_ptr<ClipData> HeadlessAudio::LoadWav(const std::filesystem::path& file) {
    // RIFF header: "RIFF", size, "WAVE"; the length is not needed without a mixer.
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> h{};
    if (!in.read(h.data(), h.size())) return nullptr;
    if (std::string_view(h.data(), 4) != "RIFF" || std::string_view(h.data() + 8, 4) != "WAVE")
        return nullptr;
    return std::make_shared<ClipData>(0.0f);
}

std::shared_ptr<ClipData> HeadlessAudio::FromSamples(std::vector<int16_t> samples, int rate) {
    // 22050 samples at rate 22050 give 1 second; a rate of 0 or less gives length 0 instead of a
    // division by zero.
    return std::make_shared<ClipData>(rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate)
                                               : 0.0f);
}

int HeadlessAudio::OpenChannel() {
    channels_.emplace_back();
    return static_cast<int>(channels_.size()) - 1;
}

void HeadlessAudio::Play(int channel, const std::shared_ptr<ClipData>& clip, bool, float) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    // A null clip releases the previous one and leaves the channel silent, without adding to the
    // count.
    channels_[channel] = {clip, clip != nullptr};
    if (clip) ++started_;
}

void HeadlessAudio::Stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[channel].playing = false;
}

void HeadlessAudio::SetVolume(int, float) {}

bool HeadlessAudio::IsPlaying(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[channel].playing;
}

AudioOutput& AudioDevice() {
    // Never destroyed: sources that outlive the engine (statics torn down at exit) still find it.
    static HeadlessAudio* const headless = new HeadlessAudio;
    // Looked up on each call, so the answer can change when an engine starts or goes away. Callers
    // that keep a channel must check that it belongs to the device returned now.
    Engine* e = Engine::TryInstance();
    AudioOutput* out = e ? e->backend().audio() : nullptr;
    return out ? *out : *headless;
}

}  // namespace engine
