#include "widget/text/chart_word.h"

#include <QVBoxLayout>

#include "utils/clog.h"
#include "utils/string_utils.h"
#include "widget/text/flow_box.h"
#include "widget/text/word_widget.h"

namespace {

constexpr int kCellSpacing = 10;

}  // namespace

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
    : QWidget(parent), shown_(std::make_shared<DyeWordPinList>()) {
    clog(QStringLiteral("build myAudioUrl ") + options.myAudioUrl);
    for (auto& pin : wordsOf(options)) {
        if (pin && !StringUtils::filterInvalid(*pin)) {
            shown_->push_back(std::move(pin));
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    flow_ = new FlowBox(kCellSpacing, kCellSpacing);
    for (int i = 0; i < int(shown_->size()); ++i) {
        text_widget::WordWidget::Options cell;
        cell.auFormat = options.auFormat;
        cell.dyeWordPins = shown_;
        cell.index = i;
        cell.isShowDye = options.isShowDye;
        cell.isShowWordDialog = options.isShowWordDialog;
        cell.myAudioUrl = options.myAudioUrl;
        cell.showMastered = options.showMastered;
        cell.showMyAudio = options.showMyAudio;
        cell.type = options.type;
        cell.urlPath = options.urlPath;
        QWidget* view = new text_widget::WordWidget(std::move(cell));
        if (i == 0 && options.firstWordBuilder) {
            view = options.firstWordBuilder(view);
        }
        flow_->add(view);
    }
    layout->addWidget(flow_);
}

QList<QWidget*> ChartWord::cells() const {
    return flow_->views();
}
