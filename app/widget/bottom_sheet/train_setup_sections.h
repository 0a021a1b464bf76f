#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include "entity/select_single_content.h"
#include "framework/rx.h"
#include "widget/bottom_sheet/train_setup_state.h"

class CustomText;
class DecoratedBox;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// The sections both training setup panels are built from. Their differences are named by the
// panel they sit in.
enum class TrainSetupTwin { dialog, sheet };

// A one-line text of the panels, as high as its line so that a row centres it.
CustomText* trainSetupLabel(const QString& text, const QVariantMap& style, const QColor& color,
                            Qt::Alignment alignment = Qt::AlignLeft, const QString& family = {});

// What the start button says when the chosen range offers no word.
extern const QString kTrainSetupNoWordsMessage;

// A part of a panel made by its builder and made again, once, on the turn of the event loop
// after any of its watched values changed.
class TrainSetupSection : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;

    explicit TrainSetupSection(Builder build, QWidget* parent = nullptr);

    template <class T>
    TrainSetupSection* watch(Rx<T>& value) {
        value.ever(this, [this](const T&) { scheduleRebuild(); });
        return this;
    }
    QWidget* child() const { return child_; }

signals:
    // After each rebuild.
    void rebuilt();

private:
    void scheduleRebuild();
    void rebuild();

    Builder build_;
    QVBoxLayout* layout_;
    QPointer<QWidget> child_;
    bool rebuildPending_ = false;
};

// One word-count preset: its count large with its caption under it (the `all` preset in one
// line), the "推荐" badge, and for `custom` the minus and plus arrows. It follows the chosen
// preset of the training kind.
class TrainPresetTile : public QWidget {
    Q_OBJECT
public:
    struct Choice {
        TrainIntensity preset = TrainIntensity::basic;
        bool isRecommend = false;
        bool showSelector = false;
    };

    // `wordTotal`: the intensive list's words, which the `custom` count never passes (nor 100).
    TrainPresetTile(TrainSetupState& state, TrainSetupTwin twin, Choice choice,
                    int64_t wordTotal = 0, QWidget* parent = nullptr);

    TrainIntensity preset() const { return choice_.preset; }
    int value() const { return value_; }
    bool isRecommend() const { return choice_.isRecommend; }
    bool isSelected() const;
    // The tap area choosing the preset; the arrows of `custom` (null elsewhere).
    QWidget* chooser() const { return chooser_; }
    QWidget* minusArrow() const { return minus_; }
    QWidget* plusArrow() const { return plus_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();
    void step(bool up);

    TrainSetupState& state_;
    TrainSetupTwin twin_;
    Choice choice_;
    int64_t wordTotal_;
    int value_ = 0;
    QWidget* chooser_ = nullptr;
    QWidget* minus_ = nullptr;
    QWidget* plus_ = nullptr;
    QWidget* check_ = nullptr;
};

// The word-count area: a row of preset tiles, or the fixed count bar, and a notice when the
// range has no word to train.
class TrainWordCountArea : public QWidget {
    Q_OBJECT
public:
    // What the area shows and what it sets once it has been drawn.
    struct Plan {
        std::optional<int> fixedCount;
        std::vector<TrainPresetTile::Choice> tiles;
        // Fix the chosen count to `fixedCount`, or leave the `all` preset for `basic`.
        enum class After { nothing, fixCount, leaveAll } after = After::nothing;
        bool noWords = false;
        // The intensive list's words; the ceiling of its `custom` count.
        int64_t wordTotal = 0;
    };

    TrainWordCountArea(TrainSetupState& state, TrainSetupTwin twin, Plan plan,
                       QWidget* parent = nullptr);

    const QList<TrainPresetTile*>& tiles() const { return tiles_; }
    TrainPresetTile* tile(TrainIntensity preset) const;
    // The fixed count shown; none while tiles show.
    std::optional<int> fixedCount() const { return plan_.fixedCount; }
    QWidget* fixedBar() const { return fixedBar_; }
    CustomText* notice() const { return notice_; }

private:
    void runAfterFrame();

    TrainSetupState& state_;
    Plan plan_;
    QList<TrainPresetTile*> tiles_;
    QWidget* fixedBar_ = nullptr;
    CustomText* notice_ = nullptr;
};

// The plans of the word-count area; they set the basic presets' counts as the panel does while
// it draws the area. `count` is the available count (-1: none applies).
TrainWordCountArea::Plan dialogBasicWordCountPlan(TrainSetupState& state, int64_t count);
TrainWordCountArea::Plan dialogSingleWordCountPlan(TrainSetupState& state, int64_t count);
TrainWordCountArea::Plan sheetBasicWordCountPlan(TrainSetupState& state, int64_t count,
                                                 bool isSingle, bool isEr);
// The intensive presets by the panel's word total.
TrainWordCountArea::Plan intensiveWordCountPlan(int64_t wordTotal);
// A count above 20 rounded up to the next multiple of 20.
int singleTrainRoundedCount(int64_t count);

// The heading "训练字词数（个）".
QWidget* trainWordCountHeading();

// The estimated minutes and the start button; a range without words greys the button, which
// then only says so.
class TrainSetupBottomBar : public QWidget {
    Q_OBJECT
public:
    TrainSetupBottomBar(TrainSetupState& state, TrainSetupTwin twin, bool noWords,
                        std::function<void()> onStart, QWidget* parent = nullptr);

    int minutes() const;
    QString buttonText() const;
    bool isStartEnabled() const { return !noWords_; }
    QWidget* startButton() const { return button_; }

private:
    bool noWords_;
    CustomText* minutes_ = nullptr;
    CustomText* label_ = nullptr;
    QWidget* button_ = nullptr;
};

// The switches' handlers: each flips its switch, stores the new value where the panel
// remembers it, and recomputes the estimate.
void changeShowPy(TrainSetupState& state);
void changeAutoPlay(TrainSetupState& state);
// `remember`: the sheet stores the comparison; the dialog only flips it.
void changeVsResult(TrainSetupState& state, bool remember);
// The result display time stepped by one second between 1 and 10; "超限" beyond.
void stepResultShowTime(TrainSetupState& state, bool up);

// The switch box: pinyin and model audio, and in an intensive training the comparison and
// the result display time.
class TrainSwitchBox : public QWidget {
    Q_OBJECT
public:
    TrainSwitchBox(TrainSetupState& state, TrainSetupTwin twin, QWidget* parent = nullptr);

    QStringList labels() const;
    // The switch picture of the row labelled `label`; null when there is none.
    QWidget* switchOf(const QString& label) const;
    bool isOn(const QString& label) const;
    QWidget* timeMinus() const { return timeMinus_; }
    QWidget* timePlus() const { return timePlus_; }
    QString timeText() const;

private:
    struct Row {
        QString label;
        QWidget* toggle;
        bool on;
    };
    void addSwitchRow(QVBoxLayout* frame, const QString& label, bool on,
                      std::function<void()> onTap);
    void addSeparator(QVBoxLayout* frame);

    std::vector<Row> rows_;
    QWidget* timeMinus_ = nullptr;
    QWidget* timePlus_ = nullptr;
    CustomText* time_ = nullptr;
};

// The tips box: a light box with one advice text; nothing at all while the text is empty. A
// lookup replaces any earlier one still running, whose answer is then dropped.
class TrainTipsArea : public QWidget {
    Q_OBJECT
public:
    using Lookup = std::function<QCoro::Task<QString>()>;

    explicit TrainTipsArea(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // Shows `meanwhile` until the lookup answers, then its answer, or `whenEmpty` for none.
    void lookUp(Lookup lookup, const QString& meanwhile, const QString& whenEmpty);

private:
    static QCoro::Task<void> awaitLookup(QPointer<TrainTipsArea> area, int64_t generation,
                                         QCoro::Task<QString> lookup, QString whenEmpty);

    QString text_;
    int64_t generation_ = 0;
    QVBoxLayout* layout_;
    QPointer<QWidget> box_;
};

// The scope text of a single training: the syllable when one is given, else the initials and
// the finals, as "声母zh、ch，韵母ang".
QString singleTrainScopeText(const QString& combinePy,
                             const std::vector<SelectSingleContent>& items);

// "训练范围" and the box with the scope text, "重新选择" and its arrow.
class TrainSingleScope : public QWidget {
    Q_OBJECT
public:
    TrainSingleScope(const QString& text, std::function<void()> onReselect,
                     QWidget* parent = nullptr);

    QString text() const;
    QWidget* reselectText() const { return reselectText_; }
    QWidget* reselectArrow() const { return reselectArrow_; }

private:
    CustomText* text_;
    QWidget* reselectText_;
    QWidget* reselectArrow_;
};

// "训练范围" and one sideways-scrolling line of chips; the chip at `selectedSubType` is filled.
class TrainRangeChips : public QWidget {
    Q_OBJECT
public:
    struct Look {
        qreal chipWidth;
        qreal chipHeight;
        qreal spacing;
    };

    TrainRangeChips(const QStringList& labels, Rx<int>& selectedSubType, Look look,
                    std::function<void(int index)> onTap, QWidget* parent = nullptr);

    int chipCount() const { return static_cast<int>(chips_.size()); }
    QWidget* chip(int index) const { return chips_.value(index); }
    QString chipText(int index) const;
    int selectedIndex() const { return selected_; }

private:
    void select(int index);

    QList<QWidget*> chips_;
    QList<DecoratedBox*> boxes_;
    QList<CustomText*> texts_;
    int selected_ = -1;
};

// The check mark of a selected card or tile.
QWidget* trainSetupCheckMark(const QString& picture, qreal size, QWidget* parent);
