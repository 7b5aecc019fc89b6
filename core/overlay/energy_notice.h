// The one local notification that tells the player when energy will be full again, and the channel
// it goes on. Every change of energy calls Reschedule, so the notification always names the moment
// the store fills, or is not there at all.
#pragma once

#include <functional>

#include "engine/routine/routine.h"
#include "services/notifications.h"

namespace qv {

class Object;
class UserData;

namespace energy_notice {

inline constexpr const char* kTitle = "Your energy has been refilled";
inline constexpr const char* kText = "Come play some more Quadvision!";
inline constexpr const char* kSmallIcon = "icon_1";
inline constexpr const char* kLargeIcon = "icon_0";
inline constexpr const char* kChannelName = "Default Channel";
inline constexpr const char* kChannelDescription = "Generic notifications";
inline constexpr int kImportanceHigh = 4;
/// Waited after the time left runs out before the unit is granted.
inline constexpr float kTimerOverWait = 0.5f;

/// The time until the store is full: the rest of the unit under way and a whole period for each
/// further missing unit, in single precision. 0 at full energy.
float SecondsToFull(int energy, float timer);

/// The energy notification due `seconds` from now.
Notification EnergyNotification(float seconds);

/// Registers the channel and subscribes `owner`'s handler, which takes a notification received while
/// the game runs out of the tray at once.
void CreateChannel(const Object* owner);

/// Cancels the notification `scheduledId` when it is still scheduled; then, when energy is below full
/// and the profile's notifications switch is on, schedules one for the moment the store is full. The
/// profile keeps the new id (-1 for none); it is also returned.
int Reschedule(UserData& profile, int scheduledId, int energy, float timer);

/// The countdown to the next unit, one step per frame: lowers `timer` by the frame's scaled time and
/// calls `show`; once the time is gone, waits half a second and calls `over`.
Routine Countdown(float& timer, std::function<void()> show, std::function<void()> over);

}  // namespace energy_notice

}  // namespace qv
