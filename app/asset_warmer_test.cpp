#include "app/asset_warmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/paint/painted_sprite.h"
#include "engine/render/sprite.h"
#include "engine/resources/made_ahead.h"
#include "engine/resources/resources.h"
#include "frontend/tutorial/tutorial_board.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// Held shut by the test; a worker painting behind it waits, for a bounded time, so that a fault
// shows as a failure rather than a hang.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    opened_.wait_for(lock, 5s, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A picture that stamps a painted sprite, grown and shrunk, and writes a line: the warmer leaves it
// alone while that sprite is still being painted, then has a worker paint it (never the frame's
// thread), and its pixels are those the frame's thread paints.
TEST(AssetWarmer, PaintsABoardPictureOnAWorkerOnceWhatItStampsIsMade) {
  constexpr const char* kSlow = "Sprites/WarmerTest/Slow";
  constexpr const char* kPicture = "Sprites/WarmerTest/Picture";
  Gate gate;
  RegisterPaintedSprite(kSlow, 24, 16, {0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit, [&gate](Painter& p) {
    gate.Wait();
    p.FillEllipse(12, 8, 11, 7, Color::FromBytes(200, 80, 40));
    p.Outline(1.5f, Color::FromBytes(40, 20, 10));
  });
  std::mutex seenMutex;
  std::vector<std::thread::id> paintedOn;
  const BoardRecipe recipe = [&](Board& b) {
    b.Layer({2.f, 2.f}, {60.f, 44.f}, [&](Painter& p) {
      {
        std::lock_guard lock(seenMutex);
        paintedOn.push_back(std::this_thread::get_id());
      }
      p.FillRoundRect(0, 0, 60, 44, 6, Color(0.2f, 0.3f, 0.7f, 0.8f));
    });
    b.Stamp(kSlow, {32.f, 24.f}, 30.f);
    b.Stamp(kSlow, {12.f, 10.f}, Vector2{9.f, 5.f}, Color(1.f, 1.f, 1.f, 0.6f));
    b.Write("Hi", {44.f, 34.f}, {.size = 14});
  };
  RegisterBoardSprite(kPicture, 64, 48, recipe);

  AssetWarmer warmer;
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_FALSE(warmer.Warm());
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(Resources::Loaded<Sprite>(kSlow));
  EXPECT_FALSE(MadeAhead::Ready(kPicture));
  EXPECT_FALSE(Resources::Loaded<Sprite>(kPicture));
  EXPECT_TRUE(paintedOn.empty());

  gate.Open();
  bool done = false;
  for (int frame = 0; frame < 5000 && !done; ++frame) {
    done = warmer.Warm();
    if (!done) std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(done);
  ASSERT_TRUE(Resources::Loaded<Sprite>(kPicture));
  {
    std::lock_guard lock(seenMutex);
    ASSERT_EQ(paintedOn.size(), 1u);
    EXPECT_NE(paintedOn[0], std::this_thread::get_id());
  }
  const Sprite* warmed = Resources::Load<Sprite>(kPicture);
  ASSERT_NE(warmed, nullptr);
  EXPECT_EQ(warmed->name, "Picture");

  const std::unique_ptr<Sprite> here = PaintBoardSprite("Picture", 64, 48, recipe);
  EXPECT_EQ(paintedOn.back(), std::this_thread::get_id());
  EXPECT_TRUE(std::ranges::equal(warmed->texture->bytes(), here->texture->bytes()));
  // Both stamps landed: the sprite's own colour is in the picture.
  const auto bytes = warmed->texture->bytes();
  bool stamped = false;
  for (size_t i = 0; i < bytes.size(); i += 4) stamped |= bytes[i] > 150 && bytes[i + 2] < 90;
  EXPECT_TRUE(stamped);
  MadeAhead::Stop();
}

}  // namespace
}  // namespace qv
