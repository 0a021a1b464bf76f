/*
 * Draws the pills and keeps their selected look in step with the controller. A tap on an enabled
 * pill only sets the controller's index; the look changes when indexChanged reaches select, which
 * passes every pill its flag. Taps and index changes made elsewhere therefore take the same path.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_tab_bar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kRklTabHeight = 22;
constexpr qreal kRklTabRadius = 8;
constexpr qreal kRklTabPadding = 10;
constexpr qreal kRklTabGap = 6;
constexpr int kRklTabLabelWeight = 500;

}  // namespace

RklChapterTab::RklChapterTab(QString label, QWidget* parent)
    : QWidget(parent), label_(std::move(label)) {
    // The label is measured once, from label_, since the parameter has been moved from. The fixed
    // size does not follow later changes of font or scale.
    setFixedSize(sizeHint());
}

void RklChapterTab::setSelected(bool selected) {
    // select calls this on every pill, so the check limits repainting to the pill losing the mark
    // and the one gaining it.
    if (selected_ != selected) {
        selected_ = selected;
        update();
    }
}

// Both sizeHint and paintEvent take the font from here, so the measured width fits the drawn text.
QFont RklChapterTab::labelFont() const {
    const qreal size =
        font_config::textStyle(kRklTabLabelWeight, 10).value(font_config::kFontSizeKey).toReal();
    return font_config::font({}, size, kRklTabLabelWeight);
}

QSize RklChapterTab::sizeHint() const {
    const int textWidth = QFontMetrics(labelFont()).horizontalAdvance(label_);
    return {textWidth + 2 * setWidthPx(kRklTabPadding), setWidthPx(kRklTabHeight)};
}

void RklChapterTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.4);
    }
    const qreal radius = setWidth(kRklTabRadius);
    if (selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(KXTheme::kAccentColor));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    } else {
        painter.setPen(QPen(KXTheme::ff203d40With25(), 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the 1-pixel pen inside the widget: a 50 by 22 pill is
        // outlined from 0.5 to 49.5 and 0.5 to 21.5. On the bare rectangle, half the stroke would
        // be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    painter.setPen(selected_ ? QColor(Qt::white) : QColor::fromRgba(KXTheme::kBaseTextColor));
    painter.setFont(labelFont());
    // The labels keep their blanks (" nl "), so the text is centred as given.
    painter.drawText(rect(), Qt::AlignCenter, label_);
}

RklChapterTabBar::RklChapterTabBar(const QStringList& labels, TabController* controller,
                                   int enabledCount, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kRklTabGap));
    for (int i = 0; i < labels.size(); ++i) {
        auto* tab = new RklChapterTab(labels.at(i));
        tabs_.push_back(tab);
        // With 8 labels and an enabledCount of 3, pills 0 to 2 get a click wrapper, while 3 to 7
        // go in bare and disabled, which paintEvent shows at 0.4 opacity.
        if (i >= enabledCount) {
            tab->setEnabled(false);
            row->addWidget(tab);
            continue;
        }
        CustomClickOptions options;
        options.borderRadius = setWidth(kRklTabRadius);
        row->addWidget(onCustomClick(
            tab, [controller, i] { controller->setIndex(i); }, options));
    }
    row->addStretch(1);
    // The signal reports later changes only, so the starting pill is marked by hand. The click
    // handlers hold the raw controller pointer, so it must outlive the taps.
    select(controller->index());
    connect(controller, &TabController::indexChanged, this, &RklChapterTabBar::select);
}

void RklChapterTabBar::select(int index) {
    // An index outside the row leaves no pill selected.
    for (size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i]->setSelected(static_cast<int>(i) == index);
    }
}
