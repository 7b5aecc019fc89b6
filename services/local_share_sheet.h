// The desktop's share sheet: there are no target apps, so a request is recorded and a toast tells the
// player where the shared image lies.
#pragma once

#include <vector>

#include "services/share_sheet.h"

namespace qv {

class LocalShareSheet final : public ShareSheet {
 public:
  void Send(const ShareRequest& request) override;
  /// Every request sent, in order.
  const std::vector<ShareRequest>& sent() const { return sent_; }

 private:
  std::vector<ShareRequest> sent_;
};

}  // namespace qv
