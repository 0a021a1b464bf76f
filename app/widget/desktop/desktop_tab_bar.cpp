/*
 * Builds one area per tab, each holding a clickable pill and, when its count is positive, a badge
 * laid over it. A tap passes the tab's index to the callback and changes nothing here, so the
 * owner builds a new bar to show another selection. The areas and the badges are kept in two lists
 * that run in step, with null standing for a tab without a badge.
 */
#include "widget/desktop/desktop_tab_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kDesktopBadgeRed = 0xFFFF5259;

class DesktopTabBadge : public QWidget {
public:
    explicit DesktopTabBadge(int count) : count_(count) {
        setFixedSize(desktopLength(14), desktopLength(14));
        // The badge covers a corner of the pill; letting mouse events through keeps that corner
        // clickable.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kDesktopBadgeRed));
        painter.drawEllipse(QRectF(rect()));
        // The circle was drawn without a pen so that it has no outline; the text needs one, so the
        // pen is set only now.
        painter.setPen(Qt::white);
        painter.setFont(font_config::font({},
                                          font_config::textStyle(font_config::kNormalWeight, 10)
                                              .value(font_config::kFontSizeKey)
                                              .toReal(),
                                          font_config::kNormalWeight));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(count_));
    }

private:
    int count_;
};

// A tab's area: the pill and the gap after it, and room above for the badge, which sits 5 above
// the pill and 3 in from the area's right edge.
class DesktopTabArea : public QWidget {
public:
    explicit DesktopTabArea(QWidget* pill) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, desktopLength(5), desktopLength(9), 0);
        layout->addWidget(pill);
    }
    // The badge becomes a child of the area but stays out of its layout, so it takes no room and
    // must be positioned by hand. Placing it now uses the current width; the resize handler
    // corrects it when the row gives the area its real size.
    void setBadge(QWidget* badge) {
        badge_ = badge;
        badge_->setParent(this);
        place();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // At scale 1 an area 60 wide puts a badge 14 wide at x = 43, ending at 57, while the pill ends
    // at 51. The badge therefore sticks out 6 to the right and 5 above the pill. Raising it keeps
    // it in front.
    void place() {
        if (badge_) {
            badge_->move(width() - desktopLength(3) - badge_->width(), 0);
            badge_->raise();
        }
    }

    QWidget* badge_ = nullptr;
};

}  // namespace

DesktopTabBar::DesktopTabBar(QStringList tabs, int selectedIndex,
                             std::function<void(int)> onTabSelected, std::vector<int> badgeCounts,
                             QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < tabs.size(); ++i) {
        // An index that matches no tab, such as -1, leaves all the tabs unselected.
        const bool selected = i == selectedIndex;
        auto* text = new CustomText(
            tabs.at(i), font_config::textStyle(font_config::kNormalWeight, 10),
            selected ? QColor(Qt::white) : QColor::fromRgba(KXTheme::kBaseTextColor));
        const QMargins padding(desktopLength(12), desktopLength(4), desktopLength(12),
                               desktopLength(4));
        auto* face = selected
                         ? new DesktopBox(text, 3, QColor::fromRgba(KXTheme::kAccentColor),
                                          std::nullopt, padding)
                         : new DesktopBox(text, 3, Qt::white, KXTheme::ff203d40With25(), padding);
        QWidget* pill = onCustomClick(face, [onTabSelected, i] {
            if (onTabSelected) {
                onTabSelected(i);
            }
        });
        auto* area = new DesktopTabArea(pill);
        row->addWidget(area);
        tabs_.push_back(area);
        QWidget* badge = nullptr;
        if (i < int(badgeCounts.size()) && badgeCounts[i] > 0) {
            badge = new DesktopTabBadge(badgeCounts[i]);
            area->setBadge(badge);
        }
        // Null is stored as well, so that the position in this list is always the tab's index,
        // which badgeOf relies on.
        badges_.push_back(badge);
    }
    row->addStretch(1);
}

// An index out of range gives null, the same answer as a tab without a badge.
QWidget* DesktopTabBar::badgeOf(int index) const {
    return index >= 0 && index < int(badges_.size()) ? badges_[index] : nullptr;
}
