// Sampling of clip tracks and the clean-up builders do, without an animator.
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_builder.h"
#include "engine/core/log.h"

namespace qv {
namespace {

// Sprites are opaque here: the animator only passes their addresses on.
const Sprite* FakeSprite(int i) {
  // Static storage gives four distinct addresses that stay the same between calls, so `i` must be
  // 0 to 3. The pointers are compared and never dereferenced.
  static char storage[4];
  return reinterpret_cast<const Sprite*>(&storage[i]);
}

// One row of the table below: a time sampled on a track of the given property, with `what` printed
// when the value is wrong.
struct FloatSampleCase {
  const char* what;
  AnimatedProperty property;
  float time;
  float expected;
};

class FloatSampling : public ::testing::TestWithParam<FloatSampleCase> {};

TEST_P(FloatSampling, FollowsTheKeys) {
  const auto& c = GetParam();
  AnimationTrack track;
  track.property = c.property;
  // Two keys at time 1 make a jump from 10 to 20. On a linear track 0.25 gives 10 * 0.25 = 2.5,
  // and 1.5 gives 20 + 20 * 0.5 = 30. A stepped track still holds 0 at 0.9.
  track.keys = {{0.f, 0.f}, {1.f, 10.f}, {1.f, 20.f}, {2.f, 40.f}};
  EXPECT_FLOAT_EQ(track.SampleFloat(c.time), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, FloatSampling,
    ::testing::Values(FloatSampleCase{"before the first key", AnimatedProperty::LocalPositionX, -1.f, 0.f},
                      FloatSampleCase{"between keys, linear", AnimatedProperty::LocalPositionX, 0.25f, 2.5f},
                      FloatSampleCase{"two keys at one time: the later wins", AnimatedProperty::LocalPositionX, 1.f, 20.f},
                      FloatSampleCase{"after the jump", AnimatedProperty::LocalScaleY, 1.5f, 30.f},
                      FloatSampleCase{"after the last key", AnimatedProperty::LocalEulerZ, 5.f, 40.f},
                      FloatSampleCase{"active is stepped", AnimatedProperty::Active, 0.9f, 0.f},
                      FloatSampleCase{"active on a key", AnimatedProperty::Active, 1.f, 20.f}));

TEST(ClipSampling, SpritesStepAndColoursBlend) {
  AnimationTrack sprites;
  sprites.property = AnimatedProperty::Sprite;
  sprites.spriteKeys = {{0.f, FakeSprite(0)}, {0.5f, FakeSprite(1)}, {1.f, FakeSprite(2)}};
  EXPECT_EQ(sprites.SampleSprite(-0.1f), FakeSprite(0));
  // Just short of the second key the first sprite still holds; the key's own time already shows
  // the new one.
  EXPECT_EQ(sprites.SampleSprite(0.49f), FakeSprite(0));
  EXPECT_EQ(sprites.SampleSprite(0.5f), FakeSprite(1));
  EXPECT_EQ(sprites.SampleSprite(7.f), FakeSprite(2));

  AnimationTrack colours;
  colours.property = AnimatedProperty::Color;
  colours.colorKeys = {{0.f, Color(0.f, 0.f, 0.f, 0.f)}, {2.f, Color(1.f, 0.5f, 0.f, 1.f)}};
  // Halfway between the keys at 0 and 2, so each channel is half of the second colour, alpha
  // included.
  const Color mid = colours.SampleColor(1.f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.25f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  EXPECT_EQ(colours.SampleColor(3.f), Color(1.f, 0.5f, 0.f, 1.f));
}

TEST(ClipBuilder, SortsKeysAndEventsAndHoldsEventsInsideTheClip) {
  LogCapture log;
  // Keys and events are given out of order, two events share 0.25, and one lies past the end at 2,
  // so a single build exercises both sorts and the hold.
  const AnimationClip clip = ClipBuilder("Swing", 1.f)
                                 .PositionX("Arm", {{1.f, 5.f}, {0.f, 1.f}})
                                 .Event(0.75f, "Late")
                                 .Event(0.25f, "Early", 3)
                                 .Event(2.f, "Beyond")
                                 .Event(0.25f, "EarlyToo", std::string("tag"))
                                 .Build();
  ASSERT_EQ(clip.tracks.size(), 1u);
  EXPECT_EQ(clip.tracks[0].path, "Arm");
  EXPECT_FLOAT_EQ(clip.tracks[0].keys.front().time, 0.f);
  ASSERT_EQ(clip.events.size(), 4u);
  EXPECT_EQ(clip.events[0].functionName, "Early");
  EXPECT_EQ(clip.events[0].args.intParameter, 3);
  EXPECT_EQ(clip.events[1].functionName, "EarlyToo");  // ties keep their order
  EXPECT_EQ(clip.events[1].args.stringParameter, "tag");
  EXPECT_EQ(clip.events[2].functionName, "Late");
  EXPECT_EQ(clip.events[3].functionName, "Beyond");
  // Moved from 2 to the clip's end at 1, which still places it after "Late" at 0.75.
  EXPECT_FLOAT_EQ(clip.events[3].time, 1.f);
  EXPECT_TRUE(log.Contains("Beyond"));
}

TEST(ClipBuilder, RefusesABadLength) {
  LogCapture log;
  // The length of -2 becomes 0 first, so the range for events is [0, 0] and the event at 0.5 is
  // pulled to 0.
  const AnimationClip clip = ClipBuilder("Broken", -2.f).Event(0.5f, "E").Build();
  EXPECT_EQ(clip.length, 0.f);
  EXPECT_EQ(clip.events[0].time, 0.f);
  EXPECT_TRUE(log.Contains("Broken"));
}

}  // namespace
}  // namespace qv
