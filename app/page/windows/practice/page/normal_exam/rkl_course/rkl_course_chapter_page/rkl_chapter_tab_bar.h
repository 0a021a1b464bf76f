#pragma once

#include <vector>

#include <QStringList>
#include <QWidget>

class TabController;

// One pill of the catalogue's tab row; it paints its own selected look.
class RklChapterTab : public QWidget {
    Q_OBJECT
public:
    explicit RklChapterTab(QString label, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QString label_;
    bool selected_ = false;
};

// The catalogue's row of pill tabs on `controller` (not owned): the selected pill filled with the
// accent and white text, the others clear with a faint border. Tabs from `enabledCount` on have no
// chapter behind them; they are faded and take no taps.
class RklChapterTabBar : public QWidget {
    Q_OBJECT
public:
    RklChapterTabBar(const QStringList& labels, TabController* controller, int enabledCount,
                     QWidget* parent = nullptr);

    // In order.
    const std::vector<RklChapterTab*>& tabs() const { return tabs_; }

private:
    void select(int index);

    std::vector<RklChapterTab*> tabs_;
};
