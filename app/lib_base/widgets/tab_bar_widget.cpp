/*
 * Connects a row of text tabs and a stack of bodies through a shared controller. A release on the
 * bar finds its tab with tabAt and calls setIndex; the controller's signal then repaints the bar
 * and switches the stack, neither of which knows the other. tabRect is the one source of geometry
 * for hit testing, labels and the mark, so they stay aligned when the layout changes.
 */
#include "lib_base/widgets/tab_bar_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"

namespace {
constexpr qreal kTabBarHeight = 46;
constexpr qreal kDefaultLabelPadding = 16;
}  // namespace

TabController::TabController(int length, QObject* parent) : QObject(parent), length_(length) {}

void TabController::setIndex(int index) {
    // Setting the current index again emits nothing, so a listener may call back with the same
    // index without a loop.
    if (index < 0 || index >= length_ || index == index_) {
        return;
    }
    // Stored before the signal, because the bar reads index() again when it repaints.
    index_ = index;
    emit indexChanged(index);
}

TabBarWidget::TabBarWidget(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), controller_(options_.controller) {
    indicator_ = options_.indicator;
    if (const auto* custom = std::get_if<CustomIndicator>(&indicator_)) {
        if (options_.indicatorRadius) {
            // Only the drawn copy is replaced; options_.indicator stays as it was given.
            indicator_ = custom->withRadius(*options_.indicatorRadius);
        }
    }
    if (controller_) {
        connect(controller_, &TabController::indexChanged, this, [this] { update(); });
    }
    // The height is held at that of sizeHint, while the width takes what the layout offers.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont TabBarWidget::labelFont(bool selected) const {
    const qreal size = (selected ? options_.labelFontSize : options_.unselectedLabelFontSize) *
                       SizeExtension::kBaseLibraryScale;
    return font_config::font(
        QString(), size, selected ? options_.labelFontWeight : options_.unselectedLabelFontWeight);
}

QMarginsF TabBarWidget::labelPadding() const {
    return options_.labelPadding.value_or(
        QMarginsF(kDefaultLabelPadding, 0, kDefaultLabelPadding, 0));
}

// The wider of the selected and unselected forms, so that selecting a tab does not move its
// neighbours when the tabs are sized by their labels.
qreal TabBarWidget::labelWidth(int index) const {
    const QString& text = options_.tabs.at(index);
    return std::max(QFontMetricsF(labelFont(true)).horizontalAdvance(text),
                    QFontMetricsF(labelFont(false)).horizontalAdvance(text));
}

QRectF TabBarWidget::tabRect(int index) const {
    const QRectF bar = QRectF(rect()).marginsRemoved(options_.padding);
    const int count = int(options_.tabs.size());
    // With no tabs every index is outside, which also keeps the division below from dividing by
    // zero.
    if (index < 0 || index >= count) {
        return {};
    }
    const QMarginsF pad = labelPadding();
    // Equal shares whatever the labels: a bar 300 wide with three tabs puts index 1 at 100 to 200.
    // Label padding does not affect the tab's width here.
    if (options_.tabAlignment == TabAlignment::fill) {
        const qreal width = bar.width() / count;
        return {bar.left() + index * width, bar.top(), width, bar.height()};
    }
    qreal total = 0;
    for (int i = 0; i < count; ++i) {
        total += labelWidth(i) + pad.left() + pad.right();
    }
    // With labels 40 and 60 wide and 16 of padding on each side, the tabs are 72 and 92, 164 in
    // total. Centred in a bar 300 wide, they start at 68 and the second begins at 140.
    qreal x = options_.tabAlignment == TabAlignment::center ? bar.left() + (bar.width() - total) / 2
                                                            : bar.left();
    for (int i = 0; i < index; ++i) {
        x += labelWidth(i) + pad.left() + pad.right();
    }
    return {x, bar.top(), labelWidth(index) + pad.left() + pad.right(), bar.height()};
}

// QRectF counts its edges as inside, so a point on the border of two tabs goes to the left one. A
// point in the bar's padding or beside the tabs gives -1.
int TabBarWidget::tabAt(const QPointF& position) const {
    for (int i = 0; i < options_.tabs.size(); ++i) {
        if (tabRect(i).contains(position)) {
            return i;
        }
    }
    return -1;
}

QSize TabBarWidget::sizeHint() const {
    const QMarginsF pad = labelPadding();
    qreal width = options_.padding.left() + options_.padding.right();
    for (int i = 0; i < options_.tabs.size(); ++i) {
        width += labelWidth(i) + pad.left() + pad.right();
    }
    return QSizeF(width, kTabBarHeight + options_.padding.top() + options_.padding.bottom())
        .toSize();
}

QRectF TabBarWidget::indicatorRect(int index) const {
    QRectF box = tabRect(index);
    // An absent indicatorSize does not equal label, so the mark then spans the whole tab.
    if (options_.indicatorSize == TabBarIndicatorSize::label) {
        const qreal label = labelWidth(index);
        // For a 72 wide tab starting at 68 with a 40 wide label, the centre is 104 and the mark
        // runs from 84 to 124.
        box = QRectF(box.center().x() - label / 2, box.top(), label, box.height());
    }
    return box.marginsRemoved(options_.indicatorPadding);
}

void TabBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (options_.dividerColor.alpha() > 0) {
        painter.fillRect(QRectF(0, height() - 1, width(), 1), options_.dividerColor);
    }
    // Without a controller the first tab is drawn as selected.
    const int selected = controller_ ? controller_->index() : 0;
    const QRectF mark = indicatorRect(selected);
    // The mark is painted after the divider and before the labels, so it covers the divider and a
    // filled one stays behind the text.
    if (const auto* custom = std::get_if<CustomIndicator>(&indicator_)) {
        custom->createBoxPainter().paint(painter, mark.topLeft(), mark.size());
    } else if (const auto* box = std::get_if<BoxDecoration>(&indicator_)) {
        box->paint(painter, mark);
    } else {
        // On a mark box ending at 46 with a weight of 2, the line covers 44 to 46.
        painter.fillRect(QRectF(mark.left(), mark.bottom() - options_.indicatorWeight, mark.width(),
                                options_.indicatorWeight),
                         options_.indicatorColor);
    }
    for (int i = 0; i < options_.tabs.size(); ++i) {
        const bool isSelected = i == selected;
        painter.setFont(labelFont(isSelected));
        painter.setPen(isSelected ? options_.labelColor : options_.unselectedLabelColor);
        painter.drawText(tabRect(i).marginsRemoved(labelPadding()), Qt::AlignCenter,
                         options_.tabs.at(i));
    }
}

void TabBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int tab = tabAt(event->position());
    if (tab >= 0 && controller_) {
        controller_->setIndex(tab);
    }
}

TabBarViewWidget::TabBarViewWidget(TabController* controller, const QList<QWidget*>& children,
                                   QWidget* parent)
    : QStackedWidget(parent) {
    for (QWidget* child : children) {
        addWidget(child);
    }
    if (controller) {
        // Done after the bodies are added, since a stack ignores an index it has no page for.
        setCurrentIndex(controller->index());
        connect(controller, &TabController::indexChanged, this, &QStackedWidget::setCurrentIndex);
    }
}

KeepAliveWrapper::KeepAliveWrapper(QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes this widget the child's parent, so the child is deleted with it.
    layout->addWidget(child_);
}
