/*
 * Turns an energy count and its running timer into one scheduled notification, and runs the
 * countdown itself. Reschedule drops the old notification, takes the delay from SecondsToFull and
 * stores the new id in the profile, so a caller passes back the id it last got. Channel and
 * scheduling calls do nothing without a current World.
 */
#include "core/overlay/energy_notice.h"

#include <algorithm>

#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "services/services.h"

namespace qv::energy_notice {

float SecondsToFull(int energy, float timer) {
  constexpr int kFull = UserData::kMaxEnergy;
  energy = std::clamp(energy, 0, kFull);
  if (energy >= kFull) return 0.f;
  // The timer covers the unit under way: two units short with 10 s left gives 10 s plus one
  // period. A negative timer counts as 0.
  return std::max(timer, 0.f) + UserData::kEnergyTimeOverall * static_cast<float>(kFull - 1 - energy);
}

Notification EnergyNotification(float seconds) {
  Notification n;
  n.title = kTitle;
  n.text = kText;
  n.fireTime = ClockAfter(LocalClock::Now(), seconds);
  n.shouldAutoCancel = true;
  n.smallIcon = kSmallIcon;
  n.largeIcon = kLargeIcon;
  return n;
}

void CreateChannel(const Object* owner) {
  if (!World::current) return;
  NotificationChannel channel;
  channel.id = Services::Config().notificationChannelId;
  channel.name = kChannelName;
  channel.description = kChannelDescription;
  channel.importance = kImportanceHigh;
  NotificationCenter& centre = Services::Notifications();
  centre.RegisterNotificationChannel(channel);
  // The handler keeps nothing: a notification seen in the game needs no place in the tray.
  centre.SubscribeNotificationReceived(Reply<int>(owner, [](int id) {
    if (World::current) Services::Notifications().CancelNotification(id);
  }));
}

int Reschedule(UserData& profile, int scheduledId, int energy, float timer) {
  if (!World::current) return scheduledId;
  NotificationCenter& centre = Services::Notifications();
  if (scheduledId != -1 && centre.CheckScheduledNotificationStatus(scheduledId) == NotificationStatus::Scheduled)
    centre.CancelScheduledNotification(scheduledId);
  int id = -1;
  if (energy < UserData::kMaxEnergy && profile.IsNotificationsEnabled()) {
    const float seconds = SecondsToFull(energy, timer);
    id = centre.SendNotification(EnergyNotification(seconds), Services::Config().notificationChannelId);
    Debug::Log(Str("Energy notification in ", seconds, " s (id ", id, ")"));
  }
  // Skips the profile write when the id is unchanged, as when none was set and none is needed.
  if (id != profile.NotificationId()) profile.SetNotificationId(id);
  return id;
}

// `timer` is held by reference across frames, so it must outlive the routine. The last `show` sees
// it below zero: 0.01 less a 0.016 s frame gives -0.006.
Routine Countdown(float& timer, std::function<void()> show, std::function<void()> over) {
  while (timer >= 0.f) {
    timer -= Time::deltaTime;
    show();
    co_await NextFrame();
  }
  co_await Wait(kTimerOverWait);
  over();
}

}  // namespace qv::energy_notice
