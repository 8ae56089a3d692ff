#include "GameEngine/SoundManager.h"

#include "GameEngine/ChangeNotes.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/MediaAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::AudioSource;
using engine::PlayerPrefs;

void SoundManager::Awake() {
    Instance = this;
    backMusicSource = gameObject()->AddComponent<AudioSource>();
    uiSource = gameObject()->AddComponent<AudioSource>();
    normalSource = gameObject()->AddComponent<AudioSource>();
    // Switching the music back on in the settings brings the music back.
    backMusicSource->playOnEnable = true;
    SoundUpdate();
    // The coin sound of a money change, once a frame at most: a transaction's changes (a catch-up's
    // thousands of wages) come as one note after its commit, and a rolled-back one makes no sound.
    ChangeNotes::Subscribe<MoneyChanged>(this, [this](const MoneyChanged&) {
        if (coinFrame_ == engine::Time::frameCount()) return;
        coinFrame_ = engine::Time::frameCount();
        PlayUISound("ty_qian");
    });
}

void SoundManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void SoundManager::SoundUpdate() {
    float volume = PlayerPrefs::GetFloat("sz_val", 0.3f);
    bool music = PlayerPrefs::GetInt("sz_music", 1) == 1;
    bool sound = PlayerPrefs::GetInt("sz_sound", 1) == 1;
    if (backMusicSource) {
        backMusicSource->SetEnabled(music);
        backMusicSource->SetVolume(volume);
    }
    for (AudioSource* s : {uiSource.get(), normalSource.get()}) {
        if (!s) continue;
        s->SetEnabled(sound);
        s->SetVolume(volume);
    }
}

void SoundManager::PlaySound(AudioSource* source, const std::string& name, bool loop, float volume) {
    if (engine::AudioListener::pause()) return;
    auto it = resources.find(name);
    if (it == resources.end()) it = resources.emplace(name, engine::LoadClip("Sound/" + name)).first;
    if (!it->second || !source) return;
    source->Stop();
    source->SetClip(it->second);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->Play();
}

void SoundManager::SceneBackSound() {
    PlaySound(backMusicSource, "sc/bg_music", true, 0.3f);
}

void SoundManager::PlayUISound(const std::string& name) {
    PlaySound(uiSource, "ui/" + name, false, 1);
}

void SoundManager::PlaySceneSound(const std::string& name) {
    PlaySound(normalSource, "sc/" + name, false, 1);
}

void SoundManager::PlayBtnSound() {
    PlaySound(uiSource, "ui/ui_btn", false, 1);
}

void SoundManager::ChangeBackMusic(const std::string& name, bool loop, bool /*fade*/) {
    PlaySound(backMusicSource, name, loop, 1);
}
