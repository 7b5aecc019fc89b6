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
FrameTicked* TickedOf(const std::unique_ptr<T>& service) {
  return dynamic_cast<FrameTicked*>(service.get());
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

void ServiceHub::RefreshTicked() {
  ticked_[0] = TickedOf(games_);
  ticked_[1] = TickedOf(video_);
  ticked_[2] = TickedOf(notifications_);
  ticked_[3] = TickedOf(share_);
  ticked_[4] = TickedOf(links_);
  tickedStale_ = false;
}

void ServiceHub::Input(World&) {
  // Asked again before each tick: a tick may make or install a service.
  for (int i = 0; i < kTickedSlots; ++i) {
    if (tickedStale_) RefreshTicked();
    if (FrameTicked* t = ticked_[i]) t->Tick();
  }
  if (++framesSinceReap_ >= kFramesBetweenReaps) {
    framesSinceReap_ = 0;
    launcher_.ReapFinished();
  }
}

GameServices& Services::Games() {
  ServiceHub& h = Hub();
  if (!h.games_) {
    h.games_ = std::make_unique<LocalGameServices>(Application::persistentDataPath());
    h.tickedStale_ = true;
  }
  return *h.games_;
}

RewardedVideo& Services::Video() {
  ServiceHub& h = Hub();
  if (!h.video_) {
    h.video_ = std::make_unique<LocalRewardedVideo>();
    h.tickedStale_ = true;
  }
  return *h.video_;
}

NotificationCenter& Services::Notifications() {
  ServiceHub& h = Hub();
  if (!h.notifications_) {
    h.notifications_ = std::make_unique<LocalNotificationCenter>(Application::persistentDataPath());
    h.tickedStale_ = true;
  }
  return *h.notifications_;
}

ShareSheet& Services::Share() {
  ServiceHub& h = Hub();
  if (!h.share_) {
    h.share_ = std::make_unique<LocalShareSheet>();
    h.tickedStale_ = true;
  }
  return *h.share_;
}

LinkOpener& Services::Links() {
  ServiceHub& h = Hub();
  if (!h.links_) {
    h.links_ = std::make_unique<LocalLinkOpener>();
    h.tickedStale_ = true;
  }
  return *h.links_;
}

const ServiceConfig& Services::Config() { return Hub().config(); }
ServiceOverlay& Services::Overlay() { return Hub().overlay(); }
ProcessLauncher& Services::Launcher() { return Hub().launcher_; }

void Services::Start() {
  Config();
  Overlay();
  Games();
  Video();
  Notifications();
  Share();
  Links();
}

void Services::Install(std::unique_ptr<GameServices> service) {
  ServiceHub& h = Hub();
  h.games_ = std::move(service);
  h.tickedStale_ = true;
}
void Services::Install(std::unique_ptr<RewardedVideo> service) {
  ServiceHub& h = Hub();
  h.video_ = std::move(service);
  h.tickedStale_ = true;
}
void Services::Install(std::unique_ptr<NotificationCenter> service) {
  ServiceHub& h = Hub();
  h.notifications_ = std::move(service);
  h.tickedStale_ = true;
}
void Services::Install(std::unique_ptr<ShareSheet> service) {
  ServiceHub& h = Hub();
  h.share_ = std::move(service);
  h.tickedStale_ = true;
}
void Services::Install(std::unique_ptr<LinkOpener> service) {
  ServiceHub& h = Hub();
  h.links_ = std::move(service);
  h.tickedStale_ = true;
}
void Services::SetConfig(ServiceConfig config) { Hub().config_ = std::make_unique<ServiceConfig>(std::move(config)); }
void Services::SetOverlay(std::unique_ptr<ServiceOverlay> overlay) { Hub().overlay_ = std::move(overlay); }

}  // namespace qv
