// Installs a recording fake of every service (and the built-in configuration) into the running world's
// service hub and keeps handles to them. Declare it after the TestWorld, so that it goes before the
// world that owns the fakes.
#pragma once

#include "services/auto_answer_overlay.h"
#include "testing/services/fake_game_services.h"
#include "testing/services/fake_notifications.h"
#include "testing/services/fake_rewarded_video.h"
#include "testing/services/fake_share_and_links.h"

namespace qv {

struct FakeServices {
  FakeServices();
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  FakeGameServices& games;
  FakeRewardedVideo& video;
  FakeNotificationCenter& notifications;
  FakeShareSheet& share;
  FakeLinkOpener& links;
  AutoAnswerOverlay& overlay;
};

}  // namespace qv
