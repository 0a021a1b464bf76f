#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "new/enums/change_text_size.h"
#include "widget/text/font_style.h"
#include "widget/text/letter_widget.h"
#include "widget/text/sentence_key_view.h"

class ArticleReadingStore;

// A read or evaluated text as terms of pinyin over characters: a paragraph that flows after
// an indent, with the current sentence highlighted and erhua words joined, or a grid of words.
// It draws copies of the caller's marks, so the caller's records stay as they were.
class ArticleWidget : public QWidget, public SentenceKeyView {
    Q_OBJECT
public:
    struct Options {
        DyeWordPinList wordPins;
        std::optional<std::vector<LineContentEntity>> lineContentEntity;
        bool isWordWord = false;
        int crossAxisCount = 4;
        bool isShowPy = true;
        bool enableDyePin = false;
        std::optional<FontStyleType> fontStyleType;
        std::optional<ChangeTextSize> selectedTextSize;
        bool enabledHeavyLight = false;
        bool isShowMark = false;
        std::optional<bool> isShowNewPinyin;
        bool isShowMultiPyFlag = false;
        bool follow = true;
        std::optional<bool> isOnlyShowSentence;
        bool isInVideo = false;
        bool enableClickShowWordSheet = false;
        std::optional<QString> bottomSheetTitle;
        std::optional<QString> myAudioUrl;
        std::function<void()> onShowWordSheet;
        std::function<void()> onDismissWordSheet;
        // The word cards a tap on a term opens; none opens nothing.
        const TermServices* terms = nullptr;
        bool isPlaceholder = true;
        bool isShowBorder = false;
        std::optional<QColor> bgColor;
        std::optional<QColor> evenRowBackgroundColor;
        std::optional<QColor> evenRowTextColor;
        bool showUserWrong = false;
        bool showMineWrong = false;
        std::optional<qreal> runSpacing;
        std::optional<qreal> wordHeightPadding;
    };

    // The erhua words joined in article mode, in the order they are tried.
    static const QStringList& erhuaWords();
    // Whether a term keeps its place but is not drawn.
    static bool isSkip(const DyeWordPin& pin);

    explicit ArticleWidget(Options options, QWidget* parent = nullptr);
    ~ArticleWidget() override;

    // The terms in display order (copies of the caller's marks), markers included.
    const DyeWordPinList& wordList() const { return wordList_; }
    int sentenceStart() const { return sentenceStart_; }
    int sentenceEnd() const { return sentenceEnd_; }
    int placeholderCount() const { return placeholderCount_; }
    // The drawn terms in order: the indent first in article mode, placeholders last in word mode.
    const QList<LetterWidget*>& terms() const { return terms_; }
    // By sentence index, the first term of each sentence, which the reading pages scroll to.
    const QList<QPointer<LetterWidget>>& termKeys() const { return termKeys_; }
    qsizetype sentenceKeyCount() const override { return termKeys_.size(); }
    QWidget* sentenceKey(qsizetype sentenceIndex) const override {
        return termKeys_.value(sentenceIndex);
    }

private:
    void build();
    void initWordList();
    void findSentence();
    LetterWidget::Options commonTermOptions() const;
    LetterWidget::Options termOptions(int position, bool wordMode) const;
    QWidget* buildArticle();
    QWidget* buildGrid();

    Options options_;
    std::shared_ptr<const DyeWordPinList> dialogPins_;
    std::vector<LineContentEntity> lines_;
    DyeWordPinList wordList_;
    // Where each display copy's original stands in the caller's `wordPins`.
    std::vector<int> wordPinIndexes_;
    // The reading position the highlight was found for.
    int64_t drawnParagraphIndex_ = -1;
    int64_t drawnSentenceIndex_ = -1;
    int sentenceStart_ = -1;
    int sentenceEnd_ = -1;
    int placeholderCount_ = 0;
    QList<LetterWidget*> terms_;
    QList<QPointer<LetterWidget>> termKeys_;
    QWidget* content_ = nullptr;
    ArticleReadingStore& reading_;
    int64_t readingListener_ = 0;
};
