/*
 * Tests the mixer alone, with voices set up by hand in place of AudioSystem. A test starts voices,
 * renders a few frames into a buffer and checks both the samples and where the voices ended up.
 * Output is interleaved stereo, so frame k is at out[2 * k] and out[2 * k + 1]. No second thread
 * runs here, so the tests look at voices between renders without taking the lock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"

namespace qv {
namespace {

std::shared_ptr<const AudioClip::Samples> Constant(size_t frames, float value) {
  return std::make_shared<const AudioClip::Samples>(frames, value);
}

// Sample i holds i, so an interpolated read shows where between samples it fell.
std::shared_ptr<const AudioClip::Samples> Ramp(size_t frames) {
  AudioClip::Samples s(frames);
  // Dividing by the length keeps the values below 1, out of reach of the final clamp: in a ramp of
  // 100, sample 4 reads 0.04.
  for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames);
  return std::make_shared<const AudioClip::Samples>(std::move(s));
}

class MixerTest : public ::testing::Test {
 protected:
  // Ids, not references: adding a voice may move the others.
  Mixer::VoiceId Start(std::shared_ptr<const AudioClip::Samples> samples, float gain = 1.f, float pitch = 1.f,
                       bool loop = false) {
    // AddVoice expects the lock to be held, while Render takes it itself, so it must be released
    // again when Start returns.
    auto lock = mixer.Lock();
    const Mixer::VoiceId id = mixer.AddVoice();
    Mixer::Voice& v = mixer.voice(id);
    v.samples = std::move(samples);
    v.gain = gain;
    v.pitch = pitch;
    v.loop = loop;
    v.playing = true;
    return id;
  }
  Mixer::Voice& V(Mixer::VoiceId id) { return mixer.voice(id); }
  std::vector<float> Render(int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 123.f);  // stale data must not leak through
    mixer.Render(out.data(), frames);
    return out;
  }
  Mixer mixer;
};

TEST_F(MixerTest, SumsVoicesIntoBothChannelsWithGainAndClamps) {
  Start(Constant(100, 0.5f), 0.5f);
  Start(Constant(100, 0.2f), 1.f);
  auto out = Render(4);
  // 0.5 * 0.5 + 0.2 * 1 = 0.45. Half the master gain then gives 0.225, and a third voice at 0.9
  // brings the sum to 1.35, which is clamped to 1.
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.45f);
  mixer.masterGain = 0.5f;
  out = Render(1);
  EXPECT_FLOAT_EQ(out[0], 0.225f);
  mixer.masterGain = 1.f;
  Start(Constant(100, 0.9f), 1.f);
  out = Render(1);
  EXPECT_FLOAT_EQ(out[0], 1.f);
  EXPECT_FLOAT_EQ(out[1], 1.f);
}

TEST_F(MixerTest, NothingPlayingGivesSilence) {
  const Mixer::VoiceId v = Start(Constant(100, 0.5f));
  V(v).playing = false;
  for (float s : Render(8)) EXPECT_EQ(s, 0.f);
  EXPECT_EQ(V(v).position, 0.0);
}

TEST_F(MixerTest, PitchResamplesWithLinearInterpolation) {
  // Each output frame moves half a sample, so four frames read positions 0, 0.5, 1 and 1.5 and
  // leave the voice at 2.
  const Mixer::VoiceId slow = Start(Ramp(100), 1.f, 0.5f);
  auto out = Render(4);
  EXPECT_FLOAT_EQ(out[0], 0.f);
  EXPECT_FLOAT_EQ(out[2], 0.005f);  // halfway between samples 0 and 1
  EXPECT_FLOAT_EQ(out[4], 0.01f);
  EXPECT_FLOAT_EQ(out[6], 0.015f);
  EXPECT_DOUBLE_EQ(V(slow).position, 2.0);
  // Silences the first voice, which would otherwise be summed into the samples checked next.
  V(slow).playing = false;
  const Mixer::VoiceId fast = Start(Ramp(100), 1.f, 2.f);
  out = Render(3);
  EXPECT_FLOAT_EQ(out[4], 0.04f);  // sample 4 at the third output frame
  EXPECT_DOUBLE_EQ(V(fast).position, 6.0);
}

TEST_F(MixerTest, OneShotEndsMidBufferAndRewinds) {
  const Mixer::VoiceId v = Start(Constant(10, 0.5f));
  auto out = Render(16);
  // The last sample is read at exactly position 9, with no fraction, so the fade towards silence
  // past the end does not lower it.
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[2 * i], 0.5f) << i;
  for (int i = 10; i < 16; ++i) EXPECT_EQ(out[2 * i], 0.f) << i;
  EXPECT_FALSE(V(v).playing);
  EXPECT_TRUE(V(v).finished);
  EXPECT_EQ(V(v).position, 0.0);
}

TEST_F(MixerTest, LoopWrapsAndReadsItsStartAcrossTheSeam) {
  const Mixer::VoiceId v = Start(Ramp(10), 1.f, 0.5f, true);
  // Starts on the last sample. Half steps read 9, 9.5 and then 10, which wraps to 0, and the voice
  // ends at 0.5.
  V(v).position = 9.0;
  auto out = Render(3);
  EXPECT_FLOAT_EQ(out[0], 0.9f);
  EXPECT_FLOAT_EQ(out[2], 0.45f);  // between the last sample (0.9) and the first (0)
  EXPECT_FLOAT_EQ(out[4], 0.f);
  EXPECT_TRUE(V(v).playing);
  EXPECT_FALSE(V(v).finished);
  EXPECT_DOUBLE_EQ(V(v).position, 0.5);
}

// The reading a voice should give at output frame k, worked out directly from k.
float Expected(const AudioClip::Samples& pcm, double step, int k, bool loop) {
  // Multiplying afresh for each frame avoids the rounding that Render gathers by adding steps, so
  // the two can be compared within a small tolerance.
  double pos = k * step;
  const double n = static_cast<double>(pcm.size());
  if (pos >= n) {
    if (!loop) return 0.f;
    pos = std::fmod(pos, n);
  }
  const size_t i0 = static_cast<size_t>(pos);
  const float s1 = i0 + 1 < pcm.size() ? pcm[i0 + 1] : (loop ? pcm[0] : 0.f);
  return pcm[i0] + (s1 - pcm[i0]) * static_cast<float>(pos - static_cast<double>(i0));
}

TEST_F(MixerTest, LongBuffersMatchSampleBySampleReading) {
  // Short against the 4096 frames rendered, so every pitch reaches the end: at 0.61 a loop wraps
  // twice, at 3 it wraps 12 times. This covers both Render's unchecked runs and its single reads
  // at the seam.
  AudioClip::Samples pcm(997);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = std::sin(static_cast<float>(i) * 0.37f) * 0.5f;
  const auto shared = std::make_shared<const AudioClip::Samples>(pcm);
  for (bool loop : {true, false}) {
    for (float pitch : {1.f, 1.37f, 0.61f, 3.f}) {
      SCOPED_TRACE(testing::Message() << "loop " << loop << " pitch " << pitch);
      Mixer fresh;
      {
        auto lock = fresh.Lock();
        Mixer::Voice& v = fresh.voice(fresh.AddVoice());
        v.samples = shared;
        v.pitch = pitch;
        v.loop = loop;
        v.playing = true;
      }
      constexpr int kFrames = 4096;
      std::vector<float> out(2 * kFrames);
      fresh.Render(out.data(), kFrames);
      // Mismatches are counted and checked once, so a fault gives one failure for each case and
      // not thousands.
      int wrong = 0;
      for (int k = 0; k < kFrames; ++k)
        if (std::abs(out[2 * k] - Expected(pcm, pitch, k, loop)) > 1e-4f || out[2 * k + 1] != out[2 * k]) ++wrong;
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(MixerTest, AdvanceMovesLikeRenderingAndSilentVoicesStillMove) {
  const Mixer::VoiceId heard = Start(Constant(100000, 0.1f), 1.f, 1.5f);
  // With no gain, Render skips the samples and moves the voice in one jump, which must land where
  // the heard voice does.
  const Mixer::VoiceId muted = Start(Constant(100000, 0.1f), 0.f, 1.5f);
  Render(441);
  EXPECT_NEAR(V(heard).position, 661.5, 1e-6);
  EXPECT_NEAR(V(muted).position, 661.5, 1e-6);
  // 0.01 s is as long as the 441 frames just rendered, so it adds the same 441 * 1.5 = 661.5 and
  // doubles the position.
  mixer.Advance(0.01);
  EXPECT_NEAR(V(heard).position, 1323.0, 1e-6);
  EXPECT_NEAR(V(muted).position, 1323.0, 1e-6);
}

TEST_F(MixerTest, PitchZeroHoldsSilentlyAndPitchIsCapped) {
  const Mixer::VoiceId held = Start(Constant(100, 0.5f), 1.f, 0.f);
  V(held).position = 3.0;
  for (float s : Render(8)) EXPECT_EQ(s, 0.f);
  EXPECT_EQ(V(held).position, 3.0);
  EXPECT_TRUE(V(held).playing);
  V(held).playing = false;
  // A pitch of 50 is held to 3, so ten frames move the voice to 30.
  const Mixer::VoiceId wild = Start(Constant(1000, 0.5f), 1.f, 50.f);
  Render(10);
  EXPECT_DOUBLE_EQ(V(wild).position, 10.0 * Mixer::kMaxPitch);
}

TEST_F(MixerTest, PositionPastTheEndIsSafe) {
  const Mixer::VoiceId once = Start(Constant(10, 0.5f));
  V(once).position = 500.0;
  for (float s : Render(4)) EXPECT_EQ(s, 0.f);
  EXPECT_TRUE(V(once).finished);
  const Mixer::VoiceId looping = Start(Constant(10, 0.5f), 1.f, 1.f, true);
  // 25 wraps to 5 before anything is read, and the one rendered frame moves it to 6.
  V(looping).position = 25.0;
  Render(1);
  EXPECT_DOUBLE_EQ(V(looping).position, 6.0);
  // A clip without samples has no last sample to read, so the voice must finish without touching
  // the data, even at full gain.
  const Mixer::VoiceId empty = Start(Constant(0, 0.f));
  Render(1);
  EXPECT_TRUE(V(empty).finished);
}

TEST_F(MixerTest, RemovedSlotsAreReused) {
  auto lock = mixer.Lock();
  const Mixer::VoiceId a = mixer.AddVoice();
  const Mixer::VoiceId b = mixer.AddVoice();
  mixer.voice(a).playing = true;
  mixer.RemoveVoice(a);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  const Mixer::VoiceId c = mixer.AddVoice();
  // The freed id is handed out again before the list of voices grows, so an id kept after
  // RemoveVoice may come to name another voice.
  EXPECT_EQ(c, a);
  EXPECT_NE(c, b);
  EXPECT_FALSE(mixer.voice(c).playing);  // a fresh voice, not the removed one's state
}

}  // namespace
}  // namespace qv
