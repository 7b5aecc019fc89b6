/*
 * Checks the rig itself on all four screens, using a probe game that records its starts and
 * clicks.
 */
#include "testing/run/screen_rig.h"

#include <gtest/gtest.h>

#include "core/game/game_template.h"
#include "core/game/probe_game_test_support.h"
#include "core/game/screen_geometry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/resources/prefab.h"

namespace qv {
namespace {

// The prefab is registered once, and each pass then builds a new world and rig, so no clicks or
// starts carry over. The countdown is set to zero before Place so that the tutorial ends quickly.
TEST(ScreenRig, EachScreenSitsAtItsPlaceWithItsLayerAndHandsTapsOnInWorldPoints) {
  RegisterPrefab("Prefabs/Games/Snake", [](GameObject& root) {
    BuildGameSkeleton(root);
    root.AddComponent<ProbeGame>();
  });
  for (int i = 0; i < 4; ++i) {
    TestWorld tw;
    ScreenRig rig(tw, i);
    EXPECT_EQ(rig.screen().name, "TV" + std::to_string(i + 1));
    EXPECT_EQ(rig.screen().tag, "TV");
    rig.gl().tutorialTime = 0;
    auto* g = static_cast<ProbeGame*>(rig.Place("Snake"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gameObject().name, "Snake");
    EXPECT_EQ(g->maskLayerStr, "TV" + std::to_string(i + 1));
    ASSERT_TRUE(rig.SkipTutorial());
    EXPECT_EQ(g->starts, 1);
    const Vector2 corner = rig.WorldPoint({kScreenHalfWidth, kScreenHalfHeight});
    EXPECT_NEAR(corner.x, kScreenCentres[i].x + kScreenWorldWidth / 2.f, 1e-4f);
    EXPECT_NEAR(corner.y, kScreenCentres[i].y + kScreenWorldHeight / 2.f, 1e-4f);
    rig.Tap({1.f, -1.f});
    ASSERT_EQ(g->clicks.size(), 1u);
    // A local x of 1 lies one screen scale to the right of the centre in world units.
    EXPECT_NEAR(g->clicks[0].x, kScreenCentres[i].x + kScreenScale, 1e-4f);
    // The screen's collider answers a point query there, as the run's screen lookup needs.
    tw.StepFrames(1);
    bool found = false;
    // The query may return other colliders at that point as well, so the screen is looked for
    // among all the hits.
    for (Collider2D* c : Physics2D::OverlapPointAll(rig.WorldPoint({1.f, -1.f})))
      found = found || &c->gameObject() == &rig.screen();
    EXPECT_TRUE(found);
    const Vector2 pixel = rig.PixelOf({0.f, 0.f});
    // 667 is half the 1334 pixel width, and each world unit covers 75 pixels: a centre at x = 2
    // would be expected at pixel 817.
    EXPECT_NEAR(pixel.x, 667.f + kScreenCentres[i].x * 75.f, 1.f);
  }
}

}  // namespace
}  // namespace qv
