// Which links the game may hand to the system: only the configured ones, and of those only web
// addresses (http, https) and the two social networks' app links (fb, twitter).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Why the link may never be opened whatever the configuration says (a scheme other than http, https,
/// fb or twitter, spaces or control characters, no address after the scheme), or empty if it may.
std::string LinkFormRefusal(std::string_view url);

/// Why this link is refused now: its form (above), or that it is not one of `configured`; empty if it
/// may be opened.
std::string LinkRefusal(std::string_view url, const std::vector<std::string>& configured);

}  // namespace qv
