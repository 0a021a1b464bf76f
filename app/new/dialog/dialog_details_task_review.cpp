/*
 * Shows a progress ring in a card until a review is at hand, then swaps it for the review's texts,
 * the optional voice player, a footer and a closing button. The first showEvent() drives this: a
 * review passed in the fields is displayed at once, and loadReview() is started through the
 * TaskSet in either case. The service's answer reaches showReview() only if the fields held no
 * review and the dialog still exists. body_ points at the current content, ring or review, inside
 * column_.
 */
#include "new/dialog/dialog_details_task_review.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/score_comment_model.h"
#include "framework/task_set.h"
#include "http/qv_http_manager.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/progress_ring.h"
#include "new/dialog/dialog_card_look.h"
#include "new/utils/session_services.h"
#include "theme/kx_theme.h"
#include "utils/date_time_utils.h"
#include "widget/audio_player/desktop/mic_audio_desktop_player.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kTaskReviewWidth = 343;

CustomText* taskReviewText(const QString& text, int weight, qreal size,
                           QColor color = QColor::fromRgba(KXTheme::kBaseTextColor)) {
    CustomText::Options look;
    look.color = color;
    look.softWrap = true;
    look.ellipsis = false;
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

QWidget* defaultVoicePlayer(const QString& address) {
    MicAudioDesktopPlayer::Options options;
    options.url = address;
    options.size = 32;
    return new MicAudioDesktopPlayer(options);
}

// Leaves the parameter out when the value is invalid or null, so the request carries just the
// identifiers the caller had. Other values go as text: 42 is sent as "42", and 0 counts as present
// and is sent as "0".
void putPresent(DataBuild& data, const char* name, const QVariant& value) {
    if (value.isValid() && !value.isNull()) {
        data.put(QString::fromLatin1(name), value.toString().toStdString());
    }
}

}  // namespace

// An empty voicePlayer is replaced by defaultVoicePlayer(), so showReview() can call voicePlayer_
// without testing it. `tasks` is kept by reference and must outlive the dialog. Nothing is
// requested here; loading waits for the first show.
DialogDetailsTaskReview::DialogDetailsTaskReview(TaskSet& tasks, Fields fields,
                                                 VoicePlayer voicePlayer, QWidget* parent)
    : DecoratedBox(dialogCardLook(), parent),
      tasks_(tasks),
      fields_(std::move(fields)),
      voicePlayer_(voicePlayer ? std::move(voicePlayer) : VoicePlayer(&defaultVoicePlayer)) {
    using SizeExtension::sw;
    setFixedWidth(static_cast<int>(sw(kTaskReviewWidth)));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(sw(16), sw(20), sw(16), sw(20));
    body_ = new ProgressRing(sw(28), sw(3), QColor::fromRgba(KXTheme::kAccentColor));
    column_->addWidget(body_, 0, Qt::AlignCenter);
}

QString DialogDetailsTaskReview::reviewTime(int64_t createTime) {
    return DateTimeUtils::getDateTimeStringFromTimeStamp(QVariant::fromValue(createTime),
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void DialogDetailsTaskReview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again after a hide and a new show; without this flag the review would
    // be built and requested a second time.
    if (opened_) {
        return;
    }
    opened_ = true;
    if (fields_.comment) {
        showReview(*fields_.comment);
    }
    tasks_.start(loadReview());
}

QCoro::Task<void> DialogDetailsTaskReview::loadReview() {
    // The dialog can be deleted while the request runs. The guarded pointer is null then, and it
    // is tested before a member is read.
    QPointer<DialogDetailsTaskReview> self(this);
    QVRequestOptions options;
    options.data = [fields = fields_](DataBuild& data) {
        putPresent(data, "scoreId", fields.scoreId);
        putPresent(data, "wordsScoreWid", fields.wordsScoreWid);
        putPresent(data, "bcScoreId", fields.bcScoreId);
        putPresent(data, "taskId", fields.taskId);
    };
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> answered;
    QVSuccess<ScoreCommentModel> success;
    // Writes into a local of this coroutine. The local lives in the coroutine's frame, which is
    // kept while it is suspended at co_await, so the reference still holds when the answer
    // arrives.
    success.onSuccess = [&answered](const ScoreCommentModel& model) { answered = model.data; };
    auto pending = sessionHttp().getRequest<ScoreCommentModel>(
        QStringLiteral("nuvoPay/zelTestDuxueScoreComment.do"), std::move(options),
        std::move(success));
    co_await std::move(pending);
    if (self && !fields_.comment && answered) {
        showReview(*answered);
    }
}

void DialogDetailsTaskReview::showReview(
    const ZelTestDuxueTasksDataStudentTaskDetailComment& comment) {
    using SizeExtension::sw;
    shown_ = comment;
    // deleteLater() takes effect only back in the event loop, so the old content is hidden first;
    // otherwise it would keep its space above the new content until then.
    body_->hide();
    body_->deleteLater();
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sw(16));
    auto* title = taskReviewText(QStringLiteral("任务点评详情"), font_config::kMediumWeight, 17);
    column->addWidget(title, 0, Qt::AlignHCenter);

    BoxDecoration border;
    border.color = Qt::white;
    border.borderColor = QColor::fromRgba(0xFFE1E4E6);
    border.borderWidth = 1;
    border.borderRadius = BorderRadius::circular(sw(8));
    auto* card = new DecoratedBox(border);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(sw(12), sw(12), sw(12), sw(12));
    cardColumn->setSpacing(sw(8));
    cardColumn->addWidget(taskReviewText(comment.commentTitle, font_config::kMediumWeight, 15));
    cardColumn->addWidget(taskReviewText(comment.commentContent, font_config::kNormalWeight, 14));
    if (!comment.commentAudio.isEmpty()) {
        cardColumn->addWidget(voicePlayer_(comment.commentAudio), 0, Qt::AlignLeft);
    }
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E1E4E6"));
    cardColumn->addWidget(divider);
    auto* footer = new QHBoxLayout;
    const QColor faint = KXTheme::ff203d40With50();
    footer->addWidget(
        taskReviewText(reviewTime(comment.createTime), font_config::kNormalWeight, 12, faint));
    footer->addStretch();
    footer->addWidget(taskReviewText(comment.adminName, font_config::kMediumWeight, 12));
    cardColumn->addLayout(footer);
    column->addWidget(card);

    // 343 less the two side margins of 16 gives 311, the card's inner width before scaling.
    // Without a root navigator the tap does nothing.
    column->addWidget(dialogWideButton(QStringLiteral("知道了"), kTaskReviewWidth - 32, [this] {
        if (Navigator* root = AppNavigation::rootNavigatorOf(this)) {
            root->pop();
        }
    }));
    column_->addWidget(body_);
}
