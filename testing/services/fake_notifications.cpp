/*
 * Sends, received events and cancels all act on one table of statuses by id. A send enters
 * Scheduled, Receive moves the entry to Delivered, and the cancels erase it, after which the id
 * reads as Unknown. Sends and cancels are logged even when they leave the table as it was.
 */
#include "testing/services/fake_notifications.h"

#include <algorithm>

namespace qv {

int FakeNotificationCenter::SendNotification(const Notification& notification, std::string_view channelId) {
  // Only an accepted send uses up an id: success, refusal, success gives 1, -1, 2.
  const int id = send == Scripted::Success ? nextId++ : -1;
  sent.push_back({id, notification, std::string(channelId)});
  if (id > 0) statuses[id] = NotificationStatus::Scheduled;
  return id;
}

NotificationStatus FakeNotificationCenter::CheckScheduledNotificationStatus(int id) {
  auto it = statuses.find(id);
  return it == statuses.end() ? NotificationStatus::Unknown : it->second;
}

void FakeNotificationCenter::CancelScheduledNotification(int id) {
  cancelledScheduled.push_back(id);
  // A Delivered entry survives this call; only a pending one is erased.
  if (CheckScheduledNotificationStatus(id) == NotificationStatus::Scheduled) statuses.erase(id);
}

void FakeNotificationCenter::CancelDisplayedNotification(int id) {
  cancelledDisplayed.push_back(id);
  if (CheckScheduledNotificationStatus(id) == NotificationStatus::Delivered) statuses.erase(id);
}

void FakeNotificationCenter::CancelNotification(int id) {
  cancelledScheduled.push_back(id);
  cancelledDisplayed.push_back(id);
  statuses.erase(id);
}

int FakeNotificationCenter::SubscribeNotificationReceived(Reply<int> handler) {
  handlers_.emplace_back(nextKey_, std::move(handler));
  return nextKey_++;
}

void FakeNotificationCenter::UnsubscribeNotificationReceived(int key) {
  std::erase_if(handlers_, [&](const auto& h) { return h.first == key; });
}

void FakeNotificationCenter::Receive(int id, int afterFrames) {
  statuses[id] = NotificationStatus::Delivered;
  // Handlers that are no longer reachable go first, so handlerCount can shrink here without an
  // unsubscribe.
  std::erase_if(handlers_, [](const auto& h) { return !h.second.Reachable(); });
  for (const auto& [key, handler] : handlers_) handler.SendAfter(afterFrames, id);
}

}  // namespace qv
