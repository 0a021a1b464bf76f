/*
 * Shows a past test as a card and runs its two actions, opening the details and deleting the
 * record. The constructor turns the record into a badge path, a score line and a date line, and
 * record_card::build() lays them out with callbacks that lead back to openDetails() and
 * showDeleteDialog(). Both actions give way to a handler from the options if there is one;
 * otherwise the card's type picks the route. The clock for the age limit and the delete call for
 * non-machine records live in the current AppContext, so the cards of one context share them.
 */
#include "page/windows/exam/widget/score_card_item.h"

#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "constant/exam_grade_images.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "utils/score_result/score_utils.h"
#include "utils/toast_utils.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/text/custom_text.h"
#include "widget/text/exam_home_look.h"
#include "widget/text/upload_waiting_notice.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kScoreCardDotRed = 0xFFFF5259;

struct ScoreCardClockState {
    const Clock* clock = &Clock::system();
};

// Returns a reference so that setClock() can swap the pointer for later age checks in the same
// context.
ScoreCardClockState& scoreCardClock() {
    return AppContext::current("The record card's clock").state<ScoreCardClockState>();
}

// What a card reads of its record, whichever kind it holds.
struct ScoreCardFields {
    QString id;
    double score = 0;  // the records keep an absent score as 0
    bool scoreAbsent = false;
    std::optional<int64_t> timeStamp;
};

// The lambda is compiled for each alternative of ResultRecord, so a new alternative must offer
// these four members too.
ScoreCardFields scoreCardFields(const ResultRecord& record) {
    return std::visit(
        [](const auto& paper) {
            return ScoreCardFields{paper.id, paper.score, paper.scoreAbsent, paper.timeStamp};
        },
        record);
}

int scoreCardPx(qreal design) {
    return qRound(setWidth(design));
}

// The unread mark: a red disc in a white ring.
class ScoreCardDot : public QWidget {
public:
    // The 2 is added after scaling: it is the ring, one pixel on each side, and does not grow with
    // the disc.
    ScoreCardDot() { setFixedSize(scoreCardPx(7) + 2, scoreCardPx(7) + 2); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor::fromRgba(kScoreCardDotRed));
        // The pen straddles the edge of the ellipse, so the half-pixel inset keeps the ring inside
        // the widget: in a 9 px widget the ellipse spans 0.5 to 8.5 and its stroke reaches 0 and
        // 9.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The comment tag with the dot over its top right corner.
class ScoreCardCommentTag : public QWidget {
public:
    explicit ScoreCardCommentTag(bool unread) {
        auto* tag = new ImageItem(QStringLiteral("assets/image/windows/study_tag_comment@2x.png"),
                                  setWidth(34), setWidth(16), this);
        // Half a dot is left free above and to the right of the tag, so that the dot can sit on
        // the corner without being clipped. With a 9 px dot at scale 1 the widget is 38 by 20, the
        // tag starts at y = 4 and the dot covers x 29 to 38. The size is the same without a dot.
        tag->move(0, dotSize() / 2);
        setFixedSize(qRound(setWidth(34)) + dotSize() / 2, qRound(setWidth(16)) + dotSize() / 2);
        if (unread) {
            dot_ = new ScoreCardDot;
            dot_->setParent(this);
            dot_->move(width() - dot_->width(), 0);
        }
    }

    QWidget* dot() const { return dot_; }

private:
    static int dotSize() { return scoreCardPx(7) + 2; }

    QWidget* dot_ = nullptr;
};

// Unread means an object whose newComment is a number equal to 1. An absent comment, another JSON
// type, a missing key or the string "1" counts as read. The number check must come before
// get<double>(), which throws on a string.
bool scoreCardUnread(const std::optional<nlohmann::ordered_json>& comment) {
    if (!comment || !comment->is_object()) {
        return false;
    }
    const auto mark = comment->find("newComment");
    return mark != comment->end() && mark->is_number() && mark->get<double>() == 1;
}

// A non-machine record goes through the personal centre's delete; only a confirmed one is
// reported as deleted.
QCoro::Task<void> scoreCardDeleteBasicRecord(QString id, std::function<void()> onDeleteSuccess) {
    // The id and the callback are value parameters, so the coroutine holds its own copies across
    // this wait and does not depend on the card.
    const bool deleted = co_await scoreCardCalls().deleteBasicTestRecord(id);
    if (!deleted) {
        clog(QStringLiteral("deleteBasicTestRecord failed: id=") + id);
        toastUtils().show(QStringLiteral("删除失败，请稍后重试"));
        co_return;
    }
    if (onDeleteSuccess) {
        onDeleteSuccess();
    }
}

}  // namespace

ScoreCardCalls& scoreCardCalls() {
    return AppContext::current("The record cards' calls").state<ScoreCardCalls>();
}

namespace record_card {

// The owner must not have a layout yet, since a QWidget keeps its first one. The parts, firstLine
// included, become children below the owner through the layouts and are deleted with it; the
// returned Buttons only point at them.
Buttons build(QWidget* owner, const QString& badgePath, QWidget* firstLine, const QString& dateLine,
              std::function<void()> onDelete, std::function<void()> onDetails) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(0xFFE1E4E6);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(9));
    auto* card = new DecoratedBox(look);
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(scoreCardPx(14), scoreCardPx(12), scoreCardPx(14), scoreCardPx(12));
    row->setSpacing(scoreCardPx(10));
    row->addWidget(new ImageItem(badgePath, setWidth(46), setWidth(46)), 0, Qt::AlignVCenter);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(scoreCardPx(4));
    lines->addWidget(firstLine);
    lines->addWidget(examHomeText(dateLine, font_config::kNormalWeight, 12, examHomeInk(0.5)));
    // The text column takes the spare width, which pushes the buttons to the right edge.
    row->addLayout(lines, 1);

    Buttons buttons;
    if (onDelete) {
        buttons.deleteButton = onCustomClick(
            new ImageItem(QStringLiteral("assets/image/machine_exam/pctest_ic_delete@2x.png"),
                          setWidth(20), setWidth(20)),
            std::move(onDelete));
        buttons.deleteButton->setObjectName(QStringLiteral("scoreCardDelete"));
        row->addWidget(buttons.deleteButton, 0, Qt::AlignVCenter);
    }

    BoxDecoration pill;
    pill.color = QColor::fromRgba(0xFFF2F4F5);
    pill.borderRadius = BorderRadius::circular(setWidth(14));
    auto* details = new DecoratedBox(pill);
    auto* inside = new QHBoxLayout(details);
    inside->setContentsMargins(scoreCardPx(12), scoreCardPx(5), scoreCardPx(12), scoreCardPx(5));
    inside->addWidget(examHomeText(QStringLiteral("查看详情"), font_config::kNormalWeight, 12,
                                   QColor::fromRgba(KXTheme::kBaseTextColor)));
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(14);
    buttons.detailsButton = onCustomClick(details, std::move(onDetails), rounded);
    buttons.detailsButton->setObjectName(QStringLiteral("scoreCardDetails"));
    row->addWidget(buttons.detailsButton, 0, Qt::AlignVCenter);
    return buttons;
}

// The limit goes in negated, as -60 days. The clock is the context's, so setClock() changes the
// answer for other callers of this function too.
bool detailsExpired(int64_t stamp) {
    return DateTimeUtils::isEarlierThanNow(QVariant(static_cast<qlonglong>(stamp)),
                                           -ScoreCardItem::kDetailDays, *scoreCardClock().clock);
}

}  // namespace record_card

// The steps build on each other: the score gives the grade, the grade gives the badge, and
// buildFirstLine() reads scoreLine_, so that must be filled before build() is called.
ScoreCardItem::ScoreCardItem(int index, ResultRecord record, std::optional<TestResultType> type,
                             Options options, QWidget* parent)
    : QWidget(parent),
      index_(index),
      record_(std::move(record)),
      type_(type.value_or(TestResultType::machine)),
      options_(std::move(options)),
      store_(globalProvider().readNotifier(machineExamResultRecordProvider)) {
    if (!options_.key.isEmpty()) {
        setObjectName(options_.key);
    }
    const ScoreCardFields fields = scoreCardFields(record_);
    const QString grade = ScoreUtils::getRatingByScore(fields.score);
    badgePath_ = examGradeBadge(store_.state().examGradeImages, grade);
    // An absent score is graded as 0 but shown as a dash. A score of 87.5 reads as the grade, two
    // spaces and "87.5分".
    scoreLine_ =
        grade + QStringLiteral("  ") +
        (fields.scoreAbsent ? QStringLiteral("-") : dart::toStringAsFixed(fields.score, 1)) +
        QStringLiteral("分");
    dateLine_ = DateTimeUtils::getDateTimeStringFromTimeStamp(
        QVariant(static_cast<qlonglong>(fields.timeStamp.value_or(0))));

    QPointer<ScoreCardItem> self(this);
    std::function<void()> onDelete;
    // A comment card passes an empty delete action, so build() leaves the button out and
    // deleteButton_ stays null.
    if (!options_.isComment) {
        onDelete = [self] {
            if (self) {
                self->showDeleteDialog();
            }
        };
    }
    const record_card::Buttons buttons = record_card::build(this, badgePath_, buildFirstLine(),
                                                            dateLine_, std::move(onDelete), [self] {
                                                                if (self) {
                                                                    self->openDetails();
                                                                }
                                                            });
    deleteButton_ = buttons.deleteButton;
    detailsButton_ = buttons.detailsButton;
}

QWidget* ScoreCardItem::buildFirstLine() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scoreCardPx(6));
    row->addWidget(examHomeText(scoreLine_, font_config::kMediumWeight, 14,
                                QColor::fromRgba(KXTheme::kBaseTextColor)));
    // The tag depends only on a comment being present; what the comment holds decides the dot
    // alone.
    if (options_.comment) {
        auto* tag = new ScoreCardCommentTag(scoreCardUnread(options_.comment));
        commentTag_ = tag;
        commentDot_ = tag->dot();
        row->addWidget(tag, 0, Qt::AlignVCenter);
    }
    if (options_.waitingUpload) {
        waitingNotice_ = uploadWaitingNotice(KXTheme::kBaseTextColor);
        row->addWidget(waitingNotice_, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    return line;
}

void ScoreCardItem::setClock(const Clock* clock) {
    // Only the pointer is kept, so the clock passed in must live until it is replaced.
    scoreCardClock().clock = clock ? clock : &Clock::system();
}

void ScoreCardItem::openDetails() {
    // This handler replaces the age check as well as the detail page.
    if (options_.onClick) {
        options_.onClick();
        return;
    }
    // A record without a time gets stamp 0 and skips the age check, as 0 would otherwise be judged
    // as a very old date; its detail page opens.
    const int64_t stamp = scoreCardFields(record_).timeStamp.value_or(0);
    if (stamp != 0 && record_card::detailsExpired(stamp)) {
        showNoDetailsDialog(type_);
        return;
    }
    MachineExamResultRecordProvider::directToDetailPage(type_, record_);
}

void ScoreCardItem::showDeleteDialog() {
    QPointer<ScoreCardItem> self(this);
    // Nothing is deleted yet: confirmDelete() runs from the dialog's callback, and only if the
    // card still exists then.
    showDeleteRecordDialog([self] {
        if (self) {
            self->confirmDelete();
        }
    });
}

void ScoreCardItem::confirmDelete() {
    // A handler from the options takes over the whole delete, so onDeleteSuccess is not passed on
    // in this case.
    if (options_.onDelete) {
        options_.onDelete();
        return;
    }
    const QString id = scoreCardFields(record_).id;
    // The card may be gone by the time the service answers: the callback travels by value.
    if (type_ == TestResultType::machine) {
        appContext().tasks().start(store_.deleteRecord(type_, id, options_.onDeleteSuccess));
        return;
    }
    appContext().tasks().start(scoreCardDeleteBasicRecord(id, options_.onDeleteSuccess));
}
