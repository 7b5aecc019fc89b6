/*
 * Moves each notification from a scheduled list to a list of delivered ids once its time has come,
 * and mirrors both, with the channels and the id counter, in one JSON file. A channel must be
 * registered before anything can be sent to it. Tick does the moving: it collects what is due,
 * saves the new state, then shows each item and, for those due since this start, tells the
 * subscribed handlers. Handlers live in memory only and must subscribe again in each run.
 */
#include "services/local_notifications.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "services/json_file.h"

namespace qv {

namespace {
constexpr int kFileFormat = 1;
constexpr std::string_view kAppName = "Quadvision";
constexpr int64_t kMicrosPerSecond = 1'000'000;
}  // namespace

ClockReading ClockAfter(const ClockReading& from, double seconds) {
  ClockReading out = from;
  out.utcMicros += static_cast<int64_t>(seconds * static_cast<double>(kMicrosPerSecond));
  return out;
}

std::string_view StatusName(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Unavailable: return "Unavailable";
    case NotificationStatus::Unknown: return "Unknown";
    case NotificationStatus::Scheduled: return "Scheduled";
    case NotificationStatus::Delivered: return "Delivered";
  }
  return "?";
}

LocalNotificationCenter::LocalNotificationCenter(std::string dataFolder)
    : path_(dataFolder + "/" + std::string(kFile)), startedUtcMicros_(LocalClock::Now().utcMicros) {
  Load();
}

void LocalNotificationCenter::Load() {
  // Read into locals first, so a file refused halfway through leaves the members at their defaults
  // instead of partly filled.
  int nextId = 1;
  std::map<std::string, NotificationChannel> channels;
  std::vector<Scheduled> scheduled;
  std::vector<int> delivered;
  const JsonFileState state = LoadJsonFile(path_, "the scheduled notifications", "none scheduled", [&](const nlohmann::json& j) {
    if (!j.is_object() || j.value("format", 0) != kFileFormat) return false;
    nextId = JsonMember<int>(j, "nextId");
    if (nextId < 1) return false;
    for (const auto& c : j.at("channels")) {
      NotificationChannel ch;
      ch.id = JsonMember<std::string>(c, "id");
      ch.name = JsonMember<std::string>(c, "name");
      ch.description = JsonMember<std::string>(c, "description");
      ch.importance = JsonMember<int>(c, "importance");
      channels[ch.id] = ch;
    }
    for (const auto& s : j.at("scheduled")) {
      Scheduled e;
      e.id = JsonMember<int>(s, "id");
      e.channel = JsonMember<std::string>(s, "channel");
      Notification& n = e.notification;
      n.title = JsonMember<std::string>(s, "title");
      n.text = JsonMember<std::string>(s, "text");
      n.fireTime.utcMicros = JsonMember<int64_t>(s, "fireUtcMicros");
      n.fireTime.offsetSeconds = JsonMember<int32_t>(s, "fireOffsetSeconds");
      n.shouldAutoCancel = JsonMember<bool>(s, "autoCancel");
      n.smallIcon = JsonMember<std::string>(s, "smallIcon");
      n.largeIcon = JsonMember<std::string>(s, "largeIcon");
      if (e.id < 1 || e.id >= nextId) return false;
      scheduled.push_back(std::move(e));
    }
    for (const auto& d : j.at("delivered")) delivered.push_back(JsonValue<int>(d, "delivered"));
    return true;
  });
  if (state != JsonFileState::Loaded) return;
  nextId_ = nextId;
  channels_ = std::move(channels);
  scheduled_ = std::move(scheduled);
  delivered_ = std::move(delivered);
}

// Rewrites the whole state each time. The keys and their types must match what Load reads; a
// change to one side needs the same change on the other.
void LocalNotificationCenter::Write() const {
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& [id, c] : channels_)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  nlohmann::json scheduled = nlohmann::json::array();
  for (const Scheduled& s : scheduled_) {
    const Notification& n = s.notification;
    scheduled.push_back({{"id", s.id},
                         {"channel", s.channel},
                         {"title", n.title},
                         {"text", n.text},
                         {"fireUtcMicros", n.fireTime.utcMicros},
                         {"fireOffsetSeconds", n.fireTime.offsetSeconds},
                         {"autoCancel", n.shouldAutoCancel},
                         {"smallIcon", n.smallIcon},
                         {"largeIcon", n.largeIcon}});
  }
  // A failure is logged where it happens; the notifications stay scheduled in memory.
  (void)SaveJsonFile(path_,
               {{"format", kFileFormat},
                {"nextId", nextId_},
                {"channels", std::move(channels)},
                {"scheduled", std::move(scheduled)},
                {"delivered", delivered_}},
               "the scheduled notifications");
}

int LocalNotificationCenter::NextId() {
  // Ids only grow, so an id the profile kept never names a newer notification; after the last one
  // they start again from 1.
  auto inUse = [&](int id) {
    // Remembered deliveries count as in use too, so a status query or a cancel by id can't hit two
    // notifications.
    return CheckScheduledNotificationStatus(id) != NotificationStatus::Unknown;
  };
  // Takes the first free id from the counter on: with nextId_ 5 and ids 5 and 6 in use it returns
  // 7 and leaves the counter at 8. The new counter reaches the file only with the caller's next
  // Write.
  int id = nextId_;
  while (inUse(id)) id = id == INT_MAX ? 1 : id + 1;
  nextId_ = id == INT_MAX ? 1 : id + 1;
  return id;
}

void LocalNotificationCenter::RegisterNotificationChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    Debug::LogWarning("Notifications: a channel needs an id");
    return;
  }
  // Registering an id again replaces the channel's earlier name, description and importance.
  channels_[channel.id] = channel;
  Write();
}

// Returns the new id, or -1 for an unknown channel, which can't be mistaken for an id because
// those start at 1. The fire time isn't checked: one already past is delivered at the next Tick.
int LocalNotificationCenter::SendNotification(const Notification& notification, std::string_view channelId) {
  if (!channels_.contains(std::string(channelId))) {
    Debug::LogError(Str("Notifications: no channel \"", channelId, "\" registered; \"", notification.title,
                        "\" not scheduled"));
    return -1;
  }
  const int id = NextId();
  scheduled_.push_back({id, std::string(channelId), notification});
  Write();
  return id;
}

// Unknown covers ids never given out, cancelled ones and deliveries that have dropped off the
// remembered list.
NotificationStatus LocalNotificationCenter::CheckScheduledNotificationStatus(int id) {
  if (std::any_of(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) { return s.id == id; }))
    return NotificationStatus::Scheduled;
  if (std::find(delivered_.begin(), delivered_.end(), id) != delivered_.end()) return NotificationStatus::Delivered;
  return NotificationStatus::Unknown;
}

void LocalNotificationCenter::CancelScheduledNotification(int id) {
  // The file is written only when something was really removed; cancelling an unknown id costs no
  // write.
  if (std::erase_if(scheduled_, [&](const Scheduled& s) { return s.id == id; }) > 0) Write();
}

void LocalNotificationCenter::CancelDisplayedNotification(int id) {
  if (std::erase(delivered_, id) > 0) Write();
}

void LocalNotificationCenter::CancelNotification(int id) {
  const bool changed = std::erase_if(scheduled_, [&](const Scheduled& s) { return s.id == id; }) > 0;
  // The erase stands left of the ||, so the delivered list is searched even when a scheduled entry
  // was already removed. One write covers both.
  if (std::erase(delivered_, id) > 0 || changed) Write();
}

int LocalNotificationCenter::SubscribeNotificationReceived(Reply<int> handler) {
  // Keys only count up, so a key kept after unsubscribing doesn't remove a later handler.
  const int key = nextHandlerKey_++;
  handlers_.emplace_back(key, std::move(handler));
  return key;
}

void LocalNotificationCenter::UnsubscribeNotificationReceived(int key) {
  std::erase_if(handlers_, [&](const auto& h) { return h.first == key; });
}

void LocalNotificationCenter::Deliver(const Scheduled& s, bool whileRunning) {
  const Notification& n = s.notification;
  // An empty text leaves the title alone, without a trailing line break.
  Services::Overlay().ShowToast(n.text.empty() ? n.title : n.title + "\n" + n.text);
  // A headless run skips the search for the program, since its launcher only records the call. The
  // "--" ends the options, so a title such as "-50% today" is shown instead of being read as a
  // flag.
  if (Application::isHeadless() || ProcessLauncher::FindOnPath("notify-send"))
    Services::Launcher().Launch("notify-send", {Str("--app-name=", kAppName), "--", n.title, n.text});
  if (!whileRunning) return;
  // Handlers whose receiver is gone are dropped here, as nothing else removes them unless they
  // unsubscribe.
  std::erase_if(handlers_, [](const auto& h) { return !h.second.Reachable(); });
  for (const auto& [key, handler] : handlers_) handler.Send(s.id);
}

void LocalNotificationCenter::Tick() {
  if (scheduled_.empty()) return;
  const int64_t now = LocalClock::Now().utcMicros;
  std::vector<Scheduled> due;
  // Copies each due entry out before it is erased; a fire time equal to now counts as due.
  std::erase_if(scheduled_, [&](const Scheduled& s) {
    if (s.notification.fireTime.utcMicros > now) return false;
    due.push_back(s);
    return true;
  });
  if (due.empty()) return;
  // Earliest first, so several missed notifications appear in the order they were set for. Equal
  // times have no fixed order.
  std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.notification.fireTime.utcMicros < b.notification.fireTime.utcMicros;
  });
  for (const Scheduled& s : due) {
    delivered_.push_back(s.id);
    // Keeps the newest 64: the 65th delivery pushes out the oldest id, whose status then reads
    // Unknown.
    if (delivered_.size() > kRememberedDelivered) delivered_.erase(delivered_.begin());
  }
  // Written before anything is shown: a crash while showing never shows it twice.
  Write();
  // With a start at 1000, an entry due at 900 is shown without the received event, while one due
  // at exactly 1000 raises it.
  for (const Scheduled& s : due) Deliver(s, s.notification.fireTime.utcMicros >= startedUtcMicros_);
}

}  // namespace qv
