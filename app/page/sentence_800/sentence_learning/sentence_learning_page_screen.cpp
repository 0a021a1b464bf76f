/*
 * Builds the learning screen once and redraws its changing parts from the page's state. buildUI
 * creates the fixed frame with empty slot layouts and ends with _refresh, which fills them;
 * handlers change round_, _currentIndex or the flags first and call _refresh afterwards. The
 * chips, arrows and hints are made anew on each refresh and swapped in by replaceInSlot, while the
 * sentence display, the action buttons and the submit button stay and are handed new values. Taps
 * start coroutines through startFlow.
 */
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/sentence_learning/sentence_pinyin_preference.h"
#include "page/sentence_800/sentence_learning/widgets/practice_header.h"
#include "page/sentence_800/sentence_learning/widgets/submit_button.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "page/sentence_800/widgets/sentence_display.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using sentence800::SentenceItem;
using sentence800::SentencePracticeSentenceResult;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// The learning screen: the top bar, the sentence panel with its marks and arrows, and the
// colours of the scored characters.

namespace {

// Colours are written as alpha, red, green, blue. They go through QColor::fromRgba, which keeps
// the alpha, so the leading FF is needed for an opaque colour.
constexpr QRgb kLearningRed = 0xFFFF5259;
constexpr QRgb kLearningOrange = 0xFFFFA501;
constexpr QRgb kLearningPanelLine = 0xFFE1E4E6;
constexpr QRgb kLearningTagFill = 0xFFE9F9FB;
constexpr QRgb kLearningChipFill = 0xFFF6F9FB;
// Design lengths. Most are scaled with setWidth or setWidthPx where they are used; the card radius
// and the bubble width are handed to their widgets as they stand.
constexpr qreal kLearningCardRadius = 8;
constexpr qreal kLearningCardPadding = 20;
constexpr qreal kLearningPanelPadding = 16;
constexpr qreal kLearningChipRadius = 14;
constexpr qreal kLearningChipIcon = 16;
constexpr qreal kLearningNavSide = 40;
constexpr qreal kLearningGap = 12;
constexpr qreal kLearningBubbleWidth = 260;

const char kLearningLastOn[] = "assets/image/sentence/800sentence_ic_last_n.png";
const char kLearningLastOff[] = "assets/image/sentence/800sentence_ic_last_d.png";
const char kLearningNextOn[] = "assets/image/sentence/800sentence_ic_next_n.png";
const char kLearningNextOff[] = "assets/image/sentence/800sentence_ic_next_d.png";

// An icon with a short text on a light rounded chip.
QWidget* learningChip(const QString& icon, const QString& text, QColor textColor) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kLearningChipFill);
    look.borderRadius = BorderRadius::circular(setWidth(kLearningChipRadius));
    auto* chip = new DecoratedBox(look);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(setWidthPx(10), setWidthPx(4), setWidthPx(10), setWidthPx(4));
    row->setSpacing(setWidthPx(4));
    row->addWidget(new ImageItem(icon, setWidth(kLearningChipIcon), setWidth(kLearningChipIcon)), 0,
                   Qt::AlignVCenter);
    row->addWidget(new CustomText(text, font_config::normal13(), textColor), 0, Qt::AlignVCenter);
    // Keeps the chip at the size its icon and text ask for, so the surrounding layout can't
    // stretch it.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// Replaces what `slot` holds by `widget`; the old one goes once its event (a tap) is done.
void replaceInSlot(QHBoxLayout* slot, QWidget* widget) {
    // takeAt returns null once the slot is empty, which ends the loop; a slot that holds nothing
    // yet is fine too.
    while (QLayoutItem* item = slot->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Hidden at once, because the old widget remains a child of the same parent until the
            // event loop deletes it and would otherwise still be drawn.
            old->hide();
            old->deleteLater();
        }
        // takeAt hands the layout item to the caller. Deleting it frees the item only, not the
        // widget it pointed to.
        delete item;
    }
    slot->addWidget(widget);
}

QColor learningTextColor() {
    return QColor::fromRgba(KXTheme::kBaseTextColor);
}

}  // namespace

// Returns a root without a parent. The slots get their widgets only in the _refresh at the end, so
// every member that _refresh uses has to be set before that call.
QWidget* SentenceLearningPage::buildUI() {
    auto* root = new QWidget;
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kLearningGap));
    header_ = new PracticeHeader([this] { startFlow(_handleBackPressed()); });
    column->addWidget(header_);

    auto* card = sentenceCardBox(kLearningCardRadius);
    auto* cardColumn = new QVBoxLayout(card);
    const int cardPadding = setWidthPx(kLearningCardPadding);
    cardColumn->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    cardColumn->setSpacing(setWidthPx(kLearningGap));

    // The top bar: progress and favourite at the left, the title centred, pinyin at the right.
    auto* topBar = new QGridLayout;
    topBar->setContentsMargins(0, 0, 0, 0);
    auto* left = new QHBoxLayout;
    left->setSpacing(setWidthPx(kLearningGap));
    // Starts empty; _refresh replaces the text and keeps the font and colour given here.
    progress_ = new CustomText(QString(), font_config::normal14(), learningTextColor());
    left->addWidget(progress_, 0, Qt::AlignVCenter);
    favoriteSlot_ = new QHBoxLayout;
    left->addLayout(favoriteSlot_);
    left->addStretch();
    topBar->addLayout(left, 0, 0);
    topBar->addWidget(new CustomText(title_, font_config::medium16(), learningTextColor()), 0, 1,
                      Qt::AlignCenter);
    auto* right = new QHBoxLayout;
    right->addStretch();
    pinyinSlot_ = new QHBoxLayout;
    right->addLayout(pinyinSlot_);
    topBar->addLayout(right, 0, 2);
    // The two outer columns share the spare width equally and the middle one takes none, which
    // keeps the title centred while the chips at the sides change their width.
    topBar->setColumnStretch(0, 1);
    topBar->setColumnStretch(2, 1);
    cardColumn->addLayout(topBar);

    auto* panel = sentenceCardBox(kLearningCardRadius, kLearningPanelLine);
    auto* panelColumn = new QVBoxLayout(panel);
    const int panelPadding = setWidthPx(kLearningPanelPadding);
    panelColumn->setContentsMargins(panelPadding, panelPadding, panelPadding, panelPadding);
    panelColumn->setSpacing(setWidthPx(kLearningGap));
    panelTopSlot_ = new QHBoxLayout;
    panelColumn->addLayout(panelTopSlot_);

    auto* sentenceRow = new QHBoxLayout;
    previousSlot_ = new QHBoxLayout;
    nextSlot_ = new QHBoxLayout;
    // _refresh tests only display_ before it uses the action buttons as well, so it must not run
    // between this line and their creation below.
    display_ = new SentenceDisplay(QString(), QString(), _showPinyin, false);
    sentenceRow->addLayout(previousSlot_);
    sentenceRow->addWidget(display_, 1);
    sentenceRow->addLayout(nextSlot_);
    panelColumn->addLayout(sentenceRow);
    panelColumn->addStretch(1);

    PracticeActionButtons::Callbacks callbacks;
    // This callback and the next one read the buttons' current state, so it doesn't matter which
    // of them arrives last.
    callbacks.onRecordingStateChanged = [this] { _setRecordingFromButtons(); };
    callbacks.onEvaluationFinished = [this] { _setRecordingFromButtons(); };
    callbacks.onRecordingStarted = [] {};
    // The task is returned rather than started here, which leaves it to the buttons to await it.
    callbacks.onEvaluationCompleted = [this](SentencePracticeEvaluation evaluation, int index) {
        return _handleEvaluationCompleted(std::move(evaluation), index);
    };
    actionButtons_ =
        new PracticeActionButtons(_actionSentence(), std::move(callbacks), services_.buttons);
    panelColumn->addWidget(actionButtons_, 0, Qt::AlignHCenter);
    // Only the daily practice has a submit button, which is why _refresh tests the pointer before
    // using it.
    if (isDaily()) {
        submitButton_ = new _SubmitButton(false, false, [this] {
            // Decided at the moment of the press, so sentences finished after the screen was built
            // are counted.
            startFlow(_allSentencesTested() ? _handleSubmitPressed()
                                            : _handleBlockedSubmitPressed());
        });
        panelColumn->addWidget(submitButton_, 0, Qt::AlignHCenter);
    }
    cardColumn->addWidget(panel, 1);
    column->addWidget(card, 1);
    _refresh();
    return root;
}

// Describes the shown sentence for the action buttons, with the score and audio of an earlier
// result if there is one. The index goes along so that a finished evaluation can be assigned to
// its sentence.
PracticeActionButtons::Sentence SentenceLearningPage::_actionSentence() const {
    PracticeActionButtons::Sentence shown;
    shown.sentenceIndex = _currentIndex;
    // _currentSentence needs at least one sentence, so an empty round gives the index alone.
    if (round_.sentences.empty()) {
        return shown;
    }
    shown.sentence = _currentSentence();
    if (const SentencePracticeSentenceResult* initial = _currentInitialDisplayResult()) {
        shown.initialScore = initial->score;
        // A merged recording is preferred; if it is missing or empty, the result's own audio is
        // used.
        const QString merged = initial->mergedAudioUrl.value_or(QString());
        shown.initialAudioUrl = !merged.isEmpty() ? merged : initial->audioPath;
        // Only a real range is passed on: 1200 to 3400 is, while 0 to 0 leaves the fields at their
        // defaults.
        if (initial->audioStartMs < initial->audioEndMs) {
            shown.initialAudioStartMs = initial->audioStartMs;
            shown.initialAudioEndMs = initial->audioEndMs;
        }
    }
    return shown;
}

// Redraws everything that depends on the page's state, so callers must change that state first.
// Does nothing before buildUI has made the display or while the round is empty; the rebuild
// methods rely on this, as they read the current sentence without a test of their own.
void SentenceLearningPage::_refresh() {
    if (!display_ || round_.sentences.empty()) {
        return;
    }
    const SentenceItem& sentence = _currentSentence();
    // The span is copied and only its text replaced, which keeps its style.
    TextSpan span = progress_->span();
    span.text = progressText();
    progress_->setSpan(std::move(span));
    rebuildTopBar();
    rebuildPanelTop();
    rebuildNavigation();
    SentenceDisplayOptions look;
    look.characterColors = shownCharColors();
    display_->setSentence(sentence.pinyin(), sentence.sentence, _showPinyin, false, look);
    actionButtons_->setSentence(_actionSentence());
    if (submitButton_) {
        submitButton_->setState(_isSubmitting, _allSentencesTested());
    }
}

// Icon and text are given to a chip when it is made, so a changed state needs a new chip. The
// favourite_ and pinyin members point to the latest ones.
void SentenceLearningPage::rebuildTopBar() {
    const bool collected = _currentSentence().favorited;
    favoriteChip_ = onCustomClick(
        learningChip(collected ? QStringLiteral("assets/image/sentence/zcjy_ic_collect_s.png")
                               : QStringLiteral("assets/image/sentence/zcjy_ic_collect_n.png"),
                     favoriteText(), learningTextColor()),
        [this] { startFlow(_handleCollectedTap()); },
        CustomClickOptions{setWidth(kLearningChipRadius)});
    replaceInSlot(favoriteSlot_, favoriteChip_);
    pinyinSwitch_ = onCustomClick(
        learningChip(_showPinyin
                         ? QStringLiteral("assets/image/sentence/hearvideo_ic_pinyin_n.png")
                         : QStringLiteral("assets/image/sentence/hearvideo_ic_pinyin_p.png"),
                     QStringLiteral("拼音"), learningTextColor()),
        [this] { startFlow(_handlePinyinTap()); },
        CustomClickOptions{setWidth(kLearningChipRadius)});
    replaceInSlot(pinyinSlot_, pinyinSwitch_);
}

// Builds the row above the sentence: the category tag at the left and the mastered chip at the
// right. The whole row is replaced at once, so the old chip and its tooltip go with it.
void SentenceLearningPage::rebuildPanelTop() {
    const SentenceItem& sentence = _currentSentence();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    BoxDecoration tagLook;
    tagLook.color = QColor::fromRgba(kLearningTagFill);
    tagLook.borderRadius = BorderRadius::circular(setWidth(4));
    auto* tag = new DecoratedBox(tagLook);
    auto* tagRow = new QHBoxLayout(tag);
    tagRow->setContentsMargins(setWidthPx(8), setWidthPx(3), setWidthPx(8), setWidthPx(3));
    tagRow->addWidget(new CustomText(sentence.subCatName, font_config::normal12(),
                                     QColor::fromRgba(KXTheme::kAccentColor)));
    tag->setVisible(!sentence.subCatName.isEmpty());
    layout->addWidget(tag, 0, Qt::AlignVCenter);
    layout->addStretch();
    const bool mastered = sentence.mastered;
    // The chip offers the next action: red to set the mark, in the normal text colour to take it
    // back. The tooltip wraps the chip, so the wrapper is what goes into the row.
    masteredChip_ = onCustomClick(
        learningChip(mastered ? QStringLiteral("assets/image/sentence/zcjy_ic_removeno.png")
                              : QStringLiteral("assets/image/sentence/zcjy_ic_redremove.png"),
                     masteredText(),
                     mastered ? learningTextColor() : QColor::fromRgba(kLearningRed)),
        [this] { startFlow(_handleMasteredTap()); },
        CustomClickOptions{setWidth(kLearningChipRadius)});
    SentenceBubbleTooltipOptions hover;
    hover.maxWidth = kLearningBubbleWidth;
    layout->addWidget(
        new SentenceBubbleTooltip(
            masteredChip_,
            mastered ? QStringLiteral(
                           "点击“取消已掌握”，表示您未熟练掌握本句，系统将继续为您推荐该句练习。")
                     : QStringLiteral("点击“已掌握”，表示您已熟练掌握本句，系统将不再为您推荐该句练"
                                      "习，请谨慎操作。"),
            hover),
        0, Qt::AlignVCenter);
    replaceInSlot(panelTopSlot_, row);
}

// Makes both arrows anew. An arrow that can't be used is a plain image without a click handler, so
// a tap on it starts nothing.
void SentenceLearningPage::rebuildNavigation() {
    const qreal side = setWidth(kLearningNavSide);
    const auto button = [side](bool enabled, const char* on, const char* off) {
        return new ImageItem(QString::fromLatin1(enabled ? on : off), side, side);
    };
    const bool canPrevious = _canGoToPrevious();
    QWidget* previous = button(canPrevious, kLearningLastOn, kLearningLastOff);
    previousTap_ =
        canPrevious ? onCustomClick(previous, [this] { startFlow(_goToPrevious()); }) : nullptr;
    // With a click handler the wrapper goes into the slot, since it holds the image; otherwise the
    // image goes in by itself.
    replaceInSlot(previousSlot_, previousTap_ ? previousTap_.data() : previous);

    const bool canNext = _canGoToNext();
    QWidget* next = button(canNext, kLearningNextOn, kLearningNextOff);
    nextTap_ = canNext ? onCustomClick(next, [this] { startFlow(_goToNext()); }) : nullptr;
    QWidget* nextShown = nextTap_ ? nextTap_.data() : next;
    // The size is cast before 1 is subtracted, as an unsigned 0 - 1 would wrap to a huge number.
    // With 10 sentences, index 9 is the last.
    const bool lastShown = _currentIndex >= static_cast<int>(round_.sentences.size()) - 1;
    // The hint appears only in the daily practice, on a sentence not yet completed that has
    // another one after it. In other cases it is reset to empty, so no old hint is left for
    // nextBubbleText.
    nextBubble_ =
        isDaily() && !lastShown && !_isSentenceCompleted(_currentSentence().sentenceNumber)
            ? QStringLiteral("朗读完当前句子后，可切换至下一句继续学习。")
            : QString();
    if (!nextBubble_.isEmpty()) {
        SentenceBubbleTooltipOptions hover;
        hover.maxWidth = kLearningBubbleWidth;
        // Wraps whatever was chosen above, image or click wrapper, so the hint also works on an
        // arrow that is switched off.
        nextShown = new SentenceBubbleTooltip(nextShown, nextBubble_, hover);
    }
    replaceInSlot(nextSlot_, nextShown);
}

// The index counts from 0 and the display from 1: index 0 of 10 sentences reads "练习进度：1/10".
QString SentenceLearningPage::progressText() const {
    return QStringLiteral("练习进度：") + QString::number(_currentIndex + 1) + QStringLiteral("/") +
           QString::number(round_.sentences.size());
}

// Names the present state. The test for an empty round comes first because _currentSentence needs
// a sentence.
QString SentenceLearningPage::favoriteText() const {
    return !round_.sentences.empty() && _currentSentence().favorited ? QStringLiteral("已收藏")
                                                                     : QStringLiteral("收藏");
}

// Unlike the favourite text, a marked sentence shows the action that takes the mark back.
QString SentenceLearningPage::masteredText() const {
    return !round_.sentences.empty() && _currentSentence().mastered ? QStringLiteral("取消已掌握")
                                                                    : QStringLiteral("已掌握");
}

// Gives the hint as of the last rebuildNavigation; it isn't worked out again here.
QString SentenceLearningPage::nextBubbleText() const {
    return nextBubble_;
}

QList<QColor> SentenceLearningPage::shownCharColors() const {
    if (round_.sentences.empty()) {
        return {};
    }
    const QString& number = _currentSentence().sentenceNumber;
    // Looked up with constFind so that an entry made by an evaluation wins even if its list is
    // empty. Only a sentence without an entry gets the initial colours, or an empty list if it has
    // none of those either.
    if (const auto own = _charColors.constFind(number); own != _charColors.constEnd()) {
        return *own;
    }
    return _initialCharColors.value(number);
}

// Only "1" and "2" have a colour of their own; any other dye, an empty one included, gets the
// normal text colour.
QColor SentenceLearningPage::_charColorOfDye(const QString& dye) {
    if (dye == QStringLiteral("2")) {
        return QColor::fromRgba(kLearningRed);
    }
    if (dye == QStringLiteral("1")) {
        return QColor::fromRgba(kLearningOrange);
    }
    return learningTextColor();
}

QCoro::Task<> SentenceLearningPage::_handlePinyinTap() {
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return;
    }
    // Flipped only after the guard, so the change applies to the value held at that moment. The
    // new value is shown first and then saved.
    _showPinyin = !_showPinyin;
    _refresh();
    SentencePinyinPreference::save(_showPinyin);
}
