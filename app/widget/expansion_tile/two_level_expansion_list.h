#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QColor>
#include <QFuture>
#include <QMarginsF>
#include <QVariantAnimation>
#include <QWidget>

class QVBoxLayout;
class TwoLevelChapter;

// The state of a catalogue of expandable chapters, each listing lessons, of which one is the
// selected one. Every selection, by a tap or by the page, first asks the page's guard; only a
// true answer changes it and tells the page. Pages keep a pointer to the list to call
// selectItem, selectItemOnly and selectNext. The number of chapters is fixed at construction.
class TwoLevelExpansionListState : public QWidget {
    Q_OBJECT
public:
    using Selection = std::pair<int, int>;

    struct Frame {
        std::optional<QColor> borderColor;  // grey when absent
        std::optional<QColor> backgroundColor;
        qreal radius = 0;
        QMarginsF itemMargin;
    };

    struct Options {
        Frame frame;
        int initialPrimaryIndex = 0;
        int initialSecondaryIndex = 0;
        // Selecting the lesson already selected asks the guard and tells the page again.
        bool allowReselect = false;
    };

    static constexpr int kExpandDurationMs = 200;

    ~TwoLevelExpansionListState() override;

    // A guarded selection; out-of-range indices are ignored.
    QFuture<void> selectItem(int primaryIndex, int secondaryIndex);
    // Moves the selection without the guard and without telling the page.
    void selectItemOnly(int primaryIndex, int secondaryIndex);
    // A guarded move to the next lesson, into the next chapter's first one at a chapter's end.
    QFuture<void> selectNext();
    // Builds every header and lesson row again from the page's records; folds and the
    // selection stay.
    void rebuildItems();

    const std::optional<Selection>& selection() const { return selection_; }
    bool isExpanded(int primaryIndex) const;
    // The tappable header and lesson rows, and each chapter's reveal animation.
    QWidget* headerOf(int primaryIndex) const;
    QWidget* lessonRowOf(int primaryIndex, int secondaryIndex) const;
    QVariantAnimation* expandAnimationOf(int primaryIndex) const;

protected:
    TwoLevelExpansionListState(Options options, QWidget* parent);

    // Builds the chapters; the subclass calls it once its records are in place.
    void buildChapters();

    virtual int primaryCount() const = 0;
    virtual int secondaryCount(int primaryIndex) const = 0;
    virtual QWidget* buildPrimary(int primaryIndex, bool expanded) = 0;
    virtual QWidget* buildSecondary(int primaryIndex, int secondaryIndex, bool selected) = 0;
    virtual QFuture<bool> askGuard(int primaryIndex, int secondaryIndex) = 0;
    virtual void tellSelected(int primaryIndex, int secondaryIndex) = 0;

private:
    friend class TwoLevelChapter;

    bool inRange(int primaryIndex, int secondaryIndex) const;
    QFuture<void> guardedSelect(Selection target);
    void _updateSelectedIndex(int primaryIndex, int secondaryIndex);
    void _toggleExpand(int primaryIndex);

    Options options_;
    std::vector<bool> _isExpanded;
    std::optional<Selection> selection_;
    std::vector<TwoLevelChapter*> chapters_;
    QVBoxLayout* column_;
};

// The list over the page's own chapter and lesson records and builders.
template <class P, class S>
class TwoLevelExpansionList : public TwoLevelExpansionListState {
public:
    struct Builders {
        std::function<QWidget*(const P& primary, bool expanded)> primaryItemBuilder;
        std::function<QWidget*(const S& secondary, int primaryIndex, int secondaryIndex,
                               bool selected)>
            secondaryItemBuilder;
        std::function<void(const S& secondary, int primaryIndex, int secondaryIndex)>
            onSecondaryItemSelected;
        std::function<QFuture<bool>(const S& secondary, int primaryIndex, int secondaryIndex)>
            canSelectSecondaryItem;
    };

    TwoLevelExpansionList(std::vector<P> primaryItems, std::vector<std::vector<S>> secondaryItems,
                          Builders builders, Options options = {}, QWidget* parent = nullptr)
        : TwoLevelExpansionListState(options, parent),
          primaryItems_(std::move(primaryItems)),
          secondaryItems_(std::move(secondaryItems)),
          builders_(std::move(builders)) {
        buildChapters();
    }

protected:
    int primaryCount() const override { return static_cast<int>(primaryItems_.size()); }
    int secondaryCount(int p) const override {
        return p >= 0 && p < static_cast<int>(secondaryItems_.size())
                   ? static_cast<int>(secondaryItems_[p].size())
                   : 0;
    }
    QWidget* buildPrimary(int p, bool expanded) override {
        return builders_.primaryItemBuilder(primaryItems_[p], expanded);
    }
    QWidget* buildSecondary(int p, int s, bool selected) override {
        return builders_.secondaryItemBuilder(secondaryItems_[p][s], p, s, selected);
    }
    QFuture<bool> askGuard(int p, int s) override {
        return builders_.canSelectSecondaryItem(secondaryItems_[p][s], p, s);
    }
    void tellSelected(int p, int s) override {
        builders_.onSecondaryItemSelected(secondaryItems_[p][s], p, s);
    }

private:
    std::vector<P> primaryItems_;
    std::vector<std::vector<S>> secondaryItems_;
    Builders builders_;
};
