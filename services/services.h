// Where the game finds its outside services: the game services, rewarded videos, local notifications,
// the share sheet and links, their configuration and the overlay they show. They live as long as the
// world (across scene loads); each is the local stand-in unless a test has installed another.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "services/game_services.h"
#include "services/link_opener.h"
#include "services/notifications.h"
#include "services/process_launcher.h"
#include "services/rewarded_video.h"
#include "services/service_config.h"
#include "services/service_overlay.h"
#include "services/share_sheet.h"

namespace qv {

/// A service that needs a share of every frame (due notifications, finished helper programs).
class FrameTicked {
 public:
  virtual ~FrameTicked() = default;
  virtual void Tick() = 0;
};

class Services {
 public:
  // ---- What the game calls. Each needs a running world (World::current).
  static GameServices& Games();
  static RewardedVideo& Video();
  static NotificationCenter& Notifications();
  static ShareSheet& Share();
  static LinkOpener& Links();
  static const ServiceConfig& Config();
  static ServiceOverlay& Overlay();
  static ProcessLauncher& Launcher();

  /// Creates every service now (at start-up), so that notifications that fell due while the game was
  /// closed are delivered at once and the signed-in player is remembered from the first frame.
  static void Start();

  // ---- Replacing them (tests, and the drawn overlay once the UI is up). The hub owns what it is given.
  static void Install(std::unique_ptr<GameServices> service);
  static void Install(std::unique_ptr<RewardedVideo> service);
  static void Install(std::unique_ptr<NotificationCenter> service);
  static void Install(std::unique_ptr<ShareSheet> service);
  static void Install(std::unique_ptr<LinkOpener> service);
  static void SetConfig(ServiceConfig config);
  static void SetOverlay(std::unique_ptr<ServiceOverlay> overlay);
};

/// The world's holder of the services; Services reaches it through World::current.
class ServiceHub final : public EngineSystem {
 public:
  ServiceHub();
  ~ServiceHub() override;

  void Input(World& world) override;

 private:
  friend class Services;
  const ServiceConfig& config();
  ServiceOverlay& overlay();

  std::unique_ptr<ServiceConfig> config_;
  std::unique_ptr<ServiceOverlay> overlay_;
  ProcessLauncher launcher_;
  // Declared after what they use, so they go first.
  std::unique_ptr<GameServices> games_;
  std::unique_ptr<RewardedVideo> video_;
  std::unique_ptr<NotificationCenter> notifications_;
  std::unique_ptr<ShareSheet> share_;
  std::unique_ptr<LinkOpener> links_;
  int framesSinceReap_ = 0;
};

}  // namespace qv
