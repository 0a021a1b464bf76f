/*
 * Keeps the page's recording flag in step with the action buttons and turns a finished evaluation
 * into stored scores and colours. The buttons hand over the evaluation with a sentence index;
 * _handleEvaluationCompleted builds the character results, logs them, writes to round_ and
 * _charColors, and only then calls _refresh, which draws from that state. The tap handlers for
 * marks and pinyin await _recordingGuard first, so that a running recording is discarded before
 * they act.
 */
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

#include <algorithm>
#include <cmath>

#include "generated/json/base/dart_number.h"
#include "page/sentence_800/sentence_learning/sentence_learning_console.h"

using sentence800::SentenceItem;
using sentence800::SentencePracticeCharResult;
using sentence800::SentencePracticeSentenceResult;

// Recording a sentence and taking in its evaluation: the scores and the characters' results.

namespace {

// An empty text gives false, so a test character without `cn` counts as not Chinese.
bool hasChineseUnit(const QString& text) {
    return std::any_of(text.begin(), text.end(), sentence800::isSentenceChineseUnit);
}

QString fixed2(double value) {
    return dart::toStringAsFixed(value, 2);
}

// NaN and infinity have no whole-number form, so they become "no score" instead of reaching the
// rounding.
std::optional<int64_t> roundedScore(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return dart::roundHalfAwayFromZero(value);
}

}  // namespace

// Asks the buttons for their state instead of trusting the event that called it, so both callbacks
// in buildUI can share it. Without buttons the page counts as not recording.
void SentenceLearningPage::_setRecordingFromButtons() {
    _isRecording = actionButtons_ && actionButtons_->isRecording();
}

// The page may be destroyed while this waits, so a caller must hold a QPointer to the page and
// test it after the await. No member is touched here once the discard has been awaited.
QCoro::Task<> SentenceLearningPage::_recordingGuard() {
    if (_isRecording && actionButtons_) {
        QPointer<PracticeActionButtons> buttons(actionButtons_);
        co_await buttons->discardCurrentEvaluation();
    }
}

// Gives one result per test character, in the evaluation's order. Chinese tests are matched by
// position with the sentence's own characters and pinyin tokens; other tests keep the texts they
// came with. If the tests are 你, A, 好, then 你 uses k = 0, A uses no position, and 好 uses k = 1.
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
        // Both lists are bounds-checked separately because their lengths may differ. A Chinese
        // test beyond the end of one falls back to its own text for that field.
        result.pinyin = chinese && k < tokens.size() ? tokens[k] : test.py.value_or(QString());
        result.word = chinese && k < hanzi.size() ? hanzi[k] : reference;
        if (chinese) {
            ++k;
        }
        // An absent value is stored as 0, so later code can't tell a missing score from a real
        // zero.
        result.score = test.score.value_or(0);
        result.startMs = test.start.value_or(0);
        result.endMs = test.end.value_or(0);
        result.type = test.getType();
        result.dye = sentence800::sentenceScoreDye(result.score);
        result.consonantScore = test.consonantScore.value_or(0);
        result.rhymeScore = test.rhymeScore.value_or(0);
        result.toneScore = test.toneScore.value_or(0);
        // The order is fixed: consonant, rhyme, tone. Dyes "2", "1" and "2" give "212".
        result.pinDye = sentence800::sentenceScoreDye(result.consonantScore) +
                        sentence800::sentenceScoreDye(result.rhymeScore) +
                        sentence800::sentenceScoreDye(result.toneScore);
        results.push_back(std::move(result));
    }
    return results;
}

// Nothing is awaited in here, so no other page event comes between reading the old count and
// average and storing the new ones. The evaluation is taken by value, which keeps it alive in the
// coroutine's own frame.
QCoro::Task<> SentenceLearningPage::_handleEvaluationCompleted(
    SentencePracticeEvaluation evaluation, int sentenceIndex) {
    // The recording's own sentence, whichever one is shown now.
    if (sentenceIndex < 0 || sentenceIndex >= static_cast<int>(round_.sentences.size())) {
        co_return;
    }
    SentenceItem& sentence = round_.sentences[static_cast<size_t>(sentenceIndex)];
    const QString number = sentence.sentenceNumber;
    const QString finishTime = QString::number(nowMs());
    // A sentence not read before starts from 0 reads and average 0, so its first average is simply
    // the new score.
    const int64_t previous = round_.readTimes.value(number, 0);
    const double previousAverage = round_.averageScores.value(number, 0);
    const int64_t times = previous + 1;
    // Running average without keeping the old scores: 2 reads averaging 80 and a new score of 95
    // give (80 * 2 + 95) / 3 = 85.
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
    // Taken from the set of manual marks, which _toggleMastered keeps up to date.
    result.mastered = round_.manualMasteredNumbers.contains(number);
    result.audioPath = evaluation.audioUrl;
    result.rawResult = evaluation.rawResult;
    result.finishTime = finishTime;
    result.readTimes = times;
    // Left empty so that _actionSentence falls back to audioPath, the recording just made.
    result.mergedAudioUrl = QString();
    // The colours must be collected before `chars` is moved into the result below.
    QList<QColor> colors;
    for (const SentencePracticeCharResult& character : chars) {
        colors.append(_charColorOfDye(character.dye));
    }
    result.chars = std::move(chars);

    _hasPageChanges = true;
    // The average is kept unrounded here, while the sentence gets whole numbers. Averaging from
    // the rounded value would add a rounding error with each read.
    round_.readTimes.insert(number, times);
    round_.averageScores.insert(number, average);
    sentence.avgScore = roundedScore(average);
    sentence.score = roundedScore(evaluation.score);
    round_.results.insert(number, std::move(result));
    // From now on these colours win over the initial ones for this sentence, see shownCharColors.
    _charColors.insert(number, colors);
    _refresh();
    learningLine(QStringLiteral(" charColors count=") + QString::number(colors.size()) +
                 QStringLiteral(", sentenceNumber=") + number);
}

// Only writes log lines. The average and the count are passed in because round_ still holds the
// old ones when this is called.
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
    // The pointers refer into `evaluation`, which the caller keeps alive for the whole call.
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
        // An absent tone is logged as empty text, which keeps it apart from a tone of 0.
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
