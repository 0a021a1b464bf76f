#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_line_item.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_rules.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/term_line.h"

DetailsLineItem::DetailsLineItem(const rkl::LineContentEntity& line, bool showPinyin,
                                 int64_t fontMode, QWidget* parent)
    : QWidget(parent), lit_(line.isLight), showPinyin_(showPinyin) {
    const details_study::FontSizes sizes = details_study::fontSizesOf(fontMode);
    TermLine::Look look;
    look.characterStyle = font_config::textStyle(font_config::kNormalWeight, sizes.text);
    look.pinyinStyle = font_config::textStyle(font_config::kNormalWeight, sizes.pinyin);
    look.showPinyin = showPinyin;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, desktopLength(6), 0, desktopLength(6));
    column->setSpacing(desktopLength(2));
    const std::vector<rkl::LineContentEntity> shown = details_study::shownParts(line);
    split_ = shown.size() > 1;
    for (const rkl::LineContentEntity& part : shown) {
        parts_.push_back(new TermLine(part.words, look, inkOf(), this));
        column->addWidget(parts_.back());
    }
}

void DetailsLineItem::setLit(bool lit) {
    if (lit == lit_) {
        return;
    }
    lit_ = lit;
    for (TermLine* part : parts_) {
        part->paint(inkOf());
    }
}

TermLine::InkOf DetailsLineItem::inkOf() const {
    const QColor ink = QColor::fromRgba(lit_ ? kLitColor : KXTheme::kBaseTextColor);
    // The split form dims the pinyin of a line that is not lit.
    const QColor pinyinInk = !lit_ && split_ ? KXTheme::ff203d40With50() : ink;
    return [ink, pinyinInk](const DyeWordPin&) { return TermLine::Ink{ink, pinyinInk}; };
}
