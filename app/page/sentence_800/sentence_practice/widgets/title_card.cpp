/*
 * Lays a title and an optional second text over a background image, with an illustration at the
 * top right. The texts are in a layout whose margins keep them clear of the illustration. The two
 * images are outside that layout, so resizeEvent has to place them for each new size.
 */
#include "page/sentence_800/sentence_practice/widgets/title_card.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// How far the illustration reaches above the background.
constexpr qreal kTitleOverhang = 20;
constexpr qreal kTitleIllustrationWidth = 150;
constexpr qreal kTitleIllustrationHeight = 117;
// Distance from the illustration's right edge to that of the card.
constexpr qreal kTitleIllustrationRight = 24;
constexpr qreal kTitlePaddingX = 24;
constexpr qreal kTitlePaddingY = 16;
constexpr qreal kTitleGap = 6;

}  // namespace

TitleCard::TitleCard(const QString& title, const QString& subtitle, const QString& description,
                     QWidget* parent)
    : QWidget(parent) {
    // Made first, the background lies under everything else.
    ImageItem::Options fill;
    fill.fit = BoxFit::fill;
    background_ = new ImageItem(QStringLiteral("assets/image/sentence/800sentence_img_bookbg.png"),
                                fill, this);
    illustration_ =
        new ImageItem(QStringLiteral("assets/image/sentence/800sentence_img_book.png"),
                      setWidth(kTitleIllustrationWidth), setWidth(kTitleIllustrationHeight), this);
    // No layout sizes this image, so it gets its size once here; resizeEvent only moves it and
    // uses its width to do so.
    illustration_->resize(setWidthPx(kTitleIllustrationWidth),
                          setWidthPx(kTitleIllustrationHeight));

    auto* column = new QVBoxLayout(this);
    // The top margin is 20 + 16 = 36 design units, which starts the text inside the background.
    // The right one is 150 + 24 + 24 = 198, which ends it left of the illustration.
    column->setContentsMargins(
        setWidthPx(kTitlePaddingX), setWidthPx(kTitleOverhang + kTitlePaddingY),
        setWidthPx(kTitleIllustrationWidth + kTitleIllustrationRight + kTitlePaddingX),
        setWidthPx(kTitlePaddingY));
    column->setSpacing(setWidthPx(kTitleGap));
    title_ =
        new CustomText(title, font_config::medium20(), QColor::fromRgba(KXTheme::kBaseTextColor));
    column->addWidget(title_);
    // Without a second text no widget is made, and description_ stays null.
    if (const QString second = secondText(subtitle, description); !second.isEmpty()) {
        CustomText::Options look;
        look.color = KXTheme::ff203d40With75();
        look.softWrap = true;
        description_ = new CustomText(second, font_config::normal12(), look);
        column->addWidget(description_);
    }
    // Takes the spare height, so the texts stay at the top of a tall card.
    column->addStretch(1);
    // The whole illustration stays inside the card.
    setMinimumHeight(setWidthPx(kTitleIllustrationHeight));
}

// Trimming comes before the test, so a part made of blanks counts as empty: "  " and "b " give
// "b", without a leading line break.
QString TitleCard::secondText(const QString& subtitle, const QString& description) {
    QStringList parts;
    for (const QString& part : {subtitle.trimmed(), description.trimmed()}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QLatin1Char('\n'));
}

void TitleCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int overhang = setWidthPx(kTitleOverhang);
    // With an overhang of 20 pixels, a card 150 high gets a background of 130 starting at y = 20,
    // while the illustration starts at 0.
    background_->setGeometry(0, overhang, width(), height() - overhang);
    illustration_->move(width() - illustration_->width() - setWidthPx(kTitleIllustrationRight), 0);
}
