// The short timings the run controller uses while its debug switch is on, beside the normal ones in
// Utilities: a whole run can then be watched (or tested) in seconds instead of minutes.
#pragma once

namespace qv {

struct TestUtilities {
  static constexpr int tutTime = 1;
  static constexpr int noGameTime = 1;
  static constexpr int loadingTime = 15;
  static constexpr int staggerGameTime = tutTime + noGameTime + 1;
};

}  // namespace qv
