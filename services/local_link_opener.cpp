/*
 * Checks a link against the configured ones, then either refuses it with a logged reason or passes
 * it to the launcher.
 */
#include "services/local_link_opener.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/link_policy.h"
#include "services/services.h"

namespace qv {

bool LocalLinkOpener::OpenURL(std::string_view url) {
  const std::string why = LinkRefusal(url, Services::Config().ConfiguredLinks());
  if (!why.empty()) {
    refused_.emplace_back(url);
    Debug::LogWarning(Str("Link \"", url, "\" refused: ", why));
    return false;
  }
  // Recorded before the launch, so a link whose launch fails is still listed as opened.
  opened_.emplace_back(url);
  if (Application::isHeadless()) Debug::Log(Str("Link \"", url, "\" recorded (headless)"));
  // Headless, the launcher only records the launch.
  return Services::Launcher().Launch("xdg-open", {std::string(url)});
}

}  // namespace qv
