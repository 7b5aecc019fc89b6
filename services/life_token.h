// Lets a service's delayed work (an overlay's answer, a queued task) tell whether the service it
// belongs to still exists, since a test or the app may replace a service while an answer is pending.
#pragma once

#include <memory>

namespace qv {

class LifeToken {
 public:
  /// A watcher that expires when this token (its service) is destroyed.
  std::weak_ptr<const int> Watch() const { return token_; }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace qv
