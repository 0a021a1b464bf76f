/*
 * Draws the header's tabs and reports clicks on them. A click does not mark a tab: it hands the
 * index to onSelect, and the mark moves when the observed index changes, so a refused switch
 * leaves the old tab marked. Mouse and keyboard end in the same callback. Each button keeps its
 * current and hovered flags and paints its ground from them.
 */
#include "new/pages/main/main_tab_bar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "config/font_config.h"
#include "lib_base/click/keyboard_tap.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "lib_base/widgets/text_view.h"

namespace {

constexpr int kTabPadding = 16;
constexpr int kTabIconGap = 6;
constexpr qreal kTabIconSide = 20;
constexpr qreal kTabTitleSize = 15;
constexpr int kTabMarkHeight = 3;
constexpr int kTabMarkInset = 12;

TextStyle tabTitleStyle(bool current) {
    TextStyle style;
    style.color = current ? QColor(Qt::white) : QColor::fromRgbF(1, 1, 1, 0.85);
    style.fontSize = kTabTitleSize;
    style.fontWeight = current ? font_config::kBoldWeight : font_config::kNormalWeight;
    return style;
}

ImageItem* tabIcon(const QString& name) {
    ImageUtilOptions options;
    options.width = kTabIconSide;
    options.height = kTabIconSide;
    return ImageUtil::image(name, options);
}

}  // namespace

MainTabButton::MainTabButton(const MainTab& tab, std::function<void()> onClicked, QWidget* parent)
    : QWidget(parent), title_(tab.title), onClicked_(std::move(onClicked)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    makeKeyboardTappable(*this, [this] {
        if (onClicked_) {
            onClicked_();
        }
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kTabPadding, 0, kTabPadding, 0);
    row->setSpacing(kTabIconGap);
    if (!tab.icon.isEmpty()) {
        icon_ = tabIcon(tab.icon);
        // Without a selected icon the plain one is loaded twice, so both pointers are set or
        // neither is; setCurrent relies on this and tests icon_ alone.
        selectedIcon_ = tabIcon(tab.selectedIcon.isEmpty() ? tab.icon : tab.selectedIcon);
        row->addWidget(icon_, 0, Qt::AlignVCenter);
        row->addWidget(selectedIcon_, 0, Qt::AlignVCenter);
    }
    text_ = dialogText(title_, tabTitleStyle(false), Qt::AlignLeft, 1);
    row->addWidget(text_, 0, Qt::AlignVCenter);
    // Comes last because setCurrent needs the title view and the icons in place; it also hides the
    // selected icon, as both were added to the row.
    setCurrent(false);
}

void MainTabButton::setCurrent(bool current) {
    current_ = current;
    if (icon_) {
        icon_->setVisible(!current);
        selectedIcon_->setVisible(current);
    }
    // Changes a copy of the span, so the text stays and only its style is replaced.
    TextSpan span = text_->span();
    span.style = tabTitleStyle(current);
    text_->setSpan(std::move(span));
    update();
}

// Accepting the press also makes this button the receiver of the release that triggers the click.
void MainTabButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void MainTabButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the pressed button even when the pointer has left it; the rectangle
    // test lets the user call a click off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClicked_) {
        onClicked_();
    }
}

void MainTabButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void MainTabButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void MainTabButton::paintEvent(QPaintEvent*) {
    if (!current_ && !hovered_) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(1, 1, 1, current_ ? 0.18 : 0.1));
    if (current_) {
        // On a button 100 wide and 56 high the bar starts at x 12 and y 53 and is 76 wide and 3
        // high, which ends it on the lower edge.
        painter.fillRect(QRect(kTabMarkInset, height() - kTabMarkHeight,
                               width() - 2 * kTabMarkInset, kTabMarkHeight),
                         Qt::white);
    }
}

MainTabBar::MainTabBar(const std::vector<MainTab>& tabs, Rx<int>& index,
                       std::function<void(int index)> onSelect, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        auto* button =
            new MainTabButton(tabs[static_cast<std::size_t>(i)], [onSelect, i] { onSelect(i); });
        button->setObjectName(QStringLiteral("mainTab%1").arg(i));
        row->addWidget(button);
        buttons_.push_back(button);
    }
    // Marks the starting tab at once; the observer below handles later changes.
    markCurrent(index.value());
    index.ever(this, [this](const int& current) { markCurrent(current); });
}

MainTabButton* MainTabBar::button(int index) const {
    // An index outside the list, negative ones included, gives a null pointer.
    return index >= 0 && index < count() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

void MainTabBar::markCurrent(int index) {
    // Goes through all buttons, as the former tab has to lose its mark too; an index without a
    // button leaves none marked.
    for (int i = 0; i < count(); ++i) {
        buttons_[static_cast<std::size_t>(i)]->setCurrent(i == index);
    }
}
