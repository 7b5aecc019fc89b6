// The desktop's links: a configured link of an allowed kind is handed to xdg-open (started without a
// shell); headless runs only record it.
#pragma once

#include <string>
#include <vector>

#include "services/link_opener.h"

namespace qv {

class LocalLinkOpener final : public LinkOpener {
 public:
  bool OpenURL(std::string_view url) override;
  /// The links handed on (recorded in headless mode), in order.
  const std::vector<std::string>& opened() const { return opened_; }
  /// The links refused, in order.
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace qv
