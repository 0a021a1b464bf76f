/*
 * Fills a wrapping flow with one cell per usable word. The words are resolved and filtered into
 * one list before the first cell is built. Each cell then gets that same shared list plus its own
 * position, so an index counts in the filtered list and not in the caller's.
 */
#include "widget/text/chart_word.h"

#include <QVBoxLayout>
#include <utility>

#include "utils/clog.h"
#include "utils/string_utils.h"
#include "widget/text/flow_box.h"
#include "widget/text/word_widget.h"

namespace {

constexpr int kCellSpacing = 10;

}  // namespace

// Pins win as a group, and the choice falls before any filtering: one pin is enough to leave the
// test words unread, even if the constructor then drops that pin.
DyeWordPinList ChartWord::wordsOf(const Options& options) {
    if (!options.dyeWordPins.empty()) {
        return options.dyeWordPins;
    }
    DyeWordPinList pins;
    for (const TestWord& word : options.testWords) {
        auto pin = std::make_shared<DyeWordPin>();
        pin->word = word.word;
        pin->pinyin = word.pinyin;
        pin->type = word.type;
        pin->score = word.score;
        pin->collect = word.collect;
        pin->isAccent = false;
        pin->isSub = false;
        pin->isWrong = false;
        pin->isEndMark = false;
        pin->isModulation = false;
        pins.push_back(std::move(pin));
    }
    return pins;
}

ChartWord::ChartWord(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), shown_(std::make_shared<DyeWordPinList>()) {
    clog(QStringLiteral("build myAudioUrl ") + options_.myAudioUrl);
    // The loop empties the copy that wordsOf returned, so moving pins out of it leaves the
    // pointers in options_ in place. The null test has to come first because the filter needs a
    // dereferenced pin.
    for (auto& pin : wordsOf(options_)) {
        if (pin && !StringUtils::filterInvalid(*pin)) {
            shown_->push_back(std::move(pin));
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    flow_ = new FlowBox(kCellSpacing, kCellSpacing);
    for (int i = 0; i < int(shown_->size()); ++i) {
        text_widget::WordWidget::Options cell;
        cell.auFormat = options_.auFormat;
        cell.dyeWordPins = shown_;
        cell.index = i;
        cell.isShowDye = options_.isShowDye;
        cell.isShowWordDialog = options_.isShowWordDialog;
        cell.terms = options_.terms;
        cell.myAudioUrl = options_.myAudioUrl;
        cell.showMastered = options_.showMastered;
        cell.showMyAudio = options_.showMyAudio;
        cell.type = options_.type;
        cell.urlPath = options_.urlPath;
        QWidget* view = new text_widget::WordWidget(std::move(cell));
        // The widget the builder returns takes the cell's place in the flow, so it has to hold the
        // cell it was given. With no shown word the builder is not called.
        if (i == 0 && options_.firstWordBuilder) {
            view = options_.firstWordBuilder(view);
        }
        flow_->add(view);
    }
    layout->addWidget(flow_);
}

QList<QWidget*> ChartWord::cells() const {
    return flow_->views();
}
