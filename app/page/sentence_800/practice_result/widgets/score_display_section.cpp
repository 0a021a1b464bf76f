/*
 * Shows the round's score twice: on a badge picture, where the texts are placed by hand, and in a
 * line of text made of three runs. The section makes both parts from the same score string and
 * sets them side by side in one card box. Everything is built once in the constructors; the
 * getters read the shown text back from the text widgets, so no second copy of the score is kept.
 */
#include "page/sentence_800/practice_result/widgets/score_display_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kScoreBadgeSide = 126;
constexpr qreal kScoreBadgeShift = 10;
constexpr qreal kScoreSectionRadius = 12;
constexpr qreal kScoreSectionPadding = 16;
constexpr qreal kScoreSectionGap = 12;
const QString kScoreNumberFamily = QStringLiteral("Din");

// Joins a span's own text with that of its children, depth first and in their order. With a score
// of 85 the score line gives "本次得分：85分".
QString scoreJoinedRuns(const TextSpan& span) {
    QString shown = span.text;
    for (const TextSpan& child : span.children) {
        shown += scoreJoinedRuns(child);
    }
    return shown;
}

}  // namespace

ScoreBadge::ScoreBadge(const QString& score, QWidget* parent) : QWidget(parent) {
    CustomText::Options number;
    number.color = Qt::white;
    number.fontFamily = kScoreNumberFamily;
    number.alignment = Qt::AlignHCenter;
    score_ = new CustomText(score, font_config::textStyle(font_config::kBoldWeight, 24), number);
    auto* label = new CustomText(QStringLiteral("本次得分"), font_config::normal14(),
                                 KXTheme::withOpacity(0xFFFFFFFF, 0.9));

    const int side = setWidthPx(kScoreBadgeSide);
    setFixedSize(side, side);
    // The picture becomes a child before the two texts do: Qt stacks later siblings on top, so the
    // texts stay visible over it.
    auto* picture = new ImageItem(QStringLiteral("assets/image/sentence/score_img_badge.png"),
                                  setWidth(kScoreBadgeSide), setWidth(kScoreBadgeSide), this);
    picture->setGeometry(0, 0, side, side);

    // The pair is centred as a column, then the score alone is moved 10 down: the label keeps
    // its place, so the two come closer.
    score_->setParent(this);
    label->setParent(this);
    // No layout manages the two texts, so they are placed here from their size hints. A text
    // changed later would not be centred again.
    const QSize scoreSize = score_->sizeHint();
    const QSize labelSize = label->sizeHint();
    // At a scale of one, with text heights of 30 and 20, top is (126 - 30 - 5 - 20) / 2 = 35 in
    // whole pixels; the score then goes to 45 and the label to 70.
    const int top = (side - scoreSize.height() - setWidthPx(5) - labelSize.height()) / 2;
    score_->setGeometry((side - scoreSize.width()) / 2, top + setWidthPx(kScoreBadgeShift),
                        scoreSize.width(), scoreSize.height());
    label->setGeometry((side - labelSize.width()) / 2, top + scoreSize.height() + setWidthPx(5),
                       labelSize.width(), labelSize.height());
}

// The badge's text is a single run without children, so the span's own text is the whole score.
QString ScoreBadge::score() const {
    return score_->span().text;
}

ScoreInfo::ScoreInfo(const QString& score, const QString& message, QWidget* parent)
    : QWidget(parent) {
    const QVariantMap style = font_config::textStyle(font_config::kMediumWeight, 20);
    const QColor ink = QColor::fromRgba(KXTheme::kBaseTextColor);
    scoreLine_ = new CustomText(QStringLiteral("本次得分："), style, ink);
    // The span is copied, extended and set back. The label stays the span's own text, while the
    // score and the unit follow as children of the same text widget; they share its size, weight
    // and ink, and only the number changes the font family.
    TextSpan line = scoreLine_->span();
    TextSpan number;
    number.text = score;
    number.style = CustomText::styleOf(style, ink);
    number.style.fontFamily = kScoreNumberFamily;
    TextSpan unit;
    unit.text = QStringLiteral("分");
    unit.style = CustomText::styleOf(style, ink);
    line.children = {std::move(number), std::move(unit)};
    scoreLine_->setSpan(std::move(line));

    message_ = new CustomText(message, font_config::normal12(), KXTheme::ff203d40With75());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(1));
    // This stretch and the equal one at the end keep the two lines together in the vertical middle
    // beside the badge.
    column->addStretch(1);
    column->addWidget(scoreLine_);
    column->addWidget(message_);
    column->addStretch(1);
}

QString ScoreInfo::scoreLine() const {
    return scoreJoinedRuns(scoreLine_->span());
}

QString ScoreInfo::message() const {
    return message_->span().text;
}

ScoreDisplaySection::ScoreDisplaySection(const QString& score, const QString& message,
                                         QWidget* parent)
    : QWidget(parent), badge_(new ScoreBadge(score)), info_(new ScoreInfo(score, message)) {
    auto* face = sentenceCardBox(kScoreSectionRadius);
    // The badge and the info are made without a parent. Adding them to this row, which is the
    // face's layout, makes the face their parent, and the outer layout then hands the face to the
    // section.
    auto* row = new QHBoxLayout(face);
    const int padding = setWidthPx(kScoreSectionPadding);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(setWidthPx(kScoreSectionGap));
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    row->addWidget(info_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);
}
