#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "manager/study_time_manager.h"
#include "network/sentence_800/sentence_api.h"
#include "new/route/navigator.h"
#include "new/route/vodu_vodez.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page_exit_coordinator.h"
#include "page/sentence_800/sentence_learning/sentence_pinyin_preference.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "page/sentence_800/sentence_learning/widgets/practice_header.h"
#include "page/sentence_800/sentence_learning/widgets/submit_button.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "page/sentence_800/widgets/sentence_display.h"
#include "theme/kx_theme.h"
#include "utils/clock.h"
#include "utils/console_print.h"
#include "utils/dart_number.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

using sentence800::SentenceApi;
using sentence800::SentenceItem;
using sentence800::SentencePracticeCharResult;
using sentence800::SentencePracticeSentenceResult;
using sentence800::SentencePracticeType;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr int kLearningToastSeconds = 2;
constexpr QRgb kLearningRed = 0xFFFF5259;
constexpr QRgb kLearningOrange = 0xFFFFA501;
constexpr QRgb kLearningPanelLine = 0xFFE1E4E6;
constexpr QRgb kLearningTagFill = 0xFFE9F9FB;
constexpr QRgb kLearningChipFill = 0xFFF6F9FB;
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

void learningLine(const QString& line) {
    printToConsole(QStringLiteral("[sentence800]") + line);
}

bool hasChineseUnit(const QString& text) {
    return std::any_of(text.begin(), text.end(), sentence800::isSentenceChineseUnit);
}

QString fixed2(double value) {
    return dart::toStringAsFixed(value, 2);
}

std::optional<int64_t> roundedScore(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return dart::roundHalfAwayFromZero(value);
}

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
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// Replaces what `slot` holds by `widget`; the old one goes once its event (a tap) is done.
void replaceInSlot(QHBoxLayout* slot, QWidget* widget) {
    while (QLayoutItem* item = slot->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    slot->addWidget(widget);
}

QColor learningTextColor() {
    return QColor::fromRgba(KXTheme::kBaseTextColor);
}

}  // namespace

SentenceLearningPage::SentenceLearningPage(SentenceLearningArgs args, QWidget* parent)
    : SentenceLearningPage(std::move(args), Services{}, parent) {}

SentenceLearningPage::SentenceLearningPage(SentenceLearningArgs args, Services services,
                                           QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      title_(std::move(args.title)),
      initialResults_(std::move(args.initialResults)),
      services_(std::move(services)),
      clock_(services_.clock ? services_.clock : &Clock::system()) {
    if (!services_.submission.clock) {
        services_.submission.clock = clock_;
    }
    round_.sentences = std::move(args.sentences);
    round_.practiceType = args.practiceType;
    round_.roundId = std::move(args.roundId);
    const int count = static_cast<int>(round_.sentences.size());
    _currentIndex = count == 0 ? 0 : std::clamp(args.initialIndex, 0, count - 1);
    _start();
}

SentenceLearningPage::~SentenceLearningPage() {
    _dispose();
}

void SentenceLearningPage::_start() {
    // The registration goes with this page (_dispose), so the handler never outlives it.
    SentenceLearningPageExitCoordinator::_register(
        _exitToken.get(), [this] { return _handleExternalLeaveRequested(); });
    round_.sessionStartTime = nowMs();
    QString userId;
    try {
        userId = SentenceApi::_userId();
    } catch (const std::exception&) {
        // Every request of the round fails alike and tells the learner.
    }
    round_.practiceId = QStringLiteral("sentence_") + userId + QStringLiteral("_") +
                        QString::number(round_.sessionStartTime);
    const QMap<QString, bool>& masteredStates = SentenceApi::masteredSentenceStates();
    for (SentenceItem& sentence : round_.sentences) {
        const auto state = masteredStates.constFind(sentence.sentenceNumber);
        if (state != masteredStates.constEnd()) {
            sentence.mastered = *state;
        }
    }
    for (const SentencePracticeSentenceResult& result : initialResults_) {
        _initialDisplayResultMap.insert(result.sentenceNumber, result);
        if (!result.chars.empty()) {
            QList<QColor> colors;
            for (const SentencePracticeCharResult& character : result.chars) {
                colors.append(_charColorOfDye(character.dye));
            }
            _initialCharColors.insert(result.sentenceNumber, colors);
        }
    }
    if (const std::optional<bool> shown = SentencePinyinPreference::restore()) {
        _showPinyin = *shown;
    }
    // The desktop keeps no study time; the manager only notes the start.
    StudyTimeManager::instance().start();
    learningLine(QStringLiteral(" learning page started, studyTimeType=") +
                 QString::number(_studyTimeType()));
}

void SentenceLearningPage::_dispose() {
    SentenceLearningPageExitCoordinator::_clear(_exitToken.get());
    StudyTimeManager::instance().clear();
}

int64_t SentenceLearningPage::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_->now().time_since_epoch())
        .count();
}

bool SentenceLearningPage::isDaily() const {
    return round_.practiceType == SentencePracticeType::daily;
}

int SentenceLearningPage::_studyTimeType() const {
    switch (round_.practiceType) {
        case SentencePracticeType::daily:
            return 20;
        case SentencePracticeType::all:
            return 22;
        case SentencePracticeType::favorite:
            return 24;
    }
    return 20;
}

const SentencePracticeSentenceResult* SentenceLearningPage::_currentInitialDisplayResult() const {
    if (round_.sentences.empty()) {
        return nullptr;
    }
    const auto found = _initialDisplayResultMap.constFind(_currentSentence().sentenceNumber);
    return found == _initialDisplayResultMap.constEnd() ? nullptr : &*found;
}

bool SentenceLearningPage::_isSentenceCompleted(const QString& sentenceNumber) const {
    const auto result = round_.results.constFind(sentenceNumber);
    if (result != round_.results.constEnd() && result->readTimes > 0) {
        return true;
    }
    if (isDaily()) {
        for (const SentenceItem& sentence : round_.sentences) {
            if (sentence.sentenceNumber == sentenceNumber && sentence.mastered) {
                return true;
            }
        }
    }
    return round_.manualMasteredNumbers.contains(sentenceNumber);
}

bool SentenceLearningPage::_allSentencesTested() const {
    return !round_.sentences.empty() &&
           std::all_of(round_.sentences.begin(), round_.sentences.end(),
                       [this](const SentenceItem& sentence) {
                           return _isSentenceCompleted(sentence.sentenceNumber);
                       });
}

bool SentenceLearningPage::_canGoToPrevious() const {
    return _currentIndex > 0;
}

bool SentenceLearningPage::_canGoToNext() const {
    if (_currentIndex >= static_cast<int>(round_.sentences.size()) - 1) {
        return false;
    }
    return !isDaily() || _isSentenceCompleted(_currentSentence().sentenceNumber);
}

bool SentenceLearningPage::_shouldSkipDailyAutoSubmitOnLeave() const {
    return isDaily() && _allSentencesTested() && !_hasPageChanges;
}

QList<QColor> SentenceLearningPage::shownCharColors() const {
    if (round_.sentences.empty()) {
        return {};
    }
    const QString& number = _currentSentence().sentenceNumber;
    if (const auto own = _charColors.constFind(number); own != _charColors.constEnd()) {
        return *own;
    }
    return _initialCharColors.value(number);
}

QColor SentenceLearningPage::_charColorOfDye(const QString& dye) {
    if (dye == QStringLiteral("2")) {
        return QColor::fromRgba(kLearningRed);
    }
    if (dye == QStringLiteral("1")) {
        return QColor::fromRgba(kLearningOrange);
    }
    return learningTextColor();
}

void SentenceLearningPage::toast(const QString& message) const {
    toastUtils().show(message, kLearningToastSeconds);
}

void SentenceLearningPage::startFlow(QCoro::Task<> flow) {
    appContext().tasks().start(std::move(flow));
}

// ---- the screen ----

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
    display_ = new SentenceDisplay(QString(), QString(), _showPinyin, false);
    sentenceRow->addLayout(previousSlot_);
    sentenceRow->addWidget(display_, 1);
    sentenceRow->addLayout(nextSlot_);
    panelColumn->addLayout(sentenceRow);
    panelColumn->addStretch(1);

    PracticeActionButtons::Callbacks callbacks;
    callbacks.onRecordingStateChanged = [this] { _setRecordingFromButtons(); };
    callbacks.onEvaluationFinished = [this] { _setRecordingFromButtons(); };
    callbacks.onRecordingStarted = [] {};
    callbacks.onEvaluationCompleted = [this](SentencePracticeEvaluation evaluation, int index) {
        return _handleEvaluationCompleted(std::move(evaluation), index);
    };
    actionButtons_ =
        new PracticeActionButtons(_actionSentence(), std::move(callbacks), services_.buttons);
    panelColumn->addWidget(actionButtons_, 0, Qt::AlignHCenter);
    if (isDaily()) {
        submitButton_ = new _SubmitButton(false, false, [this] {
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

PracticeActionButtons::Sentence SentenceLearningPage::_actionSentence() const {
    PracticeActionButtons::Sentence shown;
    shown.sentenceIndex = _currentIndex;
    if (round_.sentences.empty()) {
        return shown;
    }
    shown.sentence = _currentSentence();
    if (const SentencePracticeSentenceResult* initial = _currentInitialDisplayResult()) {
        shown.initialScore = initial->score;
        const QString merged = initial->mergedAudioUrl.value_or(QString());
        shown.initialAudioUrl = !merged.isEmpty() ? merged : initial->audioPath;
        if (initial->audioStartMs < initial->audioEndMs) {
            shown.initialAudioStartMs = initial->audioStartMs;
            shown.initialAudioEndMs = initial->audioEndMs;
        }
    }
    return shown;
}

void SentenceLearningPage::_refresh() {
    if (!display_ || round_.sentences.empty()) {
        return;
    }
    const SentenceItem& sentence = _currentSentence();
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

void SentenceLearningPage::rebuildNavigation() {
    const qreal side = setWidth(kLearningNavSide);
    const auto button = [side](bool enabled, const char* on, const char* off) {
        return new ImageItem(QString::fromLatin1(enabled ? on : off), side, side);
    };
    const bool canPrevious = _canGoToPrevious();
    QWidget* previous = button(canPrevious, kLearningLastOn, kLearningLastOff);
    previousTap_ =
        canPrevious ? onCustomClick(previous, [this] { startFlow(_goToPrevious()); }) : nullptr;
    replaceInSlot(previousSlot_, previousTap_ ? previousTap_.data() : previous);

    const bool canNext = _canGoToNext();
    QWidget* next = button(canNext, kLearningNextOn, kLearningNextOff);
    nextTap_ = canNext ? onCustomClick(next, [this] { startFlow(_goToNext()); }) : nullptr;
    QWidget* nextShown = nextTap_ ? nextTap_.data() : next;
    const bool lastShown = _currentIndex >= static_cast<int>(round_.sentences.size()) - 1;
    nextBubble_ =
        isDaily() && !lastShown && !_isSentenceCompleted(_currentSentence().sentenceNumber)
            ? QStringLiteral("朗读完当前句子后，可切换至下一句继续学习。")
            : QString();
    if (!nextBubble_.isEmpty()) {
        SentenceBubbleTooltipOptions hover;
        hover.maxWidth = kLearningBubbleWidth;
        nextShown = new SentenceBubbleTooltip(nextShown, nextBubble_, hover);
    }
    replaceInSlot(nextSlot_, nextShown);
}

QString SentenceLearningPage::progressText() const {
    return QStringLiteral("练习进度：") + QString::number(_currentIndex + 1) + QStringLiteral("/") +
           QString::number(round_.sentences.size());
}

QString SentenceLearningPage::favoriteText() const {
    return !round_.sentences.empty() && _currentSentence().favorited ? QStringLiteral("已收藏")
                                                                     : QStringLiteral("收藏");
}

QString SentenceLearningPage::masteredText() const {
    return !round_.sentences.empty() && _currentSentence().mastered ? QStringLiteral("取消已掌握")
                                                                    : QStringLiteral("已掌握");
}

QString SentenceLearningPage::nextBubbleText() const {
    return nextBubble_;
}

// ---- recording and evaluation ----

void SentenceLearningPage::_setRecordingFromButtons() {
    _isRecording = actionButtons_ && actionButtons_->isRecording();
}

QCoro::Task<> SentenceLearningPage::_recordingGuard() {
    if (_isRecording && actionButtons_) {
        QPointer<PracticeActionButtons> buttons(actionButtons_);
        co_await buttons->discardCurrentEvaluation();
    }
}

std::vector<SentencePracticeCharResult> SentenceLearningPage::_buildCharResults(
    const SentenceItem& sentence, const SentencePracticeEvaluation& evaluation) {
    QStringList hanzi;
    for (const QChar unit : sentence.sentence) {
        if (sentence800::isSentenceChineseUnit(unit)) {
            hanzi.append(QString(unit));
        }
    }
    const QStringList tokens = sentence.displayPinyinTokens();
    qsizetype k = 0;
    std::vector<SentencePracticeCharResult> results;
    results.reserve(evaluation.testChars.size());
    for (const TestChar& test : evaluation.testChars) {
        const QString reference = test.cn.value_or(QString());
        const bool chinese = hasChineseUnit(reference);
        SentencePracticeCharResult result;
        result.pinyin = chinese && k < tokens.size() ? tokens[k] : test.py.value_or(QString());
        result.word = chinese && k < hanzi.size() ? hanzi[k] : reference;
        if (chinese) {
            ++k;
        }
        result.score = test.score.value_or(0);
        result.startMs = test.start.value_or(0);
        result.endMs = test.end.value_or(0);
        result.type = test.getType();
        result.dye = sentence800::sentenceScoreDye(result.score);
        result.consonantScore = test.consonantScore.value_or(0);
        result.rhymeScore = test.rhymeScore.value_or(0);
        result.toneScore = test.toneScore.value_or(0);
        result.pinDye = sentence800::sentenceScoreDye(result.consonantScore) +
                        sentence800::sentenceScoreDye(result.rhymeScore) +
                        sentence800::sentenceScoreDye(result.toneScore);
        results.push_back(std::move(result));
    }
    return results;
}

QCoro::Task<> SentenceLearningPage::_handleEvaluationCompleted(
    SentencePracticeEvaluation evaluation, int sentenceIndex) {
    // The recording's own sentence, whichever one is shown now.
    if (sentenceIndex < 0 || sentenceIndex >= static_cast<int>(round_.sentences.size())) {
        co_return;
    }
    SentenceItem& sentence = round_.sentences[static_cast<size_t>(sentenceIndex)];
    const QString number = sentence.sentenceNumber;
    const QString finishTime = QString::number(nowMs());
    const int64_t previous = round_.readTimes.value(number, 0);
    const double previousAverage = round_.averageScores.value(number, 0);
    const int64_t times = previous + 1;
    const double average = (previousAverage * static_cast<double>(previous) + evaluation.score) /
                           static_cast<double>(times);
    std::vector<SentencePracticeCharResult> chars = _buildCharResults(sentence, evaluation);
    writeEvaluationLines(sentence, evaluation, average, times, chars);

    SentencePracticeSentenceResult result;
    result.sentenceNumber = number;
    result.sentence = sentence.sentence;
    result.pinyin = sentence.pinyin();
    result.score = evaluation.score;
    result.averageScore = average;
    result.totalChars = evaluation.totalChars;
    result.totalIncorrect = evaluation.totalIncorrect;
    result.favorited = sentence.favorited;
    result.mastered = round_.manualMasteredNumbers.contains(number);
    result.audioPath = evaluation.audioUrl;
    result.rawResult = evaluation.rawResult;
    result.finishTime = finishTime;
    result.readTimes = times;
    result.mergedAudioUrl = QString();
    QList<QColor> colors;
    for (const SentencePracticeCharResult& character : chars) {
        colors.append(_charColorOfDye(character.dye));
    }
    result.chars = std::move(chars);

    _hasPageChanges = true;
    round_.readTimes.insert(number, times);
    round_.averageScores.insert(number, average);
    sentence.avgScore = roundedScore(average);
    sentence.score = roundedScore(evaluation.score);
    round_.results.insert(number, std::move(result));
    _charColors.insert(number, colors);
    _refresh();
    learningLine(QStringLiteral(" charColors count=") + QString::number(colors.size()) +
                 QStringLiteral(", sentenceNumber=") + number);
}

void SentenceLearningPage::writeEvaluationLines(
    const SentenceItem& sentence, const SentencePracticeEvaluation& evaluation, double average,
    int64_t times, const std::vector<SentencePracticeCharResult>& chars) {
    learningLine(QStringLiteral(" _handleEvaluationCompleted: score=") +
                 dart::doubleToString(evaluation.score) + QStringLiteral(", testChars=") +
                 QString::number(evaluation.testChars.size()) + QStringLiteral(", sentence=") +
                 sentence.sentence);
    learningLine(QStringLiteral("[char-score] sentenceNumber=") + sentence.sentenceNumber +
                 QStringLiteral(" sentence=\"") + sentence.sentence +
                 QStringLiteral("\" sentenceScore=") + fixed2(evaluation.score) +
                 QStringLiteral(" averageScore=") + fixed2(average) +
                 QStringLiteral(" readTimes=") + QString::number(times) +
                 QStringLiteral(" charCount=") + QString::number(chars.size()));
    std::vector<const TestChar*> chineseTests;
    for (const TestChar& test : evaluation.testChars) {
        if (hasChineseUnit(test.cn.value_or(QString()))) {
            chineseTests.push_back(&test);
        }
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        const SentencePracticeCharResult& c = chars[i];
        const TestChar* test = i < chineseTests.size() ? chineseTests[i] : nullptr;
        const QString consonant = test ? test->consonant.value_or(QString()) : QString();
        const QString rhyme = test ? test->rhyme.value_or(QString()) : QString();
        const QString tone = test && test->tone ? QString::number(*test->tone) : QString();
        learningLine(QStringLiteral("[char-score][") + QString::number(i) +
                     QStringLiteral("] word=") + c.word + QStringLiteral(" pinyin=") + c.pinyin +
                     QStringLiteral(" consonant=") + consonant + QStringLiteral(" rhyme=") + rhyme +
                     QStringLiteral(" tone=") + tone + QStringLiteral(" consonantScore=") +
                     fixed2(c.consonantScore) + QStringLiteral(" rhymeScore=") +
                     fixed2(c.rhymeScore) + QStringLiteral(" toneScore=") + fixed2(c.toneScore) +
                     QStringLiteral(" charScore=") + fixed2(c.score) + QStringLiteral(" dye=") +
                     c.dye + QStringLiteral(" pinDye=") + c.pinDye);
    }
}

// ---- moving between sentences ----

QCoro::Task<bool> SentenceLearningPage::_showSwitchSentenceConfirmDialog(QString target) {
    const std::optional<bool> answer = co_await SentenceConfirmDialog::show(
        this, target, QStringLiteral("确定要切换到") + target + QStringLiteral("吗"),
        QStringLiteral("当前句子正在测评"), QStringLiteral("取消"));
    co_return answer == true;
}

QCoro::Task<> SentenceLearningPage::_goToNext() {
    const QPointer<SentenceLearningPage> self(this);
    if (_isRecording) {
        co_await _recordingGuard();
        if (!self) {
            co_return;
        }
        const bool confirmed = co_await _showSwitchSentenceConfirmDialog(QStringLiteral("下一句"));
        if (!self || !confirmed || (isDaily() && !_canGoToNext())) {
            co_return;
        }
    } else if (isDaily() && !_canGoToNext()) {
        co_return;
    }
    if (_currentIndex < static_cast<int>(round_.sentences.size()) - 1) {
        ++_currentIndex;
        _refresh();
    }
}

QCoro::Task<> SentenceLearningPage::_goToPrevious() {
    const QPointer<SentenceLearningPage> self(this);
    if (_isRecording) {
        co_await _recordingGuard();
        if (!self) {
            co_return;
        }
        const bool confirmed = co_await _showSwitchSentenceConfirmDialog(QStringLiteral("上一句"));
        if (!self || !confirmed) {
            co_return;
        }
    }
    if (_currentIndex > 0) {
        --_currentIndex;
        _refresh();
    }
}

// ---- mastered and favourite marks ----

QCoro::Task<> SentenceLearningPage::_handleMasteredTap() {
    if (_isTogglingMastered || _isSubmitting) {
        co_return;
    }
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return;
    }
    const int index = _currentIndex;
    if (_currentSentence().mastered) {
        co_await _toggleMastered(index, false,
                                 QStringLiteral("本句已取消标记「已掌握」，将恢复推荐练习"));
        co_return;
    }
    const std::optional<bool> confirmed = co_await SentenceConfirmDialog::show(
        this, QStringLiteral("确认标记"),
        QStringLiteral("标记后，系统将不再为你推荐这一句练习，请确认你已经熟练掌握。"),
        QStringLiteral("标记为已掌握"), QStringLiteral("取消"));
    if (!self || confirmed != true) {
        co_return;
    }
    const bool beforeLast = index < static_cast<int>(round_.sentences.size()) - 1;
    const QString number = round_.sentences[static_cast<size_t>(index)].sentenceNumber;
    const std::optional<bool> answer = co_await _toggleMastered(index, true, std::nullopt);
    // Advance only when the server marked it, and only from the sentence that was marked.
    if (!self || answer != true || !beforeLast || _currentIndex != index ||
        !round_.results.contains(number)) {
        co_return;
    }
    ++_currentIndex;
    _refresh();
}

QCoro::Task<std::optional<bool>> SentenceLearningPage::_toggleMastered(
    int sentenceIndex, bool wanted, std::optional<QString> unmarkToast) {
    if (_isTogglingMastered) {
        co_return std::nullopt;
    }
    _isTogglingMastered = true;
    const QPointer<SentenceLearningPage> self(this);
    const SentencePracticeType practiceType = round_.practiceType;
    const QString number = round_.sentences[static_cast<size_t>(sentenceIndex)].sentenceNumber;
    std::optional<bool> answer;
    try {
        answer = (co_await SentenceApi::toggleMastered(practiceType, number)).mastered;
        if (*answer != wanted) {
            // The server flips the mark it holds: a second call reaches the wanted state.
            answer = (co_await SentenceApi::toggleMastered(practiceType, number)).mastered;
        }
    } catch (const std::exception& error) {
        learningLine(QStringLiteral(" toggleMastered failed: ") + QString::fromUtf8(error.what()));
        answer.reset();
    }
    if (!self) {
        co_return std::nullopt;
    }
    _isTogglingMastered = false;
    if (!answer) {
        toast(wanted ? QStringLiteral("标记掌握失败") : QStringLiteral("取消掌握失败"));
        co_return std::nullopt;
    }
    const bool mastered = *answer;
    SentenceItem& sentence = round_.sentences[static_cast<size_t>(sentenceIndex)];
    sentence.mastered = mastered;
    _hasPageChanges = true;
    const auto old = round_.results.constFind(number);
    const std::optional<SentencePracticeSentenceResult> previous =
        old == round_.results.constEnd() ? std::nullopt
                                         : std::optional<SentencePracticeSentenceResult>(*old);
    if (mastered) {
        round_.manualMasteredNumbers.insert(number);
    } else {
        round_.manualMasteredNumbers.remove(number);
    }
    if (previous) {
        SentencePracticeSentenceResult::Changes changes;
        changes.mastered = round_.manualMasteredNumbers.contains(number);
        round_.results.insert(number, previous->copyWith(changes));
        if (!mastered && previous->readTimes == 0 && !(previous->score > 0)) {
            round_.results.remove(number);
        }
    } else if (mastered) {
        round_.results.insert(number, SentenceRoundSubmission::_buildManualMasteredResult(
                                          round_, sentence, std::nullopt, *clock_));
    }
    _refresh();
    // The toast tells the mark the server now holds, which may not be the one asked for.
    if (mastered) {
        toast(QStringLiteral("本句已手动标记(已掌握)，后续将不再推荐练习"));
    } else {
        toast(unmarkToast.value_or(QStringLiteral("已取消(已掌握)标记")));
    }
    co_return mastered;
}

QCoro::Task<> SentenceLearningPage::_handleCollectedTap() {
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return;
    }
    co_await _toggleCollected();
}

QCoro::Task<> SentenceLearningPage::_toggleCollected() {
    if (_isTogglingCollected) {
        co_return;
    }
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self || _isTogglingCollected) {
        co_return;
    }
    _isTogglingCollected = true;
    const int index = _currentIndex;
    const QString number = _currentSentence().sentenceNumber;
    const bool wasCollected = _currentSentence().favorited;
    std::optional<bool> answer;
    try {
        answer = (co_await SentenceApi::toggleFavorite(number)).favorited;
    } catch (const std::exception& error) {
        learningLine(QStringLiteral(" toggleFavorite failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    _isTogglingCollected = false;
    if (!answer) {
        toast(wasCollected ? QStringLiteral("取消收藏失败") : QStringLiteral("收藏失败"));
        co_return;
    }
    round_.sentences[static_cast<size_t>(index)].favorited = *answer;
    _refresh();
    toast(*answer ? QStringLiteral("已收藏到\"收藏句子\"") : QStringLiteral("已取消收藏"));
}

QCoro::Task<> SentenceLearningPage::_handlePinyinTap() {
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return;
    }
    _showPinyin = !_showPinyin;
    _refresh();
    SentencePinyinPreference::save(_showPinyin);
}

// ---- leaving and submitting ----

QCoro::Task<> SentenceLearningPage::_handleBackPressed() {
    co_await _handleLeaveRequested(false);
}

QCoro::Task<bool> SentenceLearningPage::_handleExternalLeaveRequested() {
    co_return co_await _handleLeaveRequested(true);
}

QCoro::Task<bool> SentenceLearningPage::_showBackLeaveConfirmDialog() {
    const std::optional<bool> answer = co_await SentenceConfirmDialog::show(
        this, QStringLiteral("继续练习"),
        isDaily() ? QStringLiteral("建议完成当日 20 句练习，记录学习打卡")
                  : QStringLiteral("本次属于自由练习，不生成正式记录"),
        QStringLiteral("离开当前页面，本次录音将清空"), QStringLiteral("离开"));
    // Only "离开" leaves; "继续练习" and the close icon stay.
    co_return answer == false;
}

QCoro::Task<bool> SentenceLearningPage::_handleLeaveRequested(bool external) {
    if (_isSubmitting) {
        co_return false;
    }
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return true;
    }
    _isRecording = false;
    const bool leave = co_await _showBackLeaveConfirmDialog();
    if (!self) {
        co_return true;
    }
    if (!leave) {
        co_return false;
    }
    co_return co_await _exitPractice(external);
}

QCoro::Task<bool> SentenceLearningPage::_exitPractice(bool external) {
    if (isDaily()) {
        if (!_allSentencesTested() || _shouldSkipDailyAutoSubmitOnLeave()) {
            _closePage();
            co_return true;
        }
        // The result page takes this page's place: the main window stays to show it.
        co_await _submitPractice(true, true, false);
        co_return !external;
    }
    co_await _submitPractice(_allSentencesTested(), false, true);
    co_return true;
}

QCoro::Task<> SentenceLearningPage::_handleSubmitPressed() {
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self || !_allSentencesTested()) {
        co_return;
    }
    co_await _submitPractice(true, true, false);
}

QCoro::Task<> SentenceLearningPage::_handleBlockedSubmitPressed() {
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return;
    }
    _isRecording = false;
    co_await SentenceConfirmDialog::show(this, QStringLiteral("我知道了"),
                                         QStringLiteral("需要完成今日全部 ") +
                                             QString::number(round_.sentences.size()) +
                                             QStringLiteral(" 句朗读后，才可提交。"),
                                         QStringLiteral("暂时无法提交"), std::nullopt);
}

QCoro::Task<> SentenceLearningPage::_submitPractice(bool finalize, bool showResultPage,
                                                    bool popWhenDone) {
    if (_isSubmitting || (_hasSubmitted && !popWhenDone)) {
        co_return;
    }
    std::vector<SentencePracticeSentenceResult> results =
        finalize ? SentenceRoundSubmission::_buildFinalizeResults(round_, *clock_)
                 : SentenceRoundSubmission::_exitUploadResults(round_);
    if (results.empty()) {
        if (popWhenDone) {
            _closePage();
        }
        co_return;
    }
    _isSubmitting = true;
    _refresh();
    const QPointer<SentenceLearningPage> self(this);
    const SentenceRoundSubmission submission(services_.submission);
    const SentenceRoundSubmissionOutcome outcome =
        co_await submission.run(round_, std::move(results));
    if (!self) {
        co_return;
    }
    _isSubmitting = false;
    _refresh();
    using Kind = SentenceRoundSubmissionOutcome::Kind;
    if (outcome.kind == Kind::submitted) {
        _hasSubmitted = true;
        if (showResultPage) {
            Route* route = Route::of(this);
            if (route && route->navigator() && route->isCurrent()) {
                route->navigator()->pushReplacement(
                    getRoute({}, new PracticeResultPage(
                                     SentenceRoundSubmission::resultPageArgs(outcome, round_))));
            }
        } else if (popWhenDone) {
            _closePage();
        }
    } else if (outcome.kind == Kind::preparationFailed && popWhenDone) {
        _closePage();
    }
}

void SentenceLearningPage::_closePage() {
    Route::popIfCurrent(this);
}
