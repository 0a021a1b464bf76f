#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "page/exam/basic_train/basic_train_test_provider.h"

class ArticleWidget;
class QVBoxLayout;
struct TermServices;

// How a basic-training page lays out the group's words.
struct BasicTrainWordGrid {
    int columns = 4;
    std::optional<qreal> wordHeightPadding;
    bool showPinyin = true;
    std::function<void()> onShowWordSheet;
    std::function<void()> onDismissWordSheet;
    // The word cards a tapped word opens.
    const TermServices* terms = nullptr;
};

// Where a basic-training page shows the group's words: bordered word cells with their marks, a
// tapped word opening its sheet while the page allows it. A grid is made anew only when what it
// shows changes.
class BasicTrainWordSlot : public QWidget {
    Q_OBJECT
public:
    explicit BasicTrainWordSlot(BasicTrainWordGrid grid, QWidget* parent = nullptr);

    // The group's words as a page shows them: the scored pins once the group passed (and, with
    // `marksWhenSentBack`, while it must be read again), else fresh pins of its words with the
    // erhua pinyin prepared; none outside the run's groups.
    static DyeWordPinList pinsOf(const BasicTrainTestModel& state, bool marksWhenSentBack);

    // Shows `pins` of group `index`; true when a new grid was made.
    bool show(int index, const DyeWordPinList& pins, bool tappable);
    // Null while there are no words.
    ArticleWidget* words() const { return words_; }

private:
    BasicTrainWordGrid grid_;
    QVBoxLayout* layout_ = nullptr;
    QPointer<ArticleWidget> words_;
    std::optional<QString> key_;
};
