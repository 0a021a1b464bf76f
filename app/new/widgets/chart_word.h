#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "entity/test_word.h"

// The word grid: each word with its reading, four to a row, under its title. The score colours,
// mastered marks and audio buttons come with the word cards; until then it keeps what it is
// asked to show.
class ChartWord : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::vector<TestWord> testWords;
        QString type;  // the title
        bool isShowDye = false;
        bool showDefaultWordSheetScore = false;
        bool showMastered = false;
        bool showMyAudio = true;
        bool showVsAudio = false;
    };

    explicit ChartWord(Options options, QWidget* parent = nullptr);

    const Options& options() const { return options_; }

private:
    Options options_;
};
