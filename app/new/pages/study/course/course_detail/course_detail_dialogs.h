#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>

// The dialogs of a watching task on the video course detail page.
namespace course_detail_dialogs {

inline const QString kContinueTag = QStringLiteral("continue_course_dialog");
inline const QString kFinishTag = QStringLiteral("finish_task_dialog");
inline const QString kJumpTag = QStringLiteral("jump_course_dialog");

// "您的课程任务暂未完成，是否继续学习？" with "继续" and `leaveLabel`; true when the learner
// chose `leaveLabel`. "继续", the close button and any other close give false.
QCoro::Task<bool> askToLeaveUnfinishedTask(QString leaveLabel);

// "恭喜你，本小节任务达标" with "知道了" and "继续下一节", which closes it and runs `onNext`.
void showSectionDoneDialog(std::function<void()> onNext);

// The points reward; completes when it is closed.
QCoro::Task<void> showRewardDialog(int points);

// "当前课程有任务待完成，是否开始完成任务": "开始" closes it and runs `onStart`.
void showUnfinishedTaskDialog(std::function<void()> onStart);

}  // namespace course_detail_dialogs
