#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "framework/rx.h"
#include "new/pages/main/main_state.h"

class ImageItem;
class TextView;

// One tab of the header: its icons (when it has them) and its title; the current tab is
// marked by a brighter ground, a bold title and a bar under it.
class MainTabButton : public QWidget {
    Q_OBJECT

public:
    MainTabButton(const MainTab& tab, std::function<void()> onClicked, QWidget* parent = nullptr);

    bool isCurrent() const { return current_; }
    void setCurrent(bool current);
    QString title() const { return title_; }

protected:
    // Taken here: a press passed on to the header would start a window move.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::function<void()> onClicked_;
    ImageItem* icon_ = nullptr;
    ImageItem* selectedIcon_ = nullptr;
    TextView* text_ = nullptr;
    bool current_ = false;
    bool hovered_ = false;
};

// The header's row of tabs in tab order, following the current index; a click hands the
// tab's index on.
class MainTabBar : public QWidget {
    Q_OBJECT

public:
    MainTabBar(const std::vector<MainTab>& tabs, Rx<int>& index,
               std::function<void(int index)> onSelect, QWidget* parent = nullptr);

    int count() const { return static_cast<int>(buttons_.size()); }
    MainTabButton* button(int index) const;

private:
    void markCurrent(int index);

    std::vector<MainTabButton*> buttons_;
};
