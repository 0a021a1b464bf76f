#pragma once

#include <functional>

class QWidget;

// The share sheet of the invitation page: WeChat ("微信") and the timeline ("朋友圈") side by
// side, "取消" below. A target runs its action and leaves the sheet open; "取消" or a tap
// outside closes it.
void showInviteShareSheet(QWidget* context, std::function<void()> toSession,
                          std::function<void()> toTimeline);
