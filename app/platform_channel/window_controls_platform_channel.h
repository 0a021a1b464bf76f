#pragma once

#include <functional>

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// Window orientation and privacy mode ("com.kavro.windowControls"), sent without waiting; no
// desktop handler exists, so their failure goes unobserved.
class WindowControlsPlatformChannel {
public:
    // `refreshExamPage` runs whatever became of the call.
    static void setWindowLandSpace(runtime::BinaryMessenger& messenger,
                                   const std::function<void()>& refreshExamPage);
    static void setWindowPrivacy(runtime::BinaryMessenger& messenger, bool isPrivacyMode);
};
