// Local notifications as the game calls them: register a channel, send (schedule) a notification on a
// channel and get its id, ask its status, cancel it scheduled or displayed, and hear of one received
// while the game runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/application.h"
#include "services/reply.h"

namespace qv {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;  // 4 is high
  // Options the game leaves unset.
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;
  std::vector<int64_t> vibrationPattern;
};

struct Notification {
  std::string title;
  std::string text;
  ClockReading fireTime;  // when it is due (local clock reading)
  bool shouldAutoCancel = false;
  std::string smallIcon;
  std::string largeIcon;
};

/// The local clock reading `seconds` after `from`.
ClockReading ClockAfter(const ClockReading& from, double seconds);

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };
std::string_view StatusName(NotificationStatus status);

class NotificationCenter {
 public:
  virtual ~NotificationCenter() = default;

  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  /// Schedules `notification` on the registered channel `channelId` and returns its id (-1 when the
  /// channel is not registered; nothing is scheduled then).
  virtual int SendNotification(const Notification& notification, std::string_view channelId) = 0;
  /// Scheduled (not yet due), Delivered (shown, still in the tray) or Unknown (never sent, cancelled,
  /// or removed from the tray).
  virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
  virtual void CancelScheduledNotification(int id) = 0;
  /// Removes a delivered notification from the tray.
  virtual void CancelDisplayedNotification(int id) = 0;
  /// Both of the above.
  virtual void CancelNotification(int id) = 0;

  /// Subscribes `handler` to notifications that fall due while the game runs; it is given the id.
  /// Returns a key for Unsubscribe. A handler whose owner is gone is dropped.
  virtual int SubscribeNotificationReceived(Reply<int> handler) = 0;
  virtual void UnsubscribeNotificationReceived(int key) = 0;
};

}  // namespace qv
