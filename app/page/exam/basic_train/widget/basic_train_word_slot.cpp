/*
 * Turns the run's state into a grid of word cells and replaces that grid only when its content
 * differs. The pins that pinsOf picks for the current group go to show, which compares them with
 * the key of its last call. The layout options come from the grid settings taken at construction,
 * so the key leaves them out.
 */
#include "page/exam/basic_train/widget/basic_train_word_slot.h"

#include <utility>

#include <QVBoxLayout>

#include "utils/string_utils.h"
#include "widget/text/article_widget.h"

BasicTrainWordSlot::BasicTrainWordSlot(BasicTrainWordGrid grid, QWidget* parent)
    : QWidget(parent), grid_(std::move(grid)) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
}

DyeWordPinList BasicTrainWordSlot::pinsOf(const BasicTrainTestModel& state,
                                          bool marksWhenSentBack) {
    const int index = state.currentSubIndex;
    const auto& groups = *state.testWordList;
    if (index < 0 || index >= static_cast<int>(groups.size())) {
        return {};
    }
    const bool marked = state.currentTrainState == TrainStatus::finished ||
                        (marksWhenSentBack && state.wrongState > 0);
    const auto& marks = *state.dyeWornPinList;
    // Scored pins are used only if the list reaches this group: with 2 scored groups, index 2
    // falls through to pins made from the words.
    if (marked && index < static_cast<int>(marks.size())) {
        return marks[static_cast<size_t>(index)];
    }
    DyeWordPinList pins;
    for (const TestWord& word : groups[static_cast<size_t>(index)]) {
        pins.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromTestWord(word)));
    }
    StringUtils::parsedTest2DyeErHuaList(pins);
    return pins;
}

bool BasicTrainWordSlot::show(int index, const DyeWordPinList& pins, bool tappable) {
    // One untappable pin of group 2 gives "2-word/pinyin/dye;", so a change of tappable alone also
    // rebuilds the grid.
    QString key = QString::number(index) + (tappable ? u'+' : u'-');
    for (const auto& pin : pins) {
        key += pin->word.value_or(QString()) + u'/' + pin->pinyin.value_or(QString()) + u'/' +
               pin->dye.value_or(QString()) + u';';
    }
    if (key_ == key) {
        return false;
    }
    key_ = key;
    // deleteLater frees the grid only back in the event loop, so it is hidden now and words()
    // stops returning it.
    if (words_) {
        words_->hide();
        words_->deleteLater();
        words_ = nullptr;
    }
    // False here means that no grid was made, although an old one may just have gone.
    if (pins.empty()) {
        return false;
    }
    ArticleWidget::Options options;
    options.wordPins = pins;
    options.isWordWord = true;
    options.isShowBorder = true;
    options.crossAxisCount = grid_.columns;
    options.wordHeightPadding = grid_.wordHeightPadding;
    options.follow = false;
    options.enableDyePin = true;
    options.isShowPy = grid_.showPinyin;
    options.isShowMultiPyFlag = true;
    options.enableClickShowWordSheet = tappable;
    options.onShowWordSheet = grid_.onShowWordSheet;
    options.onDismissWordSheet = grid_.onDismissWordSheet;
    options.terms = grid_.terms;
    words_ = new ArticleWidget(std::move(options));
    words_->setObjectName(QStringLiteral("groupWords"));
    layout_->addWidget(words_);
    return true;
}
