/*
 * Drives sources through whole frames of a test world and checks when they play, hold and end.
 * Stepping a frame ends in AudioSystem::EndFrame, which pushes the sources' settings to their
 * voices, moves the voices on and reads the results back. With the silent device a voice moves by
 * exactly the frame's real time, so the tests can name the very frame in which a sound ends. Two
 * tests switch to an SDL device instead, one that fails to open and one that renders from its own
 * thread. Components are destroyed at the end of the frame, so checks on removal step one frame
 * first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "testing/test_world.h"

namespace qv {
namespace {

// Half a second: 30 frames of the test world's 1/60 s step.
constexpr float kClipSeconds = 0.5f;
constexpr int kClipFrames = 30;

// A constant value makes a mixed sample depend on the gains alone, wherever in the clip it is
// read.
std::unique_ptr<AudioClip> ConstantClip(float seconds, float value = 0.5f) {
  return std::make_unique<AudioClip>(
      "constant", AudioClip::Samples(static_cast<size_t>(seconds * AudioClip::kSampleRate), value));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The device preference and the listener's volume are static and would carry over into the next
  // test.
  void TearDown() override {
    AudioSystem::UseSilentDevice();
    AudioListener::volume = 1.f;
  }
  // The clip is set after AddComponent, so playOnAwake finds none when the source is enabled on an
  // active object, and the source waits for Play. A null clip argument means the fixture's clip,
  // so a test that wants no clip must clear it afterwards.
  AudioSource* AddSource(GameObject* go = nullptr, AudioClip* c = nullptr) {
    AudioSource* s = (go ? go : speaker)->AddComponent<AudioSource>();
    s->clip = c ? c : clip.get();
    return s;
  }
  AudioSource* AddPlaying(float pitch = 1.f, bool loop = false) {
    AudioSource* s = AddSource();
    s->pitch = pitch;
    s->loop = loop;
    s->Play();
    return s;
  }
  AudioSystem& system() { return tw.world().GetSystem<AudioSystem>(); }

  // Declared before the world so that it is destroyed after it, since sources hold plain pointers
  // to the clip. The speaker comes last because the world must exist before an object is made in
  // it.
  std::unique_ptr<AudioClip> clip = ConstantClip(kClipSeconds);
  TestWorld tw;
  GameObject* speaker = GameObject::Create("Speaker");
};

// One sound after another on one object: finished sources go, playing ones stay.
TEST_F(AudioSourceTest, PlayingOnANewSourceRemovesOnlyFinishedSources) {
  AudioSource* finished = AddPlaying();
  // Two frames more than the clip needs, so the source has surely ended.
  tw.StepFrames(kClipFrames + 2);
  ASSERT_FALSE(finished->isPlaying());
  AudioSource* playing = AddPlaying();
  AudioSource* fresh = PlayOnNewSource(*speaker, clip.get(), 0.25f);
  tw.StepFrames(1);
  // The finished source was only marked by Destroy and leaves at the end of this frame, which
  // leaves the playing one and the fresh one.
  EXPECT_EQ(speaker->GetComponents<AudioSource>().size(), 2u);
  EXPECT_TRUE(playing->isPlaying());
  EXPECT_TRUE(fresh->isPlaying());
  EXPECT_FLOAT_EQ(fresh->volume, 0.25f);
  EXPECT_FALSE(fresh->loop);
  AudioSource* silent = PlayOnNewSource(*speaker, nullptr, 1.f, true);
  EXPECT_FALSE(silent->isPlaying());
  EXPECT_TRUE(silent->loop);
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthScaledByPitch) {
  struct Case {
    float pitch;
    int frames;
  } cases[] = {{1.f, kClipFrames}, {2.f, kClipFrames / 2}, {0.5f, kClipFrames * 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    AudioSource* s = AddPlaying(c.pitch);
    EXPECT_TRUE(s->isPlaying());
    // Stops one frame short of the end and then takes that last frame, so ending a frame early
    // fails as well as ending late. At pitch 2 the clip lasts 15 frames: after 14 the time is 14 *
    // 2 / 60 = 0.467 s, and the next step reaches 0.5 s.
    tw.StepFrames(c.frames - 1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), (c.frames - 1) * c.pitch / 60.f, 1e-3f);
    tw.StepFrames(1);
    EXPECT_FALSE(s->isPlaying());
    // A one-shot that runs out is rewound by the mixer, so its time reads 0 rather than the clip's
    // length.
    EXPECT_EQ(s->time(), 0.f);
    Destroy(s);
  }
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhateverTheTimeScale) {
  // The silent device is fed the unscaled frame time, so even a scale of 0 must end the clip after
  // the same 30 frames.
  for (float scale : {0.f, 0.25f, 3.f}) {
    Time::timeScale = scale;
    AudioSource* s = AddPlaying();
    tw.StepFrames(kClipFrames - 1);
    EXPECT_TRUE(s->isPlaying()) << scale;
    tw.StepFrames(1);
    EXPECT_FALSE(s->isPlaying()) << scale;
    Destroy(s);
  }
}

TEST_F(AudioSourceTest, PauseHoldsAndUnPauseOrPlayGoesOn) {
  AudioSource* s = AddPlaying();
  tw.StepFrames(10);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  const float held = s->time();
  // Longer than the whole clip, so a pause that let the voice run on would end it here.
  tw.StepFrames(100);
  EXPECT_FLOAT_EQ(s->time(), held);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  tw.StepFrames(10);
  s->Pause();
  tw.StepFrames(5);
  s->Play();  // on a paused source: resumes where it was
  // Only frames spent playing count: 10 before the first pause, 10 after it and 9 here make 29,
  // and the next one ends the clip. The 100 and 5 paused frames add nothing.
  tw.StepFrames(kClipFrames - 20 - 1);
  EXPECT_TRUE(s->isPlaying());
  tw.StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();  // not paused: nothing
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  AudioSource* s = AddPlaying(1.f, true);
  // Three full passes of 30 frames and 6 more, so the position has wrapped to 6 / 60 = 0.1 s.
  tw.StepFrames(kClipFrames * 3 + 6);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 6.f / 60.f, 1e-3f);
  s->loop = false;  // the loop ends at the end of the current pass
  // The current pass is 6 frames in, so 24 more bring it to its end.
  tw.StepFrames(kClipFrames - 6);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndPlayRestarts) {
  AudioSource* s = AddPlaying();
  tw.StepFrames(12);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.f);
  tw.StepFrames(3);
  EXPECT_EQ(s->time(), 0.f);
  s->Play();
  tw.StepFrames(10);
  s->Play();  // playing: starts over
  // Counted from the second Play: without the restart the 10 frames already played would end the
  // clip after 20.
  tw.StepFrames(kClipFrames - 1);
  EXPECT_TRUE(s->isPlaying());
  tw.StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SetTimeSeeksInsideTheClip) {
  AudioSource* s = AddPlaying();
  // The half frame keeps the end away from a frame boundary, where rounding could decide the
  // result. The position is 25.5 frames in, so four steps reach 29.5 and the fifth passes 30.
  s->SetTime(kClipSeconds - 4.5f / 60.f);
  tw.StepFrames(4);
  EXPECT_TRUE(s->isPlaying());
  tw.StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->SetTime(-3.f);
  EXPECT_EQ(s->time(), 0.f);
  s->SetTime(99.f);  // held at the very end: it ends in the next frame
  // The position is kept just below the end, but the cast to float may round it up to the full
  // length, so equality is allowed.
  EXPECT_LE(s->time(), kClipSeconds);
  tw.StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SeveralSourcesPerObjectPlayApart) {
  // 15 frames long, so it ends when the fixture's clip is halfway through.
  auto shortClip = ConstantClip(0.25f);
  AudioSource* a = AddPlaying();
  AudioSource* b = AddSource(speaker, shortClip.get());
  b->Play();
  AudioSource* c = AddSource();  // never played
  EXPECT_EQ(speaker->GetComponents<AudioSource>(), (std::vector<AudioSource*>{a, b, c}));
  tw.StepFrames(15);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  EXPECT_FALSE(c->isPlaying());
}

TEST_F(AudioSourceTest, OneShotPatternRemovesIdleSourcesAndPlaysOnANewOne) {
  // The game's one-shot: destroy the idle sources, add one, play on the last idle one (the new one).
  auto playOneShot = [&] {
    for (AudioSource* s : speaker->GetComponents<AudioSource>())
      if (!s->isPlaying()) Destroy(s);
    // The sources destroyed above are still listed until the end of the frame and are not playing
    // either. The new one is added last, so the last idle source found below is the new one.
    speaker->AddComponent<AudioSource>();
    AudioSource* fresh = nullptr;
    for (AudioSource* s : speaker->GetComponents<AudioSource>())
      if (!s->isPlaying()) fresh = s;
    fresh->volume = 0.25f;
    fresh->clip = clip.get();
    fresh->Play();
    return fresh;
  };
  AudioSource* first = playOneShot();
  tw.StepFrames(10);
  // Starts 10 frames after the first, which is still playing and so must be kept. The first then
  // ends at frame 30 and the second at frame 40.
  AudioSource* second = playOneShot();
  EXPECT_NE(first, second);
  tw.StepFrames(kClipFrames);  // both have ended
  playOneShot();
  tw.StepFrames(1);
  EXPECT_EQ(speaker->GetComponents<AudioSource>().size(), 1u);
  EXPECT_EQ(system().sourceCount(), 1u);
}

TEST_F(AudioSourceTest, RemovedWhilePlayingLeavesTheOthersPlaying) {
  AudioSource* gone = AddPlaying();
  AudioSource* kept = AddPlaying();
  tw.StepFrames(5);
  Destroy(gone);
  EXPECT_TRUE(gone->isPlaying());  // still there until the end of the frame
  tw.StepFrames(1);
  EXPECT_EQ(system().sourceCount(), 1u);
  {
    // The lock's block must end before the next StepFrames, which takes the same non-recursive
    // mutex to sync and would deadlock.
    auto lock = system().mixer().Lock();
    EXPECT_EQ(system().mixer().voiceCount(), 1u);
  }
  // With the 5 and 1 frames before, this makes 29 frames for the kept source, and the step after
  // it is its last.
  tw.StepFrames(kClipFrames - 7);
  EXPECT_TRUE(kept->isPlaying());
  tw.StepFrames(1);
  EXPECT_FALSE(kept->isPlaying());
  Destroy(speaker);
  tw.StepFrames(1);
  EXPECT_EQ(system().sourceCount(), 0u);
}

TEST_F(AudioSourceTest, DeactivatingStopsAndPlayOnAwakeStartsAgain) {
  GameObject* child = GameObject::Create("Child", speaker);
  AudioSource* once = AddSource(child);
  once->playOnAwake = false;
  once->Play();
  AudioSource* auto_ = AddSource(child);  // playOnAwake: starts as soon as it is enabled with a clip
  EXPECT_FALSE(auto_->isPlaying());       // it had no clip when it was added
  // Turning it off and on runs OnEnable a second time, now with a clip to start.
  auto_->SetEnabled(false);
  auto_->SetEnabled(true);
  EXPECT_TRUE(auto_->isPlaying());
  tw.StepFrames(10);
  // The sources sit on the child, so this checks that deactivating a parent reaches them through
  // OnDisable, which stops and rewinds.
  speaker->SetActive(false);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_FALSE(auto_->isPlaying());
  EXPECT_EQ(once->time(), 0.f);
  {
    LogCapture log;
    once->Play();
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));
  }
  tw.StepFrames(10);
  speaker->SetActive(true);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(auto_->isPlaying());
  EXPECT_EQ(auto_->time(), 0.f);
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceRefusesToPlay) {
  AudioSource* s = AddPlaying();
  // Cleared so that enabling the source again below cannot start it, and only the refused Play is
  // tested.
  s->playOnAwake = false;
  tw.StepFrames(3);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  LogCapture log;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains("disabled audio source"));
  s->SetEnabled(true);
  EXPECT_FALSE(s->isPlaying());
  AudioSource* noClip = AddSource();
  noClip->clip = nullptr;
  noClip->Play();
  EXPECT_FALSE(noClip->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeInATreeBuiltBeforeItWakes) {
  GameObject* root = nullptr;
  AudioSource* music = nullptr;
  {
    // The clip is set while the tree is still being built, so OnEnable finds it when AwakeTree
    // runs and playOnAwake can start it.
    World::BuildScope build(tw.world());
    root = GameObject::Create("Camera");
    music = root->AddComponent<AudioSource>();
    music->clip = clip.get();
    music->loop = true;
  }
  EXPECT_FALSE(music->isPlaying());
  tw.world().AwakeTree(*root);
  EXPECT_TRUE(music->isPlaying());
  tw.StepFrames(kClipFrames * 2);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, MutedSoundStillEnds) {
  AudioSource* s = AddPlaying();
  s->mute = true;
  tw.StepFrames(kClipFrames);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumesMuteAndListenerReachTheMix) {
  auto loud = ConstantClip(kClipSeconds, 1.f);
  // The clip is all ones, so the expected sample is the gain itself. Both volumes are clamped to
  // [0, 1] before they are multiplied: 0.25 * 0.5 gives 0.125, 4 counts as 1, -1 as 0, and a
  // listener at 7 leaves 0.5 unchanged.
  struct Case {
    float volume;
    bool mute;
    float listener;
    float expected;
  } cases[] = {{0.25f, false, 1.f, 0.25f}, {0.25f, false, 0.5f, 0.125f}, {1.f, true, 1.f, 0.f},
               {4.f, false, 1.f, 1.f},     {-1.f, false, 1.f, 0.f},     {0.5f, false, 7.f, 0.5f}};
  for (const Case& c : cases) {
    AudioSource* s = AddSource(speaker, loud.get());
    s->volume = c.volume;
    s->mute = c.mute;
    AudioListener::volume = c.listener;
    s->Play();
    // The step hands the settings to the voice; the mixer is then rendered by hand, since the
    // silent device produces no samples.
    tw.StepFrames(1);
    float out[2] = {};
    system().mixer().Render(out, 1);
    EXPECT_FLOAT_EQ(out[0], c.expected) << c.volume << " " << c.mute << " " << c.listener;
    EXPECT_FLOAT_EQ(out[1], c.expected);
    Destroy(s);
    // Lets the destroyed source give up its voice, which would otherwise add to the next case's
    // mix.
    tw.StepFrames(1);
  }
}

TEST_F(AudioSourceTest, ClipChangedOrClearedWhilePlaying) {
  AudioSource* s = AddPlaying();
  tw.StepFrames(5);
  auto shortClip = ConstantClip(0.05f);  // 3 frames: the position is already past it
  // The position is kept when the clip changes, so the voice stands 5 frames into a clip of 3 and
  // ends at its next move.
  s->clip = shortClip.get();
  tw.StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
  s->clip = clip.get();
  s->Play();
  tw.StepFrames(1);
  s->clip = nullptr;
  tw.StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
  s->clip = clip.get();
  tw.StepFrames(1);  // a new clip does not start by itself
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SdlDeviceThatCannotOpenFallsBackToSilent) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioSource* s = AddPlaying();
  {
    LogCapture log;
    EXPECT_FALSE(AudioSystem::UseSdlDevice());
    EXPECT_TRUE(log.Contains("No audio device"));
  }
  EXPECT_FALSE(system().audible());
  tw.StepFrames(kClipFrames);
  EXPECT_FALSE(s->isPlaying());  // the silent device still moved it on
  if (previous) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

// Looks through the drivers built into this SDL; the string_view compares the characters and not
// the pointers.
bool HasAudioDriver(const char* name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (std::string_view(SDL_GetAudioDriver(i)) == name) return true;
  return false;
}

// SDL's "disk" driver runs the device thread in real time and writes what the callback renders to
// a file: the whole path from a source to the device's buffer, on any machine.
TEST_F(AudioSourceTest, SdlDeviceRendersFromItsOwnThread) {
  if (!HasAudioDriver("disk")) GTEST_SKIP() << "this SDL has no disk audio driver";
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_audio_" + std::to_string(::getpid()) + ".raw");
  // Both variables must be set before the device is opened, as SDL reads them then.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ASSERT_TRUE(AudioSystem::UseSdlDevice());
  EXPECT_TRUE(system().audible());
  auto tone = ConstantClip(0.1f, 0.8f);
  AudioSource* s = AddSource(speaker, tone.get());
  s->volume = 0.5f;
  s->Play();
  // Frames in real time until the device's report of the end comes back (or a generous limit).
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The device's thread moves the voice on, and a source learns of its end only in the sync of a
  // stepped frame, so the loop must keep stepping. The sleep keeps frames near real time.
  do {
    tw.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  } while (s->isPlaying() && std::chrono::steady_clock::now() < limit);
  EXPECT_FALSE(s->isPlaying());
  AudioSystem::UseSilentDevice();  // closes the device, which flushes the file
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(file, std::ios::binary);
  std::vector<float> written;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) written.push_back(v);
  in.close();
  std::filesystem::remove(file);
  // 0.8 at volume 0.5 is 0.4, and halving a float is exact, so comparing with == finds the clip's
  // samples. Each frame holds two of them, left and right.
  const size_t loudFrames = static_cast<size_t>(std::count(written.begin(), written.end(), 0.4f)) / 2;
  // All of the clip, once, at its volume: 0.1 s, give or take the last partial buffer.
  EXPECT_NEAR(static_cast<double>(loudFrames), 0.1 * AudioClip::kSampleRate, 2.0);
}

}  // namespace
}  // namespace qv
