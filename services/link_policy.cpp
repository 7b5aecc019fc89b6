/*
 * Decides whether a link may be opened, returning a reason for refusal or an empty string. The
 * form checks run from cheap to specific, and LinkRefusal applies them before comparing with the
 * configured links, so configuring a link cannot excuse a bad form.
 */
#include "services/link_policy.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qv {

namespace {
constexpr size_t kMaxLinkLength = 2048;
constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http", "https", "fb", "twitter"};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string LinkFormRefusal(std::string_view url) {
  if (url.empty()) return "the link is empty";
  if (url.size() > kMaxLinkLength) return "the link is too long";
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return "the link holds a space, a control character or a non-ASCII byte";
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "the link has no scheme";
  const std::string scheme = Lower(url.substr(0, colon));
  if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end())
    return "the scheme \"" + scheme + "\" is not opened";
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.size() <= 2 || rest.substr(0, 2) != "//" || rest[2] == '/') return "the web address has no host";
  } else if (rest.size() <= 2 || rest.substr(0, 2) != "//") {
    return "the app link has no target";
  }
  return {};
}

std::string LinkRefusal(std::string_view url, const std::vector<std::string>& configured) {
  if (std::string form = LinkFormRefusal(url); !form.empty()) return form;
  if (std::find(configured.begin(), configured.end(), url) == configured.end())
    return "the link is not one of the configured links";
  return {};
}

}  // namespace qv
