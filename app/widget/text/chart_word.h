#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

#include "entity/dye_word_pin.h"
#include "entity/test_word.h"

class FlowBox;
struct TermServices;

// The result word grid: one word cell per usable word, wrapping left to right. Unusable pins
// are left out of the grid's own list; the caller's list stays as it was.
class ChartWord : public QWidget {
    Q_OBJECT
public:
    struct Options {
        DyeWordPinList dyeWordPins;
        std::vector<TestWord> testWords;
        QString type;
        bool isShowDye = true;
        bool isShowWordDialog = true;
        // The word dialog a tap on a cell opens; none opens nothing.
        const TermServices* terms = nullptr;
        QString urlPath;
        QString auFormat = QStringLiteral("mp3");
        QString myAudioUrl;
        bool showMastered = false;
        bool showMyAudio = false;
        // Wraps the first cell.
        std::function<QWidget*(QWidget* cell)> firstWordBuilder;
    };

    // The words of the grid: the pins, or when there are none one pin per test word.
    static DyeWordPinList wordsOf(const Options& options);

    explicit ChartWord(Options options, QWidget* parent = nullptr);

    const Options& options() const { return options_; }
    // The pins the cells show, unusable ones removed.
    const DyeWordPinList& shownPins() const { return *shown_; }
    QList<QWidget*> cells() const;

private:
    Options options_;
    std::shared_ptr<DyeWordPinList> shown_;
    FlowBox* flow_ = nullptr;
};
