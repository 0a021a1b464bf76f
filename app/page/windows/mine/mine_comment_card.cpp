/*
 * Lays out a teacher comment's card once, in the constructor: title, text and a footer with time
 * and teacher, then the audio bar and the reference line when the fields call for them. Two things
 * can happen after that. setScore swaps the stored mock exam, and a change of the shared playing
 * index hands the player its address again. A tap on the reference line reads the stored records
 * at that moment, chooses one through referencedRecord and opens its result page.
 */
#include "page/windows/mine/mine_comment_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "widget/audio_player/desktop/desktop_message_audio_player1.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

constexpr QRgb kCommentCardBorder = 0xFFE1E4E6;
constexpr QRgb kCommentReferenceColor = 0xFF00A1B3;
const QString kCommentTimeIcon = QStringLiteral("assets/image/windows/task_ic_time@2x.png");
const QString kCommentTeacherIcon = QStringLiteral("assets/image/windows/task_ic_teacher@2x.png");
const QString kCommentReferenceArrow = QStringLiteral("assets/image/windows/pctest_ic_fold@2x.png");

// Wrapping and the ellipsis exclude each other: a wrapping text grows in height, a text that does
// not wrap is cut with an ellipsis, as in the footer.
CustomText* commentCardText(const QString& text, int weight, qreal size, const QColor& color,
                            bool wrap) {
    CustomText::Options look;
    look.color = color;
    look.softWrap = wrap;
    look.ellipsis = !wrap;
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

// An icon, 3 (scaled) of space and a faint text.
QHBoxLayout* commentCardIconText(const QString& icon, CustomText* text) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(sw(3)));
    const qreal side = sw(11);
    row->addWidget(new ImageItem(icon, side, side));
    row->addWidget(text);
    return row;
}

QString commentCardTime(int64_t createTime) {
    return DateTimeUtils::getDateTimeStringFromTimeStamp(QVariant::fromValue(createTime));
}

}  // namespace

MineCommentCard::MineCommentCard(TaskSet& tasks, Fields fields, QWidget* parent)
    : QWidget(parent), tasks_(tasks), fields_(std::move(fields)) {
    // `fields` has been moved from by now, so everything from here on reads `fields_`.
    const QString time = commentCardTime(fields_.createTime);
    clog(QStringLiteral("MineCommentCard commentPositionType ") +
         QString::number(fields_.commentPositionType) + QStringLiteral(" ,commentPosition ") +
         fields_.commentPosition + QStringLiteral(" ,") + time);

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    // The widget that holds the contents: the card itself when plain, the bordered box inside it
    // when decorated.
    QWidget* body = this;
    if (fields_.needDecoration) {
        outer->setContentsMargins(qRound(sw(17)), 0, qRound(sw(17)), qRound(sw(11)));
        BoxDecoration frame;
        frame.borderColor = QColor::fromRgba(kCommentCardBorder);
        frame.borderWidth = 1;
        frame.borderRadius = BorderRadius::circular(sw(6));
        body = new DecoratedBox(frame);
        outer->addWidget(body);
    } else {
        outer->setContentsMargins(0, 0, 0, 0);
    }
    // A plain card goes on with `outer`, because a widget takes one layout and Qt would refuse a
    // second on the card. The box is a widget of its own and gets its own layout.
    auto* column = body == this ? outer : new QVBoxLayout(body);
    if (fields_.needDecoration) {
        column->setContentsMargins(qRound(sw(9)), qRound(sw(11)), qRound(sw(9)), qRound(sw(11)));
    }
    column->setSpacing(0);

    const QColor dark = QColor::fromRgba(KXTheme::kBaseTextColor);
    title_ = commentCardText(fields_.commentTitle, font_config::kMediumWeight, 11, dark, true);
    column->addWidget(title_);
    column->addSpacing(qRound(sw(9)));
    content_ = commentCardText(fields_.commentContent, font_config::kNormalWeight, 10,
                               KXTheme::ff203d40With75(), true);
    column->addWidget(content_);

    column->addSpacing(qRound(sw(11)));
    auto* footer = new QHBoxLayout;
    footer->setSpacing(0);
    const QColor faint = KXTheme::ff203d40With50();
    time_ = commentCardText(time, font_config::kNormalWeight, 10, faint, false);
    footer->addLayout(commentCardIconText(kCommentTimeIcon, time_));
    footer->addStretch(1);
    admin_ = commentCardText(fields_.adminName, font_config::kNormalWeight, 10, faint, false);
    footer->addLayout(commentCardIconText(kCommentTeacherIcon, admin_));
    column->addLayout(footer);

    if (!fields_.commentAudio.isEmpty()) {
        column->addSpacing(qRound(sw(11)));
        column->addWidget(buildAudioBar());
    }
    // The type alone decides about the line. An empty commentPosition with a type other than -1
    // still gets one.
    if (fields_.commentPositionType != -1) {
        column->addSpacing(qRound(sw(10)));
        column->addWidget(buildReferenceLine());
    }
}

// The notifier is shared by the cards of the list and can outlive this one, and its listener
// captures `this`, so it has to be removed here. A zero id means that no audio bar was built or
// that there was no notifier to listen to.
MineCommentCard::~MineCommentCard() {
    if (fields_.playingIndex && playingListener_ != 0) {
        fields_.playingIndex->removeListener(playingListener_);
    }
}

QWidget* MineCommentCard::buildAudioBar() {
    BoxDecoration look;
    look.color = QColor::fromRgba(KXTheme::kAccentColor);
    look.borderRadius = BorderRadius::circular(sw(14));
    auto* bar = new DecoratedBox(look);
    bar->setFixedHeight(qRound(sw(27)));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(qRound(sw(4)), 0, qRound(sw(10)), 0);
    player_ = new DesktopMessageAudioPlayer1(tasks_, fields_.commentAudio, fields_.onPlay, nullptr,
                                             fields_.audioEngine);
    player_->setObjectName(QStringLiteral("comment_audio_") + QString::number(fields_.index));
    row->addWidget(player_);
    // The listener uses `player_`, so it is added after the player exists.
    if (fields_.playingIndex) {
        // Another card of the list started: this card's player is kept (it is keyed by the
        // card's index), so its audio goes on; it only takes the card's address again.
        playingListener_ = fields_.playingIndex->addListener(
            [this](const std::optional<int>&, const std::optional<int>&) {
                player_->setUrl(fields_.commentAudio);
            });
    }
    return bar;
}

QWidget* MineCommentCard::buildReferenceLine() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(commentCardText(fields_.commentPosition, font_config::kNormalWeight, 10,
                                   QColor::fromRgba(kCommentReferenceColor), true),
                   1);
    if (!fields_.wordsScore) {
        const qreal side = sw(13);
        arrow_ = new ImageItem(kCommentReferenceArrow, side, side);
        // The text may wrap over several lines. The stretch below the arrow keeps it at the top,
        // and the margin lowers it by 2 (scaled) to sit beside the first line.
        auto* lowered = new QVBoxLayout;
        lowered->setContentsMargins(0, qRound(sw(2)), 0, 0);
        lowered->addWidget(arrow_);
        lowered->addStretch(1);
        row->addLayout(lowered);
    }
    // The handler holds the card and no record, so a score given through setScore later is the one
    // a tap opens. The widget that onCustomClick returns is what goes into the column.
    reference_ = onCustomClick(line, [this] { openReference(); });
    return reference_;
}

// Nothing is rebuilt: the score is not drawn on the card, it matters to the next openReference.
void MineCommentCard::setScore(std::optional<AiPaper> score) {
    fields_.score = std::move(score);
}

// With both records the result is the machine type with `score`, and `bcscore` is ignored. With
// `bcscore` alone it is the article type, and with neither it is empty. A word training is not
// looked at.
std::optional<std::pair<TestResultType, AiPaper>> MineCommentCard::referencedRecord(
    const std::optional<AiPaper>& score, const std::optional<AiPaper>& bcscore) {
    if (score) {
        return std::pair{TestResultType::machine, *score};
    }
    if (bcscore) {
        return std::pair{TestResultType::article, *bcscore};
    }
    return std::nullopt;
}

// An empty target leaves the tap without effect.
void MineCommentCard::openReference() const {
    if (const auto target = referencedRecord(fields_.score, fields_.bcscore)) {
        MachineExamResultRecordProvider::directToDetailPage(target->first, target->second);
    }
}
