/*
 * Answers a tap on a comment button by fetching what hangs behind it and showing it. open() picks
 * the path from the request: a whole-task comment is fetched directly by task id, while a
 * sub-item's record list is fetched first and then leads either to one comment or to the record
 * page. The single-comment paths meet in showSingleComment(), which hands the parsed reply to
 * showPopup(). The anchor travels as a QPointer and is tested after each request, because the
 * button can be destroyed while the coroutine is suspended.
 */
#include "page/windows/task/widget/task_comment_flow.h"

#include <exception>
#include <optional>
#include <utility>

#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "page/windows/mine/user_popup_content.h"
#include "page/windows/task/task_desktop_provider.h"
#include "page/windows/task/task_record_page.h"
#include "utils/clog.h"
#include "widget/user_info_popup.h"

using SizeExtension::setWidthPx;

namespace {

// Lies outside the 1 to 3 that recordTypeOf() returns, so a whole-task request cannot be mistaken
// for a sub-item's.
constexpr int kWholeTaskRecordType = 4;

// A string is taken by value because dump() would keep its JSON quotes; a number such as 123 is
// dumped as "123". A missing or null id gives an empty text.
QString taskRecordIdText(const nlohmann::ordered_json& record, const char* key) {
    const auto id = record.find(key);
    if (id == record.end() || id->is_null()) {
        return QString();
    }
    return QString::fromStdString(id->is_string() ? id->get<std::string>() : id->dump());
}

}  // namespace

int TaskCommentFlow::recordTypeOf(int64_t commentType) {
    switch (commentType) {
        case 2:
        case 3:
            return 2;
        case 4:
            return 3;
        default:
            return 1;
    }
}

const char* TaskCommentFlow::recordIdKey(int recordType) {
    switch (recordType) {
        case 2:
            return "wordsScoreId";
        case 3:
            return "bcScoreId";
        default:
            return "scoreId";
    }
}

QCoro::Task<void> TaskCommentFlow::open(TaskSet& tasks, QPointer<QWidget> anchor,
                                        TaskCommentRequest request) {
    // Stays empty unless the button carries new comments, so closing a popup of old comments
    // triggers no callback.
    std::function<void()> onClose;
    if (request.isNewComment) {
        onClose = request.onClearNewComment;
    }
    if (request.commentType == 0) {
        co_await showSingleComment(tasks, anchor, request.taskId, kWholeTaskRecordType,
                                   std::move(onClose));
        co_return;
    }
    const int recordType = recordTypeOf(request.commentType);
    TaskDesktopProvider& provider = globalProvider().readNotifier(taskDesktopProvider);
    const std::vector<JsonValue> records =
        co_await provider.taskDetailRecord(request.studentTaskDetailId, recordType);
    if (!anchor) {
        co_return;
    }
    // The announced count decides here, not the number of records: with commentNum 1 and three
    // records, the first record's comment is shown.
    if (request.commentNum == 1) {
        if (records.empty() || !records.front().json().is_object()) {
            co_return;
        }
        const QString id = taskRecordIdText(records.front().json(), recordIdKey(recordType));
        co_await showSingleComment(tasks, anchor, id, recordType, std::move(onClose));
        co_return;
    }
    std::vector<nlohmann::ordered_json> maps;
    for (const JsonValue& record : records) {
        if (record.json().is_object()) {
            maps.push_back(record.json());
        }
    }
    // The lambda owns a copy of the records, so building the page does not depend on this
    // coroutine's locals.
    ones().to([maps, recordType]() -> QWidget* { return new TaskRecordPage(maps, recordType); });
}

QCoro::Task<void> TaskCommentFlow::showSingleComment(TaskSet& tasks, QPointer<QWidget> anchor,
                                                     QString id, int recordType,
                                                     std::function<void()> onClose) {
    TaskDesktopProvider& provider = globalProvider().readNotifier(taskDesktopProvider);
    const std::optional<JsonValue> reply = co_await provider.taskSingleComment(id, recordType);
    const std::optional<TaskDetailComment> comment = TaskDetailComment::fromReply(reply);
    if (!anchor || !comment) {
        co_return;
    }
    showPopup(tasks, anchor, *comment, std::move(onClose));
}

void TaskCommentFlow::showPopup(TaskSet& tasks, QWidget* anchor, const TaskDetailComment& comment,
                                std::function<void()> onClose) {
    UserInfoPopup::Options options;
    options.layerLink = anchor;
    options.onClose = std::move(onClose);
    // Negative x moves the card left and positive y moves it down. Both distances go through the
    // same scaling function, so the offset keeps its proportions.
    UserInfoPopup::show(new _UserPopupContent(tasks, comment), anchor,
                        QPoint(-setWidthPx(222), setWidthPx(32)), options);
}
