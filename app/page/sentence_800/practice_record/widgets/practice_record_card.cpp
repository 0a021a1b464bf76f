/*
 * Builds the card of one finished round and runs its two actions, delete and open. The constructor
 * fills the row from the stored record once; afterwards only the delete icon changes, which
 * setDeleting replaces when the busy flag flips. A tap on delete asks the learner first and then
 * awaits the callback given by the owner, so the card itself removes nothing. A tap on the details
 * chip pushes a result page built from the same record.
 */
#include "page/sentence_800/practice_record/widgets/practice_record_card.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/route/get_route.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "theme/kx_theme.h"
#include "utils/score_result/score_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kRecordCardLineColor = 0xFFE1E4E6;
constexpr QRgb kRecordDetailsColor = 0xFFF6F9FB;
constexpr qreal kRecordCardRadius = 12;
constexpr qreal kRecordCardPaddingX = 14;
constexpr qreal kRecordCardPaddingY = 12;
constexpr qreal kRecordGradeSide = 64;
constexpr qreal kRecordGradeGap = 10;
constexpr qreal kRecordIncorrectGap = 8;
constexpr qreal kRecordTimeGap = 1;
constexpr qreal kRecordDeleteSide = 26;
// Used only while a deletion runs; otherwise the icon is drawn at full opacity.
constexpr qreal kRecordDeletingOpacity = 0.45;
constexpr qreal kRecordDetailsGap = 6;
constexpr qreal kRecordDetailsHeight = 28;
constexpr qreal kRecordDetailsPaddingX = 12;

const QString kRecordGradeFolder = QStringLiteral("assets/image/machine_exam/result/");
const QString kRecordFallbackGrade = QStringLiteral("examgrade_img_3yi.png");

CustomText* recordCardText(const QString& text, int weight, qreal size, const QColor& color) {
    return new CustomText(text, font_config::textStyle(weight, size), color);
}

}  // namespace

// Members are initialised in the order the header declares them, so record_ is filled before the
// picture and the texts read it. They must read record_ and not the parameter, which has been
// moved from. The picture gets the unrounded score while the text shows one decimal: 79.96 is
// written as "80.0分" but graded as 79.96.
PracticeRecordCard::PracticeRecordCard(const Sentence800Services& services,
                                       sentence800::PracticeRecord record, DeleteAction onDelete,
                                       bool deleting, QWidget* parent)
    : QWidget(parent),
      services_(services),
      record_(std::move(record)),
      onDelete_(std::move(onDelete)),
      deleting_(deleting),
      gradePicture_(new ImageItem(scoreImage(record_.score), setWidth(kRecordGradeSide),
                                  setWidth(kRecordGradeSide))),
      score_(recordCardText(dart::toStringAsFixed(record_.score, 1) + QStringLiteral("分"),
                            font_config::kMediumWeight, 14,
                            QColor::fromRgba(KXTheme::kBaseTextColor))),
      incorrect_(recordCardText(
          QStringLiteral("错字") + QString::number(record_.totalIncorrect) + QStringLiteral("个"),
          font_config::kMediumWeight, 14, QColor::fromRgba(KXTheme::kBaseTextColor))),
      time_(recordCardText(record_.formattedTime(), font_config::kNormalWeight, 12,
                           KXTheme::ff203d40With50())) {
    auto* face = sentenceCardBox(kRecordCardRadius, kRecordCardLineColor);
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(setWidthPx(kRecordCardPaddingX), setWidthPx(kRecordCardPaddingY),
                            setWidthPx(kRecordCardPaddingX), setWidthPx(kRecordCardPaddingY));
    row->setSpacing(0);
    row->addWidget(gradePicture_, 0, Qt::AlignVCenter);
    row->addSpacing(setWidthPx(kRecordGradeGap));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(kRecordTimeGap));
    auto* figures = new QHBoxLayout;
    figures->setSpacing(setWidthPx(kRecordIncorrectGap));
    figures->addWidget(score_);
    figures->addWidget(incorrect_);
    figures->addStretch(1);
    // Equal stretches above and below keep the two text lines centred beside the picture.
    texts->addStretch(1);
    texts->addLayout(figures);
    texts->addWidget(time_);
    texts->addStretch(1);
    // The texts take the spare width, which pushes the delete icon and the details chip to the
    // right edge.
    row->addLayout(texts, 1);

    // The icon sits in a holder of its own so that setDeleting can swap it while the click area
    // around it stays the same.
    auto* deleteFace = new QWidget;
    deleteHolder_ = new QHBoxLayout(deleteFace);
    deleteHolder_->setContentsMargins(0, 0, 0, 0);
    deleteIcon_ = buildDeleteIcon();
    deleteHolder_->addWidget(deleteIcon_);
    // The confirmation is a coroutine, so the click only hands it to the task set.
    deleteButton_ = onCustomClick(deleteFace, [this] { services_.tasks.start(_confirmDelete()); });
    row->addWidget(deleteButton_, 0, Qt::AlignVCenter);
    row->addSpacing(setWidthPx(kRecordDetailsGap));

    BoxDecoration chip;
    chip.color = QColor::fromRgba(kRecordDetailsColor);
    // Half the height gives fully round ends: a height of 28 means a radius of 14, before scaling.
    chip.borderRadius = BorderRadius::circular(setWidth(kRecordDetailsHeight) / 2);
    auto* details = new DecoratedBox(chip);
    details->setFixedHeight(setWidthPx(kRecordDetailsHeight));
    auto* detailsRow = new QHBoxLayout(details);
    detailsRow->setContentsMargins(setWidthPx(kRecordDetailsPaddingX), 0,
                                   setWidthPx(kRecordDetailsPaddingX), 0);
    detailsRow->addWidget(recordCardText(QStringLiteral("查看详情"), font_config::kNormalWeight, 12,
                                         QColor::fromRgba(KXTheme::kBaseTextColor)),
                          0, Qt::AlignCenter);
    CustomClickOptions detailsClick;
    detailsClick.borderRadius = setWidth(kRecordDetailsHeight) / 2;
    detailsButton_ = onCustomClick(
        details, [this] { _openDetails(); }, detailsClick);
    row->addWidget(detailsButton_, 0, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);
}

// Swaps the icon for one with the right opacity. An unchanged flag returns early, so the list can
// call this on each card without rebuilding icons.
void PracticeRecordCard::setDeleting(bool deleting) {
    if (deleting == deleting_) {
        return;
    }
    deleting_ = deleting;
    // Deleting the widget also takes it out of the holder's layout, so the new icon takes its
    // place and does not land beside it.
    delete deleteIcon_;
    deleteIcon_ = buildDeleteIcon();
    deleteHolder_->addWidget(deleteIcon_);
}

ImageItem* PracticeRecordCard::buildDeleteIcon() const {
    ImageItem::Options look;
    look.width = setWidth(kRecordDeleteSide);
    look.height = setWidth(kRecordDeleteSide);
    look.opacity = deleting_ ? kRecordDeletingOpacity : 1;
    return new ImageItem(QStringLiteral("assets/image/sentence/pctest_ic_delete.png"), look);
}

// The table is built once, on the first call. Its keys must match the texts of getRatingByScore
// character for character; a text without a match ends in the fallback picture without any error.
QString PracticeRecordCard::scoreImage(double score) {
    static const QHash<QString, QString> pictures{
        {QStringLiteral("三级乙等"), QStringLiteral("examgrade_img_3yi.png")},
        {QStringLiteral("三级甲等"), QStringLiteral("examgrade_img_3jia.png")},
        {QStringLiteral("二级乙等"), QStringLiteral("examgrade_img_2yi.png")},
        {QStringLiteral("二级甲等"), QStringLiteral("examgrade_img_2jia.png")},
        {QStringLiteral("一级乙等"), QStringLiteral("examgrade_img_1yi.png")},
        {QStringLiteral("一级甲等"), QStringLiteral("examgrade_img_1jia.png")},
        {QStringLiteral("无等级"), kRecordFallbackGrade},
        {QStringLiteral("暂无等级"), kRecordFallbackGrade},
    };
    return kRecordGradeFolder +
           pictures.value(ScoreUtils::getRatingByScore(score), kRecordFallbackGrade);
}

// With a record present, PracticeResultPage takes score, mastery rate and mastered count from it
// and not from these texts. lastScore is the exception: a record without an earlier score leaves
// "0.0" on the page. The sentences are not filled in, so the page loads them itself when the
// record has a web address for its summary.
PracticeResultArgs PracticeRecordCard::resultArgs(const sentence800::PracticeRecord& record) {
    PracticeResultArgs args;
    args.record = record;
    args.score = QStringLiteral("98.88");
    args.lastScore = QStringLiteral("0.0");
    args.masteryRate = QStringLiteral("0%");
    args.masteredCount = QStringLiteral("0");
    return args;
}

QString PracticeRecordCard::scoreText() const {
    return score_->span().text;
}

QString PracticeRecordCard::incorrectText() const {
    return incorrect_->span().text;
}

QString PracticeRecordCard::timeText() const {
    return time_->span().text;
}

QCoro::Task<void> PracticeRecordCard::_confirmDelete() {
    // The card can be destroyed while the dialog is open, so this pointer tells afterwards whether
    // it still exists.
    QPointer<PracticeRecordCard> self(this);
    const std::optional<bool> confirmed = co_await SentenceConfirmDialog::show(
        this, QStringLiteral("删除"), QStringLiteral("确认要删除这条练习记录吗"),
        QStringLiteral("删除当前练习记录后，将无法恢复"), QStringLiteral("取消"), false);
    // A card being deleted ignores a confirmation that arrives meanwhile.
    if (!self || confirmed != true || deleting_) {
        // self is tested first because deleting_ may only be read on a living card. A dialog
        // closed without an answer gives no value, which differs from true and so counts as a no.
        co_return;
    }
    // The action belongs to the page that holds this card; the card may go while it runs.
    const DeleteAction onDelete = onDelete_;
    // The record is passed by value, so the running deletion does not depend on the card's own
    // copy.
    co_await onDelete(record_);
}

// Does nothing while the card is not inside a route that has a navigator.
void PracticeRecordCard::_openDetails() {
    Route* route = Route::of(this);
    if (!route || !route->navigator()) {
        return;
    }
    route->navigator()->push(getRoute({}, new PracticeResultPage(services_, resultArgs(record_))));
}
