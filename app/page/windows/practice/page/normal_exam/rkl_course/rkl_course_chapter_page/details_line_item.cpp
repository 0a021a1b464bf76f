/*
 * Builds one study line as centred text rows, each under its pinyin row when pinyin is shown, and
 * recolours them as the line is lit or unlit. The constructor takes the font sizes and the one or
 * two parts from details_study, fills the two row lists, then paints through setLit, the same path
 * later changes take.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_line_item.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_rules.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

CustomText* detailsLineRow(const QString& text, qreal size) {
    CustomText::Options look;
    look.alignment = Qt::AlignHCenter;
    auto* row =
        new CustomText(text, font_config::textStyle(font_config::kNormalWeight, size), look);
    return row;
}

void paintDetailsRow(CustomText* row, const QColor& color) {
    // The span is copied out, recoloured and set back whole, so the row keeps its text, font and
    // size.
    TextSpan span = row->span();
    span.style.color = color;
    row->setSpan(std::move(span));
}

}  // namespace

// lit_ starts as the opposite of the wanted state so that the setLit call at the end gets past its
// early return and paints the new rows.
DetailsLineItem::DetailsLineItem(const rkl::LineContentEntity& line, bool showPinyin,
                                 int64_t fontMode, QWidget* parent)
    : QWidget(parent), lit_(!line.isLight) {
    const details_study::FontSizes sizes = details_study::fontSizesOf(fontMode);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, desktopLength(6), 0, desktopLength(6));
    column->setSpacing(desktopLength(2));
    for (const rkl::LineContentEntity& part : details_study::shownParts(line)) {
        if (showPinyin) {
            pinyinRows_.push_back(detailsLineRow(part.linePinyin(), sizes.pinyin));
            column->addWidget(pinyinRows_.back());
        }
        textRows_.push_back(detailsLineRow(part.lineText(), sizes.text));
        column->addWidget(textRows_.back());
    }
    setLit(line.isLight);
}

void DetailsLineItem::setLit(bool lit) {
    if (lit == lit_) {
        return;
    }
    lit_ = lit;
    const QColor ink = QColor::fromRgba(lit ? kLitColor : KXTheme::kBaseTextColor);
    for (CustomText* row : textRows_) {
        paintDetailsRow(row, ink);
    }
    // The split form dims the pinyin of a line that is not lit.
    const QColor pinyinInk = !lit && split() ? KXTheme::ff203d40With50() : ink;
    for (CustomText* row : pinyinRows_) {
        paintDetailsRow(row, pinyinInk);
    }
}
