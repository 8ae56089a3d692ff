#pragma once
// The audio service: background music, interface sounds and scene sounds on three sources of the
// game manager's object, under the player's sound preferences.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundManager : public engine::Component {
  public:
    static inline engine::Ref<SoundManager> Instance;

    static constexpr int MUSIC_OPEN = 1;
    static constexpr int MUSIC_CLOSE = 0;
    static inline const std::string IS_PAUSE = "is_pause";
    static inline const std::string BACK_MUSICE = "back_music";

    engine::Ref<engine::AudioSource> backMusicSource;
    engine::Ref<engine::AudioSource> uiSource;
    engine::Ref<engine::AudioSource> normalSource;
    // Clip name -> clip; a name whose clip is missing is kept with nothing and not looked up again.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> resources;

    void Awake() override;
    void OnDestroy() override;

    // Music on iff "sz_music" is 1, sounds iff "sz_sound" is 1, all volumes "sz_val".
    void SoundUpdate();
    void PlaySound(engine::AudioSource* source, const std::string& name, bool loop, float volume);
    void SceneBackSound();
    void PlayUISound(const std::string& name);
    void PlaySceneSound(const std::string& name);
    void PlayBtnSound();
    void ChangeBackMusic(const std::string& name, bool loop, bool fade);

  private:
    int64_t coinFrame_ = -1;  // the frame the coin sound last played in
};
