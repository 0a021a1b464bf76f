#include "page/exam/normal_exam/rkl_course/view/section_table_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "lib_base/click/touch_ripple_behavior.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

QWidget* sectionTableLine(const QString& text, int weight) {
    auto* line = new QWidget;
    line->setFixedHeight(desktopLength(SectionTableViewState::kRowHeight));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(desktopLength(16), 0, desktopLength(16), 0);
    row->addWidget(new CustomText(text, font_config::textStyle(weight, 11),
                                  QColor::fromRgba(KXTheme::kBaseTextColor)),
                   1, Qt::AlignVCenter);
    return line;
}

}  // namespace

SectionTableViewState::SectionTableViewState(RklCategoriesList sections, QWidget* parent)
    : QScrollArea(parent), sections_(std::move(sections)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& section : sections_) {
        QWidget* header = sectionTableLine(section->category, font_config::kMediumWeight);
        sectionKeys_.emplace_back(header);
        column->addWidget(header);
        for (const auto& content : section->rkls) {
            QWidget* row = sectionTableLine(content->contentName, font_config::kNormalWeight);
            row->setVisible(section->expanded);
            column->addWidget(row);
        }
    }
    column->addStretch(1);
    setWidget(content);
    scroll_.setDuration(kScrollDurationMs);
    scroll_.setEasingCurve(TouchRippleCurves::easeInOut());
    connect(&scroll_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { verticalScrollBar()->setValue(value.toInt()); });
}

std::optional<QSize> SectionTableViewState::getWidgetSize(const QWidget* key) const {
    if (!key || !widget() || !widget()->isAncestorOf(key) || !key->testAttribute(Qt::WA_Resized)) {
        return std::nullopt;
    }
    return key->size();
}

double SectionTableViewState::heightOf(size_t section) const {
    const std::optional<QSize> size =
        section < sectionKeys_.size() ? getWidgetSize(sectionKeys_[section]) : std::nullopt;
    return size ? size->height() : 0;
}

double SectionTableViewState::calculateOffsetForItem(int64_t a, int64_t b) const {
    double offset = 0;
    for (int64_t i = 0; i < a; ++i) {
        const auto section = static_cast<size_t>(i);
        const double h = heightOf(section);
        offset += h;
        if (section < sections_.size() && sections_[section]->expanded) {
            offset += static_cast<double>(sections_[section]->rkls.size()) * h;
        }
    }
    const double h = a >= 0 ? heightOf(static_cast<size_t>(a)) : 0;
    return offset + h + static_cast<double>(b) * h;
}

void SectionTableViewState::scrollToItem(int64_t a, int64_t b) {
    if (a < 0 || a >= static_cast<int64_t>(sectionKeys_.size()) || (a == 0 && b < 3)) {
        return;
    }
    scroll_.stop();
    scroll_.setStartValue(verticalScrollBar()->value());
    scroll_.setEndValue(qRound(calculateOffsetForItem(a, b)));
    scroll_.start();
}

SectionTableView2::SectionTableView2(RklCategoriesList sections, QWidget* parent)
    : QWidget(parent), state_(new SectionTableViewState(std::move(sections))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(state_);
}
