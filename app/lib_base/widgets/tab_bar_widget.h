#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <variant>

#include "lib_base/widgets/custom_indicator.h"
#include "lib_base/widgets/decorated_box.h"

// The selection shared by a tab bar and its tab body view.
class TabController : public QObject {
    Q_OBJECT
public:
    explicit TabController(int length, QObject* parent = nullptr);

    int length() const { return length_; }
    int index() const { return index_; }
    // Indexes outside the tabs are ignored.
    void setIndex(int index);

signals:
    void indexChanged(int index);

private:
    int length_;
    int index_ = 0;
};

enum class TabBarIndicatorSize { tab, label };
enum class TabAlignment { start, center, fill };

// The tab bar with the application's look: text-only tabs, the selected title in its own size,
// weight and colour, a mark under (or behind) the selected tab. Font sizes are design sizes
// (x 0.9). The bar never scrolls.
class TabBarWidget : public QWidget {
    Q_OBJECT
public:
    // none: a line of indicatorColor and indicatorWeight along the bottom of the selected tab.
    using Indicator = std::variant<std::monostate, BoxDecoration, CustomIndicator>;

    struct Options {
        QStringList tabs;
        TabController* controller = nullptr;  // not owned
        qreal labelFontSize = 14;
        qreal unselectedLabelFontSize = 14;
        qreal indicatorWeight = 2;
        QColor indicatorColor = QColor::fromRgba(0xFF3C69F8);
        QColor dividerColor = Qt::transparent;
        QColor unselectedLabelColor = Qt::gray;
        QColor labelColor = Qt::black;
        Indicator indicator;
        std::optional<TabBarIndicatorSize> indicatorSize;  // none: tab
        QMarginsF indicatorPadding;
        std::optional<QMarginsF> labelPadding;  // none: 16 left and right
        QMarginsF padding;
        TabAlignment tabAlignment = TabAlignment::fill;
        int labelFontWeight = 600;
        int unselectedLabelFontWeight = 400;
        std::optional<qreal> indicatorRadius;  // the corners of a custom indicator
    };

    explicit TabBarWidget(Options options, QWidget* parent = nullptr);

    QFont labelFont(bool selected) const;
    // The mark actually drawn: a custom indicator gets indicatorRadius when one is given.
    const Indicator& indicator() const { return indicator_; }
    QRectF tabRect(int index) const;
    int tabAt(const QPointF& position) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qreal labelWidth(int index) const;
    QMarginsF labelPadding() const;
    QRectF indicatorRect(int index) const;

    Options options_;
    Indicator indicator_;
    QPointer<TabController> controller_;
};

// The tab bodies, one per tab, showing the controller's tab. Bodies are kept while hidden.
class TabBarViewWidget : public QStackedWidget {
    Q_OBJECT
public:
    TabBarViewWidget(TabController* controller, const QList<QWidget*>& children,
                     QWidget* parent = nullptr);
};

// Keeps its child alive in tab bodies and page views; the child is shown unchanged.
class KeepAliveWrapper : public QWidget {
    Q_OBJECT
public:
    explicit KeepAliveWrapper(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

private:
    QWidget* child_;
};
