/*
 * Builds the top of a result report in one pass from a Content value: a row with the pill and the
 * grade picture, then the white card with texts on the left and the ring on the right. Everything
 * happens in the constructor and nothing listens for changes, so new content needs a new head. The
 * helpers before it turn design sizes into scaled pixels and prepare the box and text styles. The
 * views kept as members are what the accessors hand to the page.
 */
#include "new/component/score_report/score_report_head.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/wrap_layout.h"
#include "new/component/score_report/score_report_ring.h"
#include "theme/kx_theme.h"
#include "utils/score_result/score_utils.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kSrhTagColor = 0xFFFF9947;

// Cuts the scaled size to a whole pixel, as layout margins, spacings and fixed sizes take int.
// Radii and picture sizes keep the fraction by calling setWidth directly.
int srhPx(qreal design) {
    return static_cast<int>(setWidth(design));
}

StringExtension::TextOptions srhText(QColor color, bool bold = false) {
    StringExtension::TextOptions options;
    options.color = color;
    options.bold = bold;
    return options;
}

// The box comes with its row layout already installed, so callers add children through layout().
// The spacing matters where there are several, as with the robot and the text in the pill; a tag
// holds a single text.
DecoratedBox* srhBox(BoxDecoration decoration, QMargins padding) {
    auto* made = new DecoratedBox(decoration);
    auto* row = new QHBoxLayout(made);
    row->setContentsMargins(padding);
    row->setSpacing(srhPx(6));
    return made;
}

BoxDecoration srhFill(QColor color, qreal radius) {
    BoxDecoration fill;
    fill.color = color;
    fill.borderRadius = BorderRadius::circular(setWidth(radius));
    return fill;
}

}  // namespace

ScoreReportHead::ScoreReportHead(const Content& content, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(srhPx(8));

    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* pill = srhBox(srhFill(QColor(255, 255, 255, 77), 20),
                        QMargins(srhPx(4), srhPx(2), srhPx(14), srhPx(2)));
    pill->layout()->addWidget(new ImageItem(QStringLiteral("assets/image/rkl/score_tx_robot.png"),
                                            setWidth(40), setWidth(40)));
    // Without a number the text closes up to "击败了%的普友"; with 85 it reads "击败了85%的普友".
    const QString percent = content.numberOfDefeatedPlayers
                                ? QString::number(*content.numberOfDefeatedPlayers)
                                : QString();
    pillText_ =
        StringExtension::toText(QStringLiteral("击败了") + percent + QStringLiteral("%的普友"), 14,
                                srhText(QColor::fromRgba(KXTheme::kBaseTextColor)));
    pill->layout()->addWidget(pillText_);
    topRow->addWidget(pill, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, so the pill stays at the left edge and the picture at the
    // right.
    topRow->addStretch(1);
    topRow->addWidget(new ImageItem(QStringLiteral("assets/image/rkl/score_bg_gradecard.png"),
                                    setWidth(128), setWidth(64)));
    column->addLayout(topRow);

    BoxDecoration cardFill = srhFill(Qt::white, 12);
    cardFill.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor(255, 255, 255, 230), Qt::white}};
    auto* card = new DecoratedBox(cardFill);
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(srhPx(16), srhPx(16), srhPx(16), srhPx(16));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(srhPx(6));
    texts->addWidget(StringExtension::toText(QStringLiteral("你的测试等级"), 14,
                                             srhText(KXTheme::ff203d40With75())));
    // The grade is derived from the score here, the same score the ring shows, so the two cannot
    // disagree.
    gradeText_ = StringExtension::toText(ScoreUtils::getRatingByScore(content.score), 22,
                                         srhText(QColor::fromRgba(KXTheme::kBaseTextColor), true));
    texts->addWidget(gradeText_);
    auto* bar = new DecoratedBox(srhFill(QColor(0x2B, 0xC5, 0xD6, 90), 2));
    bar->setFixedSize(srhPx(60), srhPx(4));
    texts->addWidget(bar);
    // With no tips the whole widget is left out; an empty one would still cost the column an extra
    // spacing.
    if (!content.tip.isEmpty()) {
        auto* tags = new QWidget;
        auto* flow = new WrapLayout(srhPx(6), srhPx(6), tags);
        for (const QString& tip : content.tip) {
            BoxDecoration frame = srhFill(QColor(0xFF, 0x99, 0x47, 20), 4);
            frame.borderColor = QColor::fromRgba(kSrhTagColor);
            frame.borderWidth = 1;
            auto* tag = srhBox(frame, QMargins(srhPx(6), srhPx(1), srhPx(6), srhPx(1)));
            TextView* text =
                StringExtension::toText(tip, 12, srhText(QColor::fromRgba(kSrhTagColor)));
            // Appended in the order of content.tip, so index i here belongs to tip i.
            tagTexts_.append(text);
            tag->layout()->addWidget(text);
            flow->addWidget(tag);
        }
        texts->addWidget(tags);
    }
    texts->addWidget(
        StringExtension::toText(content.evaluate, 14, srhText(KXTheme::ff203d40With50())));
    // The stretch of 1 gives the texts all the width the ring leaves, and the whole card when
    // there is no ring.
    cardRow->addLayout(texts, 1);
    // A single colour is enough to get the ring with its track and score, but the ring draws its
    // arc from two colours on.
    if (!content.colors.isEmpty()) {
        // The ring fixes its size in its own constructor, so its height can be read below before
        // any layout has run.
        ring_ = new ScoreReportRing(content.score, content.colors);
        cardRow->addWidget(ring_, 0, Qt::AlignTop | Qt::AlignRight);
        // The scroll area lays the column out at its minimum: the card keeps the ring whole.
        card->setMinimumHeight(ring_->height() + cardRow->contentsMargins().top() +
                               cardRow->contentsMargins().bottom());
    }
    column->addWidget(card);
}
