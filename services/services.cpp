/*
 * Holds the game's outside services for the current world and builds them on first use. Each
 * accessor of Services looks up the hub, fills an empty slot with the local implementation and
 * returns a reference to what the slot holds, so an object put there earlier by Install or
 * SetOverlay is kept. The hub makes the configuration and the overlay in the same lazy way. Its
 * Input passes the frame on to services that want it and now and then collects finished child
 * processes.
 */
#include "services/services.h"

#include <cassert>

#include "engine/platform/application.h"
#include "services/auto_answer_overlay.h"
#include "services/drawn_overlay.h"
#include "services/local_game_services.h"
#include "services/local_link_opener.h"
#include "services/local_notifications.h"
#include "services/local_rewarded_video.h"
#include "services/local_share_sheet.h"

namespace qv {

namespace {
// Finished helper programs are collected about once a second.
constexpr int kFramesBetweenReaps = 60;

ServiceHub& Hub() {
  assert(World::current && "the services need a running world");
  return World::current->GetSystem<ServiceHub>();
}

template <class T>
void Tick(const std::unique_ptr<T>& service) {
  // The cast is made afresh on each call, so a slot's object may be swapped between two ticks. A
  // slot not filled yet gives a null result and is passed over.
  if (auto* t = dynamic_cast<FrameTicked*>(service.get())) t->Tick();
}
}  // namespace

ServiceHub::ServiceHub() = default;
ServiceHub::~ServiceHub() = default;

const ServiceConfig& ServiceHub::config() {
  if (!config_)
    config_ = std::make_unique<ServiceConfig>(
        ServiceConfig::Load(Application::persistentDataPath() + "/" + std::string(ServiceConfig::kFileName)));
  return *config_;
}

ServiceOverlay& ServiceHub::overlay() {
  if (!overlay_) {
    // Headless runs have nobody to ask: their questions are answered as the default script says.
    if (Application::isHeadless())
      overlay_ = std::make_unique<AutoAnswerOverlay>();
    else
      overlay_ = std::make_unique<DrawnServiceOverlay>();
  }
  return *overlay_;
}

void ServiceHub::Input(World&) {
  // The order matters when one tick installs another service: put into a later slot, it is ticked
  // in this same frame; into an earlier one, from the next.
  Tick(games_);
  Tick(video_);
  Tick(notifications_);
  Tick(share_);
  Tick(links_);
  // The 60th call reaps and sets the count back to 0.
  if (++framesSinceReap_ >= kFramesBetweenReaps) {
    framesSinceReap_ = 0;
    launcher_.ReapFinished();
  }
}

GameServices& Services::Games() {
  ServiceHub& h = Hub();
  if (!h.games_) h.games_ = std::make_unique<LocalGameServices>(Application::persistentDataPath());
  return *h.games_;
}

RewardedVideo& Services::Video() {
  ServiceHub& h = Hub();
  if (!h.video_) h.video_ = std::make_unique<LocalRewardedVideo>();
  return *h.video_;
}

NotificationCenter& Services::Notifications() {
  ServiceHub& h = Hub();
  if (!h.notifications_) h.notifications_ = std::make_unique<LocalNotificationCenter>(Application::persistentDataPath());
  return *h.notifications_;
}

ShareSheet& Services::Share() {
  ServiceHub& h = Hub();
  if (!h.share_) h.share_ = std::make_unique<LocalShareSheet>();
  return *h.share_;
}

LinkOpener& Services::Links() {
  ServiceHub& h = Hub();
  if (!h.links_) h.links_ = std::make_unique<LocalLinkOpener>();
  return *h.links_;
}

const ServiceConfig& Services::Config() { return Hub().config(); }
ServiceOverlay& Services::Overlay() { return Hub().overlay(); }
ProcessLauncher& Services::Launcher() { return Hub().launcher_; }

// The calls are made only to fill the slots; one that is already filled stays as it is.
void Services::Start() {
  Config();
  Overlay();
  Games();
  Video();
  Notifications();
  Share();
  Links();
}

// Assigning destroys the previous service, so references taken from the accessor before this no
// longer hold. A null pointer empties the slot, and the next accessor call builds the local
// service again.
void Services::Install(std::unique_ptr<GameServices> service) { Hub().games_ = std::move(service); }
void Services::Install(std::unique_ptr<RewardedVideo> service) { Hub().video_ = std::move(service); }
void Services::Install(std::unique_ptr<NotificationCenter> service) { Hub().notifications_ = std::move(service); }
void Services::Install(std::unique_ptr<ShareSheet> service) { Hub().share_ = std::move(service); }
void Services::Install(std::unique_ptr<LinkOpener> service) { Hub().links_ = std::move(service); }
void Services::SetConfig(ServiceConfig config) { Hub().config_ = std::make_unique<ServiceConfig>(std::move(config)); }
void Services::SetOverlay(std::unique_ptr<ServiceOverlay> overlay) { Hub().overlay_ = std::move(overlay); }

}  // namespace qv
