/*
 * Creates each fake, hands its ownership to Services and keeps a plain reference, which is valid
 * only while Services still holds that fake.
 */
#include "testing/services/fake_services.h"

#include <memory>

#include "services/services.h"

namespace qv {

namespace {
template <class Fake, class Interface = Fake>
Fake& Put(void (*install)(std::unique_ptr<Interface>)) {
  auto owned = std::make_unique<Fake>();
  // Taken before the move, which leaves owned null; the fake itself stays at the same address, so
  // the reference remains good.
  Fake& fake = *owned;
  install(std::move(owned));
  return fake;
}
}  // namespace

FakeServices::FakeServices()
    : games(Put<FakeGameServices, GameServices>(&Services::Install)),
      video(Put<FakeRewardedVideo, RewardedVideo>(&Services::Install)),
      notifications(Put<FakeNotificationCenter, NotificationCenter>(&Services::Install)),
      share(Put<FakeShareSheet, ShareSheet>(&Services::Install)),
      links(Put<FakeLinkOpener, LinkOpener>(&Services::Install)),
      overlay(Put<AutoAnswerOverlay, ServiceOverlay>(&Services::SetOverlay)) {
  // The built-in table, so that no test reads the player's own settings file.
  Services::SetConfig(ServiceConfig{});
}

}  // namespace qv
