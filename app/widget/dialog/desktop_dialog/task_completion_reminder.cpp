/*
 * Reports how far a teacher's task has come once a test has ended. taskCompletionReminder sends
 * the score through hooks.request, waits for the JSON answer and has TaskReminderReply::read turn
 * it into counts, flags and a ready progress line. From these it ends silently, shows the points
 * dialog for a completed task, or puts a TaskReminderDialog under the "task" tag. The dialog
 * copies what it needs from the reply, and its buttons close it by that same tag.
 */
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"

#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/desktop_shell_calls.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;

namespace {

// Both widths are design units and go through setWidth before use. The text is kept narrower than
// the dialog so that a long progress line wraps inside it.
constexpr qreal kReminderDialogWidth = 213;
constexpr qreal kReminderTextWidth = 179;

// A value of the answer as the service wrote it: a text as it is, a number in its JSON form.
QString reminderValueText(const nlohmann::ordered_json& answer, const char* key) {
    // A missing key and an explicit null both give an empty text, so the sentence built from it
    // has a gap instead of the word "null" that dump() would write.
    const auto value = answer.find(key);
    if (value == answer.end() || value->is_null()) {
        return QString();
    }
    // A string has to be unpacked with get, because dump() would keep its JSON quotes. A number
    // keeps its written form, so 80 gives "80" and 80.5 gives "80.5".
    return value->is_string() ? QString::fromStdString(value->get<std::string>())
                              : QString::fromStdString(value->dump());
}

// Builds one pill button: accent fill with white text, or white fill with an accent border and
// accent text. The width is in design units, the height is fixed at 31, and the returned widget is
// the click wrapper around the box.
QWidget* reminderButton(const QString& label, qreal width, bool filled,
                        std::function<void()> onTap) {
    const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
    BoxDecoration look;
    look.color = filled ? accent : QColor(Qt::white);
    look.borderColor = accent;
    look.borderWidth = filled ? 0 : 1;
    // Half of the height of 31 makes the ends full half circles. The click options below get the
    // same radius and have to change together with this one.
    look.borderRadius = BorderRadius::circular(setWidth(31) / 2);
    auto* box = new DecoratedBox(look);
    box->setFixedSize(qRound(setWidth(width)), qRound(setWidth(31)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(machine_result_text::text(label, 13, filled ? QColor(Qt::white) : accent), 0,
                   Qt::AlignCenter);
    CustomClickOptions options;
    options.borderRadius = setWidth(31) / 2;
    return onCustomClick(box, std::move(onTap), options);
}

}  // namespace

TaskReminderHooks TaskReminderHooks::app() {
    TaskReminderHooks hooks;
    hooks.request = [](int64_t taskId, int progressRate, double score) {
        return desktopShellCalls().taskCompletionReminder(taskId, progressRate, score);
    };
    hooks.back = [] { ones().back(); };
    return hooks;
}

// The steps run from strict to lenient: a JSON integer is taken as it is, then the text is tried
// as an integer, then as a real number. So 3, "3", " 3 " and 3.0 all give 3, while "3.5", "abc"
// and null give 0.
int64_t TaskReminderReply::count(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                           : QString::fromStdString(value.dump());
    const QString trimmed = text.trimmed();
    if (const std::optional<int64_t> whole = dart::tryParseInt(trimmed)) {
        return *whole;
    }
    // A whole count written as a real number ("3.0") is that count.
    const std::optional<double> real = dart::tryParseDouble(trimmed);
    // Infinity equals its own truncation, so without the isfinite test it would reach the cast
    // below, whose result would then be undefined.
    if (real && std::isfinite(*real) && std::trunc(*real) == *real) {
        return static_cast<int64_t>(*real);
    }
    return 0;
}

std::optional<TaskReminderReply> TaskReminderReply::read(const nlohmann::ordered_json& answer) {
    if (!answer.is_object()) {
        return std::nullopt;
    }
    // A missing key comes back as a JSON null. That fails each type test below and counts as 0, so
    // an incomplete answer falls back to the defaults without throwing.
    const auto value = [&answer](const char* key) {
        const auto found = answer.find(key);
        return found == answer.end() ? nlohmann::ordered_json() : *found;
    };
    TaskReminderReply reply;
    const nlohmann::ordered_json reached = value("scoreReachesTarget");
    // Only a JSON true counts as reached; the text "true" or the number 1 leaves the flag false.
    // The type test comes first because get<bool> throws on another type.
    reply.scoreReachesTarget = reached.is_boolean() && reached.get<bool>();
    reply.targetCount = count(value("targetCount"));
    reply.completeCount = count(value("completeCount"));
    const nlohmann::ordered_json complete = value("studentTaskComplete");
    // Compared as a double so that 1 and 1.0 both mean complete. A boolean true or the text "1"
    // does not.
    reply.studentTaskComplete = complete.is_number() && complete.get<double>() == 1;
    const nlohmann::ordered_json points = value("taskPoint");
    if (points.is_number_integer()) {
        reply.taskPoint = points.get<int>();
    }
    // The line is built from the raw answer, not from the parsed counts. A count sent as 3.0 is
    // therefore shown as "3.0", although it compares as 3 everywhere else.
    reply.progressText = QStringLiteral("进度：") + reminderValueText(answer, "detailTitle") +
                         QStringLiteral("，") + reminderValueText(answer, "targetScore") +
                         QStringLiteral("分。需完成") + reminderValueText(answer, "targetCount") +
                         QStringLiteral("次，当前完成") +
                         reminderValueText(answer, "completeCount") + QStringLiteral("次");
    return reply;
}

TaskReminderDialog::TaskReminderDialog(const TaskReminderReply& reply, std::function<void()> back,
                                       qreal progressSize, QWidget* parent)
    : QWidget(parent),
      picture_(reply.scoreReachesTarget
                   ? QStringLiteral("assets/image/windows/cooperation_ic_accomplish@2x.png")
                   : QStringLiteral("assets/image/windows/cooperation_ic_failure@2x.png")),
      headline_(reply.scoreReachesTarget ? QStringLiteral("恭喜你，任务达标")
                                         : QStringLiteral("很遗憾，分数未达标")),
      progressText_(reply.progressText) {
    namespace look = machine_result_text;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ImageItem(picture_, setWidth(40), setWidth(40)), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(setWidth(10)));
    column->addWidget(look::text(headline_, 15, look::dark(), {.weight = 500}), 0,
                      Qt::AlignHCenter);
    column->addSpacing(qRound(setWidth(8)));
    CustomText::Options centred;
    centred.color = look::dark(0.6);
    centred.softWrap = true;
    centred.alignment = Qt::AlignHCenter;
    auto* progress = new CustomText(
        progressText_, {{QString(font_config::kFontSizeKey), setWidth(progressSize)}}, centred);
    progress->setFixedWidth(qRound(setWidth(kReminderTextWidth)));
    column->addWidget(progress, 0, Qt::AlignHCenter);
    column->addSpacing(qRound(setWidth(18)));
    const auto close = [] { dismissDialog(kTag); };
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(qRound(setWidth(10)));
    // The counts alone decide the buttons, whatever the score. With 3 of 3 done but the target
    // score missed, only the wide "知道了" appears; with 1 of 3, or 5 of 3, there are two buttons.
    // Those take 84 + 10 + 84 = 178 design units, just inside the text width of 179.
    if (reply.targetCount == reply.completeCount) {
        okButton_ = reminderButton(QStringLiteral("知道了"), 156, true, close);
        buttons->addWidget(okButton_);
    } else {
        okButton_ = reminderButton(QStringLiteral("知道了"), 84, false, close);
        retryButton_ =
            reminderButton(QStringLiteral("再测一次"), 84, true, [back = std::move(back)] {
                // The dialog is closed before the page under it is left. With an empty back the
                // button merely closes the dialog.
                dismissDialog(kTag);
                if (back) {
                    back();
                }
            });
        buttons->addWidget(okButton_);
        buttons->addWidget(retryButton_);
    }
    column->addLayout(buttons);
    column->setAlignment(buttons, Qt::AlignHCenter);
}

QCoro::Task<void> taskCompletionReminder(int64_t taskId, double score, TaskReminderPage page,
                                         TaskReminderHooks hooks) {
    std::optional<JsonValue> answer;
    // Without a request hook the answer stays empty, and the function ends below just as it does
    // after a failed request.
    if (hooks.request) {
        QCoro::Task<std::optional<JsonValue>> request = hooks.request(taskId, 0, score);
        answer = co_await std::move(request);
    }
    const bool tongueTwister = page == TaskReminderPage::tongueTwister;
    clog((tongueTwister ? QStringLiteral("rkl taskCompletionReminder result ")
                        : QStringLiteral("taskCompletionReminder result ")) +
         QString::fromStdString(answer ? answer->json().dump() : std::string("null")));
    const std::optional<TaskReminderReply> reply =
        answer ? TaskReminderReply::read(answer->json()) : std::nullopt;
    if (!reply) {
        co_return;
    }
    // The comparison is strict: 3 of 3 goes on to the checks below, while 4 of 3 ends here.
    if (page != TaskReminderPage::machineExam && reply->targetCount < reply->completeCount) {
        co_return;
    }
    // A completed task never reaches the "task" dialog. If the answer carried no whole number of
    // points, nothing is shown at all.
    if (reply->taskComplete()) {
        if (reply->taskPoint) {
            desktopShellCalls().showPointDialog(*reply->taskPoint,
                                                QStringLiteral("完成任务，获得积分奖励"), {});
        }
        co_return;
    }
    BaseDialogDesktopOptions options;
    options.width = setWidth(kReminderDialogWidth);
    options.bottomPadding = 11;
    DialogOptions dialog;
    dialog.tag = TaskReminderDialog::kTag;
    showDialogKX(new BaseDialogDesktopBuilder(
                     new TaskReminderDialog(*reply, hooks.back, tongueTwister ? 11 : 12),
                     std::move(options)),
                 std::move(dialog));
}
