#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/rx.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "new/model/frequent_word_model.h"
#include "page/windows/practice/page/frequent_word/frequent_word_group_selector.h"
#include "page/windows/practice/page/frequent_word/frequent_word_pie_chart.h"
#include "widget/text/chart_word.h"

class MediaScheduler;
class QVBoxLayout;
struct TermServices;

// What tells the two tabs of the frequent-word page apart.
struct FrequentWordTabRole {
    int tabIndex = 0;
    // The list's title (and the word dialog's) and the ring's caption.
    QString title;
    QString emptyText;
    FrequentWordGroupSelector::Kind selector = FrequentWordGroupSelector::Kind::frequent;
    // The word dialog offers "已掌握".
    bool showMastered = false;
    // The note under a list that has words.
    QString note;
    // The model fields the tab shows changed.
    std::function<bool(const FrequentWordModel& previous, const FrequentWordModel& next)> changed;
    // Nothing to chart.
    std::function<bool(const FrequentWordModel& words)> isEmpty;
    std::function<FrequentWordPieChart*(MediaScheduler& clock, const FrequentWordModel& words)>
        chart;
    // The group's words; an index of no group has none.
    std::function<const std::vector<TestWord>&(const FrequentWordModel& words, int index)> words;

    static FrequentWordTabRole frequent();
    static FrequentWordTabRole collect();
};

// One tab of the frequent-word page over the frequent-word store: the error or loading view,
// the empty view, or the chart above the selected group's words in a scroll view. Past the pin
// offset a copy of the group selector is laid over the top of the tab.
class FrequentWordTabView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kPinOffset = 156;
    // Wraps the first tile of the list with the tab's index.
    using FirstWordBuilder = std::function<QWidget*(QWidget* cell, int tabIndex)>;

    // `terms`: the word dialog a tapped word opens.
    FrequentWordTabView(FrequentWordTabRole role, Rx<int>& selectIndex, Rx<bool>& headerPinned,
                        MediaScheduler& clock, const TermServices& terms,
                        FirstWordBuilder firstWordBuilder, QWidget* parent = nullptr);
    ~FrequentWordTabView() override;

    const FrequentWordTabRole& role() const { return role_; }
    // The pin offset in logical pixels.
    static int pinOffset();
    // Unpinned, at the top.
    void resetToTop();

    // The views of the current build, for tests; none where the state shows no such view.
    QWidget* body() const { return body_; }
    KXScrollView* scrollView() const { return scroll_; }
    FrequentWordPieChart* chart() const { return chart_; }
    FrequentWordGroupSelector* selector() const { return selector_; }
    FrequentWordGroupSelector* pinnedSelector() const { return pinned_; }
    QWidget* pinnedHeader() const { return pinnedHeader_; }
    ChartWord* wordList() const { return wordList_; }
    QWidget* emptyView() const { return groupEmpty_; }
    QWidget* note() const { return note_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildGroup();
    QWidget* buildContent(const FrequentWordModel& words);
    QWidget* buildEmpty() const;
    void afterChipClicked();
    void placePinnedHeader();

    FrequentWordTabRole role_;
    Rx<int>& selectIndex_;
    Rx<bool>& headerPinned_;
    MediaScheduler& clock_;
    const TermServices& terms_;
    FirstWordBuilder firstWordBuilder_;
    int64_t listener_ = 0;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
    QPointer<KXScrollView> scroll_;
    QPointer<FrequentWordPieChart> chart_;
    QPointer<QVBoxLayout> groupHolder_;
    QPointer<QWidget> group_;
    QPointer<FrequentWordGroupSelector> selector_;
    QPointer<ChartWord> wordList_;
    QPointer<QWidget> groupEmpty_;
    QPointer<QWidget> note_;
    QPointer<QWidget> pinnedHeader_;
    QPointer<FrequentWordGroupSelector> pinned_;
};
