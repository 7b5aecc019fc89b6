// Opening a link through the system: the store page and the social pages, nothing else.
#pragma once

#include <string_view>

namespace qv {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Opens `url` if it is one of the configured links and of an allowed kind (see link_policy.h);
  /// returns whether it was handed on. A refused link is logged and opens nothing.
  virtual bool OpenURL(std::string_view url) = 0;
};

}  // namespace qv
