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
  return h.Made(h.games_, [] { return std::make_unique<LocalGameServices>(Application::persistentDataPath()); });
}

RewardedVideo& Services::Video() {
  ServiceHub& h = Hub();
  return h.Made(h.video_, [] { return std::make_unique<LocalRewardedVideo>(); });
}

NotificationCenter& Services::Notifications() {
  ServiceHub& h = Hub();
  return h.Made(h.notifications_, [] { return std::make_unique<LocalNotificationCenter>(Application::persistentDataPath()); });
}

ShareSheet& Services::Share() {
  ServiceHub& h = Hub();
  return h.Made(h.share_, [] { return std::make_unique<LocalShareSheet>(); });
}

LinkOpener& Services::Links() {
  ServiceHub& h = Hub();
  return h.Made(h.links_, [] { return std::make_unique<LocalLinkOpener>(); });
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

void Services::Install(std::unique_ptr<GameServices> service) { Hub().Replace(Hub().games_, std::move(service)); }
void Services::Install(std::unique_ptr<RewardedVideo> service) { Hub().Replace(Hub().video_, std::move(service)); }
void Services::Install(std::unique_ptr<NotificationCenter> service) { Hub().Replace(Hub().notifications_, std::move(service)); }
void Services::Install(std::unique_ptr<ShareSheet> service) { Hub().Replace(Hub().share_, std::move(service)); }
void Services::Install(std::unique_ptr<LinkOpener> service) { Hub().Replace(Hub().links_, std::move(service)); }
void Services::SetConfig(ServiceConfig config) { Hub().config_ = std::make_unique<ServiceConfig>(std::move(config)); }
void Services::SetOverlay(std::unique_ptr<ServiceOverlay> overlay) { Hub().overlay_ = std::move(overlay); }

}  // namespace qv
