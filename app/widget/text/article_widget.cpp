/*
 * Draws word pins either as flowing article text or as a grid of cells, and marks the sentence at
 * the shared reading position. build() first flattens the lines into wordList_, then looks up the
 * current sentence's range, and only then creates the terms, which depend on both. A listener on
 * the reading store repeats the whole build when the position differs from the drawn one. Terms
 * are addressed by their index in wordList_, so skipped words keep their entries there.
 */
#include "widget/text/article_widget.h"

#include <QHash>
#include <QPainter>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/grid/custom_cross_grid_view.h"
#include "new/base/article_reading_store.h"
#include "utils/clog.h"
#include "widget/text/flow_box.h"

namespace {

constexpr qreal kGridGap = 0.5;
const QColor kGridBackground = QColor::fromRgba(0xFFF0F3F5);

// The grid's box, whose colour shows through the gaps as grid lines.
class GridBox : public QWidget {
public:
    GridBox(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

}  // namespace

const QStringList& ArticleWidget::erhuaWords() {
    static const QStringList words{
        QStringLiteral("蒜瓣"),     QStringLiteral("辣味"),     QStringLiteral("长方块"),
        QStringLiteral("打两个滚"), QStringLiteral("踢几脚球"), QStringLiteral("石块"),
        QStringLiteral("石缝"),     QStringLiteral("小脸"),     QStringLiteral("像块"),
        QStringLiteral("针眼"),     QStringLiteral("一条缝"),   QStringLiteral("莲芽"),
        QStringLiteral("有点"),     QStringLiteral("山根"),     QStringLiteral("一块"),
        QStringLiteral("大伙"),     QStringLiteral("小摊"),     QStringLiteral("茶馆"),
        QStringLiteral("身板"),     QStringLiteral("岛上玩")};
    return words;
}

// A lone "/" is skipped while "//" is drawn. Skipping only stops a term from being created; the
// word still counts in the indexes.
bool ArticleWidget::isSkip(const DyeWordPin& pin) {
    const QString word = pin.word.value_or(QString());
    if (word == u"//") {
        return false;
    }
    return word.contains(u'@') || word.contains(u'*') || word.contains(u"......") || word == u"/";
}

ArticleWidget::ArticleWidget(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      dialogPins_(std::make_shared<const DyeWordPinList>(options_.wordPins)),
      reading_(articleReadingStore()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback checks this guarded pointer before it touches the widget, as the store is not
    // owned by it.
    QPointer<ArticleWidget> self(this);
    readingListener_ =
        reading_.addListener([self](const ArticleReadingModel&, const ArticleReadingModel& next) {
            // The position is shared by consecutive states and moved in place: compare it with
            // the one drawn.
            const ArticleSentenceModel& at = *next.articleSentenceModel;
            if (self && (at.paragraphIndex != self->drawnParagraphIndex_ ||
                         at.sentenceIndex != self->drawnSentenceIndex_)) {
                self->build();
            }
        });
    build();
}

ArticleWidget::~ArticleWidget() {
    // The store is shared, so the callback has to be taken off it when this widget goes.
    reading_.removeListener(readingListener_);
}

void ArticleWidget::build() {
    clog(QStringLiteral("build myAudioUrl ") + options_.myAudioUrl.value_or(QString()));
    // The order matters: termOptions() reads the word list and the sentence range that these two
    // calls prepare.
    initWordList();
    findSentence();
    if (content_) {
        delete content_;
        content_ = nullptr;
    }
    // Both builders append to this list, so each build starts it empty.
    terms_.clear();
    content_ = options_.isWordWord ? buildGrid() : buildArticle();
    layout()->addWidget(content_);
}

void ArticleWidget::initWordList() {
    wordList_.clear();
    wordPinIndexes_.clear();
    termKeys_.clear();
    // Without lines, all the pins are treated as a single line, so the code below has one path.
    if (!options_.lineContentEntity) {
        options_.lineContentEntity =
            std::vector<LineContentEntity>{LineContentEntity::wordPins(options_.wordPins)};
    }
    // Keyed by object, not by word, so that repeated words keep their own places. A pin that is
    // not among wordPins gets -1, and its term is then given no dialogIndex.
    QHash<const DyeWordPin*, int> placeInWordPins;
    for (int i = 0; i < int(options_.wordPins.size()); ++i) {
        placeInWordPins.insert(options_.wordPins[i].get(), i);
    }
    const auto append = [&](const std::shared_ptr<DyeWordPin>& pin) {
        // A copy is stored because the erhua step below may change its pinyin; the pin in options_
        // keeps its own.
        wordList_.push_back(std::make_shared<DyeWordPin>(pin->copyWith()));
        wordPinIndexes_.push_back(placeInWordPins.value(pin.get(), -1));
    };
    for (const LineContentEntity& line : *options_.lineContentEntity) {
        const DyeWordPinList& pins = line.wordList;
        // Null pins and pins without a word read as empty and so never match an erhua character,
        // which means the matching branch appends only real pins.
        const auto wordAt = [&](std::size_t at) {
            return pins[at] && pins[at]->word ? *pins[at]->word : QString();
        };
        std::size_t i = 0;
        while (i < pins.size()) {
            bool joined = false;
            // Only the flowing article joins erhua words; in the grid "儿" keeps a cell of its own.
            if (!options_.isWordWord) {
                for (const QString& erhua : erhuaWords()) {
                    const std::size_t n = erhua.size();
                    // A word must fit in what is left of this line, so a match never runs over
                    // into the next one.
                    if (i + n > pins.size()) {
                        continue;
                    }
                    bool match = true;
                    for (std::size_t k = 0; k < n && match; ++k) {
                        // Each pin has to hold exactly one character of the word.
                        match = wordAt(i + k) == erhua.at(qsizetype(k));
                    }
                    if (!match) {
                        continue;
                    }
                    for (std::size_t k = 0; k < n; ++k) {
                        append(pins[i + k]);
                    }
                    DyeWordPin& last = *wordList_.back();
                    if (last.pinyin && !last.pinyin->isEmpty()) {
                        // Only the last syllable changes: "lian" becomes "lianr", and of "a,b"
                        // only "b" gets the "r". One that already ends in "r" is left alone.
                        QStringList syllables = last.pinyin->split(u',');
                        if (!syllables.back().endsWith(u'r')) {
                            syllables.back() += u'r';
                            last.pinyin = syllables.join(u',');
                            // Emptied with the change, so that no entries made for the former
                            // pinyin remain.
                            last.showPinyinS.clear();
                        }
                    }
                    i += n;
                    // The "儿" is folded into the syllable before it and gets no entry: "小", "脸",
                    // "儿" use up three pins but add two words.
                    if (i < pins.size() && wordAt(i) == u"儿") {
                        ++i;
                    }
                    joined = true;
                    break;
                }
            }
            if (joined) {
                continue;
            }
            if (pins[i] && pins[i]->word) {
                append(pins[i]);
            }
            ++i;
        }
    }
    lines_ = *options_.lineContentEntity;
}

void ArticleWidget::findSentence() {
    // With no matching line the range stays -1 to -1, and no index from 0 up falls inside it, so
    // nothing is marked as selected.
    sentenceStart_ = -1;
    sentenceEnd_ = -1;
    const ArticleSentenceModel& at = *reading_.state().articleSentenceModel;
    // Recorded even when no line matches, or the listener would rebuild on each later state with
    // the same position.
    drawnParagraphIndex_ = at.paragraphIndex;
    drawnSentenceIndex_ = at.sentenceIndex;
    for (const LineContentEntity& line : lines_) {
        if (line.paragraphIndex == at.paragraphIndex && line.lineIndex == at.sentenceIndex) {
            sentenceStart_ = int(line.startIndex);
            sentenceEnd_ = int(line.endIndex);
            return;
        }
    }
}

// The settings that real words, the article's indent and the grid's blanks have in common.
LetterWidget::Options ArticleWidget::commonTermOptions() const {
    LetterWidget::Options term;
    term.bottomSheetTitle = options_.bottomSheetTitle;
    term.enableClickShowWordSheet = options_.enableClickShowWordSheet;
    term.enableDyePin = options_.enableDyePin;
    term.enabledHeavyLight = options_.enabledHeavyLight;
    term.fontStyleType = options_.fontStyleType;
    term.isInVideo = options_.isInVideo;
    term.myAudioUrl = options_.myAudioUrl;
    term.onDismissWordSheet = options_.onDismissWordSheet;
    term.onShowWordSheet = options_.onShowWordSheet;
    term.terms = options_.terms;
    term.wordHeightPadding = options_.wordHeightPadding;
    return term;
}

LetterWidget::Options ArticleWidget::termOptions(int k, bool wordMode) const {
    LetterWidget::Options term = commonTermOptions();
    term.dyeWordPin = wordList_[k];
    term.dyeWordPins = dialogPins_;
    // The dialog works on the full pin list, so it gets a place in wordPins, while index is the
    // place in wordList_. The two differ once pins are dropped or lines hold other pins.
    term.index = k;
    if (wordPinIndexes_[k] >= 0) {
        term.dialogIndex = wordPinIndexes_[k];
    }
    // When isOnlyShowSentence has a value it decides for all terms alike. Otherwise both ends of
    // the range count: 3 to 5 selects the words 3, 4 and 5.
    term.isSelected =
        options_.isOnlyShowSentence.value_or(sentenceStart_ <= k && k <= sentenceEnd_);
    term.isDense = options_.crossAxisCount > 6;
    term.isShowNewPinyin = options_.isShowNewPinyin.value_or(false);
    term.isShowPy = options_.isShowPy;
    term.isShowMark = options_.isShowMark;
    term.isWordWord = wordMode;
    term.follow = options_.follow;
    term.runSpacing = options_.runSpacing;
    term.selectedTextSize = options_.selectedTextSize;
    term.isShowMultiPyFlag = options_.isShowMultiPyFlag;
    return term;
}

QWidget* ArticleWidget::buildArticle() {
    auto* flow = new FlowBox;
    // An empty paragraph gets no indent either.
    if (!wordList_.empty()) {
        LetterWidget::Options indent = commonTermOptions();
        indent.isIndent = true;
        auto* indentTerm = new LetterWidget(indent);
        terms_.append(indentTerm);
        flow->add(indentTerm);
    }
    // Skipped words are absent here, which is how the sentence search below passes over them.
    QHash<int, LetterWidget*> drawnAt;
    for (int k = 0; k < int(wordList_.size()); ++k) {
        if (isSkip(*wordList_[k])) {
            continue;
        }
        LetterWidget::Options term = termOptions(k, false);
        auto* letter = new LetterWidget(std::move(term));
        terms_.append(letter);
        drawnAt.insert(k, letter);
        flow->add(letter);
    }
    // The first drawn term of each sentence, by sentence index.
    for (const LineContentEntity& line : lines_) {
        const qsizetype sentence = qsizetype(line.lineIndex);
        if (sentence < 0) {
            continue;
        }
        // Padded with nulls so that a sentence index can be used directly: a first line with index
        // 2 grows the list to three entries.
        while (termKeys_.size() <= sentence) {
            termKeys_.append(nullptr);
        }
        // Moves on until a drawn term is found: if word 4 is skipped, word 5 becomes the key. A
        // sentence that already has a key keeps it.
        for (int k = int(line.startIndex); k <= int(line.endIndex) && !termKeys_[sentence]; ++k) {
            termKeys_[sentence] = drawnAt.value(k, nullptr);
        }
    }
    // The flow itself, so that a list of paragraphs gives each the height its terms need.
    return flow;
}

QWidget* ArticleWidget::buildGrid() {
    // At least one column, as the remainder and the row number below divide by it.
    const int columns = std::max(1, options_.crossAxisCount);
    QList<LetterWidget::Options> cells;
    for (int k = 0; k < int(wordList_.size()); ++k) {
        if (isSkip(*wordList_[k])) {
            continue;
        }
        LetterWidget::Options term = termOptions(k, true);
        cells.append(std::move(term));
    }
    placeholderCount_ = 0;
    const int remainder = int(wordList_.size()) % columns;
    if (options_.isPlaceholder && remainder != 0) {
        placeholderCount_ = columns - remainder;
        for (int p = 0; p < placeholderCount_; ++p) {
            LetterWidget::Options blank = commonTermOptions();
            blank.isPlaceHolder = true;
            blank.index = -1;
            // The list cannot be empty here, since an empty one leaves no remainder.
            blank.dyeWordPin = wordList_.front();
            blank.isWordWord = true;
            blank.isDense = options_.crossAxisCount > 6;
            blank.isShowPy = options_.isShowPy;
            cells.append(std::move(blank));
        }
    }
    auto* box = new GridBox(options_.bgColor.value_or(kGridBackground), nullptr);
    auto* boxLayout = new QVBoxLayout(box);
    const int border =
        options_.isShowBorder ? int(std::ceil(SizeExtension::setWidth(kGridGap))) : 0;
    boxLayout->setContentsMargins(border, border, border, border);
    CustomCrossGridView::Options grid;
    grid.crossAxisCount = columns;
    // Whole pixels between bordered cells: a fractional gap rounds away on every other row.
    const qreal gap = border > 0 ? border : kGridGap;
    grid.crossAxisSpacing = gap;
    grid.mainAxisSpacing = gap;
    grid.itemCount = int(cells.size());
    // `cells` is captured by reference and ends with this method, so the builder may run only
    // while the grid is being constructed.
    grid.itemBuilder = [this, &cells, columns](int index) -> QWidget* {
        LetterWidget::Options cell = cells[index];
        // Rows count from 0, so the second, fourth and so on take these colours: with 4 columns,
        // index 5 is in row 1 and is coloured, index 8 is in row 2 and is not.
        if ((index / columns) % 2 == 1) {
            cell.evenRowBackgroundColor = options_.evenRowBackgroundColor;
            cell.evenRowTextColor = options_.evenRowTextColor;
        }
        cell.showUserWrong = options_.showUserWrong;
        cell.showMineWrong = options_.showMineWrong;
        auto* letter = new LetterWidget(std::move(cell));
        terms_.append(letter);
        return letter;
    };
    boxLayout->addWidget(new CustomCrossGridView(std::move(grid), box));
    return box;
}
