// The music is made after the frame that first plays it: a long synthesised tone is neither
// synthesised nor converted by the mixer before then, and is in the mixer after it; a short one plays
// at once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/Tone.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

ToneSpec Tone(float ms) {
    ToneSpec t;
    t.wave = ToneSpec::Wave::Triangle;
    t.notes = {{392, ms / 2}, {440, ms / 2}};
    return t;
}

}  // namespace

TEST(SdlAudioStart, ALongToneStartsOnTheNextFrameUnlessStoppedFirst) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine eng;
    sdl::SdlAudio audio;
    ASSERT_TRUE(audio.ok());
    const int ch = audio.OpenChannel();

    auto music = audio.FromTone(Tone(3000));
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->length, static_cast<float>(ToneSamples(Tone(3000))) / kToneRate);
    audio.Play(ch, music, true, 1);
    EXPECT_TRUE(audio.IsPlaying(ch));  // as far as the game can tell
    eng.Frame();
    EXPECT_TRUE(audio.IsPlaying(ch));
    EXPECT_NE(Mix_Playing(ch), 0);  // now in the mixer, looping

    // Stopped before its frame: it never starts.
    audio.Stop(ch);
    auto again = audio.FromTone(Tone(2000));
    audio.Play(ch, again, false, 1);
    audio.Stop(ch);
    EXPECT_FALSE(audio.IsPlaying(ch));
    eng.Frame();
    EXPECT_FALSE(audio.IsPlaying(ch));

    // A short sound plays within the call.
    auto click = audio.FromTone(Tone(80));
    audio.Play(ch, click, false, 1);
    EXPECT_TRUE(audio.IsPlaying(ch));
    audio.Stop(ch);
}
