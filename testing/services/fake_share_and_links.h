// Recording fakes of the share sheet and of opening links: they keep every request; the link fake
// accepts or refuses as scripted.
#pragma once

#include <string>
#include <vector>

#include "services/link_opener.h"
#include "services/share_sheet.h"
#include "testing/services/scripted_answer.h"

namespace qv {

class FakeShareSheet final : public ShareSheet {
 public:
  std::vector<ShareRequest> sent;
  void Send(const ShareRequest& request) override { sent.push_back(request); }
};

class FakeLinkOpener final : public LinkOpener {
 public:
  /// Success: every link is taken; otherwise every link is refused.
  Scripted open = Scripted::Success;
  std::vector<std::string> urls;  // every link asked for, taken or not
  bool OpenURL(std::string_view url) override {
    urls.emplace_back(url);
    return open == Scripted::Success;
  }
};

}  // namespace qv
