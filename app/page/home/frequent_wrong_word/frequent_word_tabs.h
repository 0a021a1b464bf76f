#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "database/train_types.h"

class FrequentWordRingChart;
class MediaScheduler;
class QVBoxLayout;
class DecoratedBox;
struct HomePracticeCalls;
struct HomeServices;
struct TermServices;

// What an intensive run started from a tab trains, and the start card of the continue-or-new
// question for it.
struct IntensiveTrainTab {
    IntensiveTrainType kind;
    int64_t wordType;
    QString wordTypeName;
};

// The "强化训练" button of a tab's bottom bar: an unfinished run is offered first, otherwise the
// intensive setup opens over the tab's words, or a toast says there are none.
class IntensiveTrainBar : public QWidget {
    Q_OBJECT
public:
    // `hasWords` is asked at each tap; `beforeStart` runs first (the tab's log line).
    IntensiveTrainBar(const HomePracticeCalls& practice, IntensiveTrainTab tab,
                      std::function<bool()> hasWords, std::function<void()> beforeStart,
                      QWidget* parent = nullptr);

    QWidget* button() const { return button_; }
    // Half-transparent without words; it still reacts then.
    void setDimmed(bool dimmed);

private:
    void start();

    const HomePracticeCalls& practice_;
    IntensiveTrainTab tab_;
    std::function<bool()> hasWords_;
    std::function<void()> beforeStart_;
    DecoratedBox* face_ = nullptr;
    QWidget* button_ = nullptr;
};

// The frequent wrong words' tab: the ring of the sound groups above the groups themselves, which
// show once the store is loaded and 400 ms have passed since the tab's first frame.
class FrequentWordTab : public QWidget {
    Q_OBJECT
public:
    FrequentWordTab(const HomeServices& services, MediaScheduler& clock, QWidget* parent = nullptr);
    ~FrequentWordTab() override;

    FrequentWordRingChart* ringChart() const { return ring_; }
    // None while the groups are not shown.
    QWidget* groups() const { return groups_; }
    IntensiveTrainBar* trainBar() const { return bar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    MediaScheduler& clock_;
    const TermServices& terms_;
    int64_t wordsListener_ = 0;
    int64_t homeListener_ = 0;
    bool groupsShown_ = false;
    bool firstShown_ = false;
    FrequentWordRingChart* ring_ = nullptr;
    QVBoxLayout* groupsHolder_ = nullptr;
    QPointer<QWidget> groups_;
    IntensiveTrainBar* bar_ = nullptr;
};

// The collected words' tab: the words by length, or a picture and a line when there are none.
class CollectWordTab : public QWidget {
    Q_OBJECT
public:
    explicit CollectWordTab(const HomeServices& services, QWidget* parent = nullptr);
    ~CollectWordTab() override;

    // The empty state while nothing is collected, else the groups' scroll view.
    QWidget* content() const { return content_; }
    bool showsEmptyState() const { return showsEmpty_; }
    IntensiveTrainBar* trainBar() const { return bar_; }

private:
    void rebuild();
    static QWidget* noDataWidget();

    const TermServices& terms_;
    int64_t wordsListener_ = 0;
    bool showsEmpty_ = false;
    QVBoxLayout* holder_ = nullptr;
    QPointer<QWidget> content_;
    IntensiveTrainBar* bar_ = nullptr;
};
