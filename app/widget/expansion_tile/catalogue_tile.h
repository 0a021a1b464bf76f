#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QWidget>

#include "framework/global_providers.h"
#include "framework/state_notifier.h"

class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;
struct AiPaper;

// What the catalogue tiles share: expandable chapter rows on white, a trailing count with the
// fold arrow, and the learner's average score of a lesson.
namespace catalogue_tile {

// The decimal text left-padded with "0" to two characters: "01", "12", "123".
QString formatNumber(int64_t value);

// The learner's average score per lesson, gathered from the papers once for a whole build.
// With `onlyScored` papers of score 0 or less do not count.
class LessonScores {
public:
    LessonScores(const std::vector<AiPaper>& papers, bool onlyScored);

    // None when the lesson has no id or no paper counts.
    std::optional<double> average(const std::optional<QString>& contentId) const;
    // The average with two decimals and "分" ("85.50分"), or `noScoreText`.
    QString text(const std::optional<QString>& contentId, const QString& noScoreText) const;

private:
    struct Sum {
        double total = 0;
        int count = 0;
    };
    QHash<QString, Sum> sums_;
};

// The fold arrow while expanded, the down arrow otherwise.
QString arrowImage(bool expanded);

// The look of a header's trailing part, in design units.
struct TrailingLook {
    qreal fontSize = 12;
    qreal arrowSize = 24;
    qreal width = 100;
    qreal height = 50;
    qreal rightInset = 0;
    qreal arrowTopInset = 0;  // logical pixels
};
// The count text and the arrow, right-aligned.
QWidget* trailing(const QString& countText, bool expanded, const TrailingLook& look);

}  // namespace catalogue_tile

// One expandable chapter: its header (title and trailing part), tappable to fold, over its
// children, shown while it is expanded.
class CatalogueChapter : public QWidget {
    Q_OBJECT
public:
    CatalogueChapter(QWidget* title, QWidget* trailing, std::vector<QWidget*> children,
                     bool expanded, std::function<void()> onToggle, QWidget* parent = nullptr);

    QWidget* header() const { return header_; }
    bool isExpanded() const { return expanded_; }
    const std::vector<QWidget*>& children() const { return children_; }

private:
    QWidget* header_;
    std::vector<QWidget*> children_;
    bool expanded_;
};

// A tile that builds its rows from the states it watches and builds them again, at the next
// turn of the event loop, whenever one of them changes or it asks for it itself. A rebuild
// never runs inside the tap that caused it.
class CatalogueTile : public QWidget {
    Q_OBJECT
public:
    ~CatalogueTile() override;

    // Builds the rows now; for the owner's first build and for tests.
    void rebuildNow();
    // The vertical scroll view around the rows of a scrolling tile; none otherwise.
    QScrollArea* scrollArea() const { return scrollArea_; }
    // Whether a rebuild is waiting for the event loop.
    bool rebuildPending() const { return rebuildPending_; }

protected:
    explicit CatalogueTile(QWidget* parent = nullptr);

    // Rebuilds on every change of the notifier's state, after `onChange` when given.
    template <class T>
    void watch(StateNotifier<T>& notifier, std::function<void()> onChange = {}) {
        const int64_t id =
            notifier.addListener([this, onChange = std::move(onChange)](const T&, const T&) {
                if (onChange) {
                    onChange();
                }
                scheduleRebuild();
            });
        unwatch_.push_back([&notifier, id] { notifier.removeListener(id); });
    }
    template <class Notifier>
    void watch(const Provider<Notifier>& provider, std::function<void()> onChange = {}) {
        watch(globalProvider().readNotifier(provider), std::move(onChange));
    }
    void scheduleRebuild();
    // Puts the rows inside a vertical scroll view; called once, before the first build.
    void enableScrolling();
    // Adds the tile's rows to an empty column.
    virtual void build(QVBoxLayout* column) = 0;
    // Runs after each rebuild.
    virtual void afterBuild() {}
    // Animates the scroll view so that the top of `row`, a shown row of the tile, comes to rest
    // `alignment` of the view's height down from its top, within the scroll range.
    void animateScrollTo(QWidget* row, qreal alignment, QVariantAnimation& animation);

private:
    QWidget* content_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    bool rebuildPending_ = false;
    std::vector<std::function<void()>> unwatch_;
};
