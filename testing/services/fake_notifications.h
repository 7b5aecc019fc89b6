// A recording fake of the local notifications: records channels, sends and cancels, hands out ids
// from 1, reports the statuses the test sets, and raises the received event on the frame asked for.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/notifications.h"
#include "testing/services/scripted_answer.h"

namespace qv {

class FakeNotificationCenter final : public NotificationCenter {
 public:
  /// Failure: SendNotification refuses (-1).
  Scripted send = Scripted::Success;
  int nextId = 1;
  /// Status by id; a sent notification starts Scheduled; set others freely.
  std::map<int, NotificationStatus> statuses;

  struct SentCall {
    int id = -1;
    Notification notification;
    std::string channelId;
  };
  std::vector<NotificationChannel> channels;
  std::vector<SentCall> sent;
  std::vector<int> cancelledScheduled;
  std::vector<int> cancelledDisplayed;

  void RegisterNotificationChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  int SendNotification(const Notification& notification, std::string_view channelId) override;
  NotificationStatus CheckScheduledNotificationStatus(int id) override;
  void CancelScheduledNotification(int id) override;
  void CancelDisplayedNotification(int id) override;
  void CancelNotification(int id) override;
  int SubscribeNotificationReceived(Reply<int> handler) override;
  void UnsubscribeNotificationReceived(int key) override;

  /// Marks `id` delivered and raises the received event `afterFrames` from now.
  void Receive(int id, int afterFrames = 1);
  size_t handlerCount() const { return handlers_.size(); }

 private:
  std::vector<std::pair<int, Reply<int>>> handlers_;
  int nextKey_ = 1;
};

}  // namespace qv
