#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

// What one row of a paper list shows.
struct PaperRowLook {
    QString title;
    // Two decimals and "分", or "未测试".
    QString score;
    bool current = false;
};

// One paper row: the title at the left, the score at the right and, unless it is the last row,
// a thin divider below. A tap runs `onTap`.
class PaperListItem : public QWidget {
    Q_OBJECT
public:
    PaperListItem(int index, bool divider, std::function<void(int index)> onTap,
                  QWidget* parent = nullptr);

    int index() const { return index_; }
    QString title() const;
    QString score() const;
    bool isCurrent() const { return current_; }
    bool hasDivider() const { return divider_; }
    void show(const PaperRowLook& look);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    bool divider_;
    bool current_ = false;
    std::function<void(int index)> onTap_;
    QLabel* title_;
    QLabel* score_;
};

// The scrolling list of papers the pickers share: its rows come from `rows`, a tap on row i runs
// `choose` and then `onTap`, and after the first frame the list scrolls `initialRow` into view
// (over 300 ms when animated, at once otherwise). Owners call `refresh` whenever what the rows show
// changes.
class PaperListView : public QWidget {
    Q_OBJECT
public:
    struct Source {
        std::function<std::vector<PaperRowLook>()> rows;
        // What a tap on row i changes; the rows then show it.
        std::function<void(int index)> choose;
        // Runs last after a tap (it may close the list); may be empty.
        std::function<void()> onTap;
        // The row to scroll to; none (a negative value) leaves the list where it is.
        std::function<int()> initialRow;
        bool animateInitialScroll = true;
    };

    static constexpr int kScrollMs = 300;
    static constexpr int kBottomMargin = 30;

    explicit PaperListView(Source source, QWidget* parent = nullptr);
    ~PaperListView() override;

    int rowCount() const { return static_cast<int>(items_.size()); }
    PaperListItem* row(int index) const;
    QScrollArea* scrollArea() const { return scroll_; }
    // Rebuilds the rows when their number changed, else shows each row's new look.
    void refresh();
    // Refreshes the rows on every change of `notifier` while the list lives; the notifier must
    // outlive the list.
    template <class Notifier>
    void follow(Notifier& notifier) {
        const int64_t id = notifier.addListener([this](const auto&, const auto&) { refresh(); });
        disposers_.push_back([&notifier, id] { notifier.removeListener(id); });
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scrollToInitialRow();
    void tapRow(int index);

    Source source_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    std::vector<QPointer<PaperListItem>> items_;
    std::vector<std::function<void()>> disposers_;
    bool scrollScheduled_ = false;
};

// The average of `key` among `averages` with two decimals and "分", or "未测试" without one.
QString paperScoreText(const std::vector<std::pair<QString, double>>& averages, const QString& key);

// "随机试题": full width on a sheet, 156 units wide in a desktop panel.
QWidget* randomPaperButton(std::function<void()> onTap, bool compact);
// A sheet's body: the list on white and, pinned under it, the "随机试题" bar.
QWidget* paperSheetBody(PaperListView* list, std::function<void()> onRandom);
