// The desktop's local notifications: scheduled ones kept in a file of the data folder. One that falls
// due while the game runs shows as a toast (and on the desktop through notify-send where it exists)
// and raises the received event; one that fell due while the game was closed is shown once at the
// next start, as the phone's tray would have shown it then, without the received event.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/notifications.h"
#include "services/services.h"

namespace qv {

class LocalNotificationCenter final : public NotificationCenter, public FrameTicked {
 public:
  static constexpr std::string_view kFile = "notifications.json";
  /// Delivered notifications remembered for their status; older ones read as Unknown.
  static constexpr size_t kRememberedDelivered = 64;

  /// Reads the file in `dataFolder`; the start time is now (what fell due before it was missed).
  explicit LocalNotificationCenter(std::string dataFolder);

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int SendNotification(const Notification& notification, std::string_view channelId) override;
  NotificationStatus CheckScheduledNotificationStatus(int id) override;
  void CancelScheduledNotification(int id) override;
  void CancelDisplayedNotification(int id) override;
  void CancelNotification(int id) override;
  int SubscribeNotificationReceived(Reply<int> handler) override;
  void UnsubscribeNotificationReceived(int key) override;

  /// Delivers what has fallen due.
  void Tick() override;

 private:
  struct Scheduled {
    int id = 0;
    std::string channel;
    Notification notification;
  };
  void Load();
  void Write() const;
  void Deliver(const Scheduled& s, bool whileRunning);
  int NextId();

  std::string path_;
  int64_t startedUtcMicros_ = 0;
  int nextId_ = 1;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Scheduled> scheduled_;
  std::vector<int> delivered_;  // oldest first
  std::vector<std::pair<int, Reply<int>>> handlers_;
  int nextHandlerKey_ = 1;
};

}  // namespace qv
