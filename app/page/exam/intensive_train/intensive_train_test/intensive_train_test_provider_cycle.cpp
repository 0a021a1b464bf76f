/*
 * Takes a word from its model audio through count-in, recording, evaluation and comparison to a
 * result, then on to the next word or the same one again. initTrainProcess enters a word or, past
 * the end of the queue, closes the run; preparing leads to startRecording by timed steps, and the
 * automatic, manual and discarding stops meet in stopRecording. evaluate builds a mark from scored
 * characters, commit writes it into the run, and showResult judges it and may queue the word
 * again. Pausing raises the session counters, which outdates the steps scheduled before it.
 */
#include <algorithm>
#include <exception>
#include <utility>

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPromise>

#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_players.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_recording_steps.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "service/online_args/online_param_provider.h"
#include "service/word_pinyin_match_service.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/scoring_context.h"
#include "utils/string_utils.h"
#include "utils/test/test_utils.h"

namespace {

QString intensiveError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// The numbers of the characters joined with ",", each with at least one decimal place.
QString joinedScores(const std::vector<TestChar>& chars, std::optional<double> TestChar::*score) {
    QStringList texts;
    for (const TestChar& character : chars) {
        // A missing score is written as 0.0 instead of being left out, so positions keep matching
        // the characters: 85 and none give 85.0,0.0.
        texts << dart::doubleToString((character.*score).value_or(0.0));
    }
    return texts.join(u',');
}

// "2" when the code holds a "2", else "1" when it holds a "1", else "0".
QChar worstDigit(const QString& code) {
    if (code.contains(u'2')) {
        return u'2';
    }
    return code.contains(u'1') ? u'1' : u'0';
}

}  // namespace

// A missing score counts as the worst. The limits belong to the better side: 59.9 gives 2, 60
// gives 1, 79.9 gives 1 and 80 gives 0.
QString IntensiveTrainTestProvider::partCode(std::optional<double> score) {
    if (!score || *score < 60.0) {
        return QStringLiteral("2");
    }
    return *score < 80.0 ? QStringLiteral("1") : QStringLiteral("0");
}

QString IntensiveTrainTestProvider::charCode(const TestChar& character) {
    return partCode(character.consonantScore) + partCode(character.rhymeScore) +
           partCode(character.toneScore);
}

// Goes about a third of the way through the rest of the queue: index 2 of 10 gives 2 + 9 / 3 + 1 =
// 6. For an index before the last word the result is at least index + 2, so another word comes in
// between.
int IntensiveTrainTestProvider::requeuePosition(int index, int length) {
    return std::min(length, index + (length - index + 1) / 3 + 1);
}

QColor IntensiveTrainTestProvider::getPronounce(const QString& digit) {
    if (digit == QStringLiteral("1")) {
        return QColor::fromRgba(0xFFFFA501);
    }
    if (digit == QStringLiteral("2")) {
        return QColor::fromRgba(0xFFFF5259);
    }
    return QColor::fromRgba(0xFF203D40);
}

void IntensiveTrainTestProvider::initTrainProcess(int index) {
    // Once the run has ended, a late goNext or testAgain must not enter a word or start the result
    // page twice; resetState lifts this.
    if (finished_) {
        return;
    }
    IntensiveTrainTestModel& model = mutableState();
    model.currentWordIndex = index;
    if (index >= static_cast<int>(model.wordsList->size())) {
        if (model.trainAiPaper) {
            std::vector<TestChar> all;
            for (const std::vector<TestChar>& chars : *model.allTestChars) {
                all.insert(all.end(), chars.begin(), chars.end());
            }
            const ScoringContext scoring = ScoringContext::current(services_.preferences);
            model.trainAiPaper->reduceScores(*scoring.core, *scoring.engine, scoring.user, all);
        }
        finished_ = true;
        if (steps_.showLoading) {
            steps_.showLoading(QStringLiteral("数据处理中..."));
        }
        services_.tasks.start(directToResultPage());
        return;
    }
    IntensiveTrainTestModelChanges cleared;
    cleared.trainErrorMessage = QString();
    publish(std::move(cleared));
    const TestWord word = state().currentWord();
    mutableState().refText =
        StringUtils::getTestStringFromDyeWordPin(DyeWordPin::fromTestWord(word), true);
    IntensiveTrainTestModelChanges unread;
    QStringList codes;
    // 444 marks a character as not yet read, since partCode yields only 0, 1 and 2; a word of two
    // characters starts with 444, 444.
    for (qsizetype i = 0; i < word.word.size(); ++i) {
        codes << QStringLiteral("444");
    }
    unread.dyeList = codes;
    publish(std::move(unread));
    clog(QStringLiteral("initTrainProcess index=") + QString::number(index) +
         QStringLiteral(" word=") + word.word + QStringLiteral(" refText=") + state().refText);
    // With autoPlay on, this method stops at the model audio; the count-in begins only when
    // preparing is called afterwards.
    if (!state().autoPlay) {
        preparing();
    } else {
        publishStatus(TrainStatus::playingSampleAudio);
    }
}

bool IntensiveTrainTestProvider::preparingStill(uint64_t session) const {
    return session == prepareSession_ && state().training;
}

// Counting from this call, the cue sounds at 500 ms, the recorder starts at 1000 ms and the status
// becomes recording at 2500 ms. The raised session outdates an earlier count-in, so a restarted
// word does not get two.
void IntensiveTrainTestProvider::preparing() {
    if (!state().training) {
        return;
    }
    const uint64_t session = ++prepareSession_;
    publishStatus(TrainStatus::preparing);
    later(kPrepareMs, [this, session] {
        if (!preparingStill(session)) {
            return;
        }
        if (steps_.playCue) {
            steps_.playCue();
        }
        later(kPrepareMs, [this, session] {
            if (!preparingStill(session)) {
                return;
            }
            publishStatus(TrainStatus::preRecording);
            startRecording();
            later(kPreRecordingMs, [this, session] {
                if (preparingStill(session)) {
                    publishStatus(TrainStatus::recording);
                }
            });
        });
    });
}

// The name depends on the queue position: reading a word again at the same index uses the same
// path, while its later repeat in the queue has its own.
QString IntensiveTrainTestProvider::recordingFile(int index) const {
    return FileUtils::getWindowsAudioTempFilePath(QStringLiteral("intensive") +
                                                  QString::number(index) + QStringLiteral(".mp3"));
}

void IntensiveTrainTestProvider::startRecording() {
    const uint64_t session = ++recordSession_;
    recordingActive_ = true;
    recordingPath_ = recordingFile(state().currentWordIndex);
    // The recorder writes the file and its PCM twin there.
    QDir().mkpath(QFileInfo(recordingPath_).path());
    clog(QStringLiteral("intensive startRecording path=") + recordingPath_);
    try {
        evaluation_.engine()->startRecord(state().refText, online() ? QString() : recordingPath_,
                                          1);
    } catch (const std::exception& error) {
        clog(QStringLiteral("intensive startRecording error: ") + intensiveError(error));
    }
    // A discarding stop raises recordSession_, so this timer cannot cut off a recording started
    // later. A stop with a result does not raise it; there the status, already analyzing, holds
    // the timer back.
    later(kAutoStopMs, [this, session] {
        if (session == recordSession_ && state().training &&
            state().currentTrainStatus == TrainStatus::recording) {
            startStop(false);
        }
    });
}

void IntensiveTrainTestProvider::startStop(bool noResult) {
    services_.tasks.start(stopQuietly(noResult));
}

QCoro::Task<void> IntensiveTrainTestProvider::stopQuietly(bool noResult) {
    try {
        co_await stopRecording(noResult);
    } catch (const std::exception& error) {
        clog(QStringLiteral("intensive stopRecording error: ") + intensiveError(error));
    }
}

void IntensiveTrainTestProvider::stopRecordingManually() {
    if (state().training && state().currentTrainStatus == TrainStatus::recording) {
        startStop(false);
    }
}

QCoro::Task<void> IntensiveTrainTestProvider::stopRecording(bool noResult) {
    if (noResult) {
        ++recordSession_;
    }
    // A later caller starts no stop of its own, whatever its noResult. The future is copied
    // because the first caller resets the member, and it finishes without the failure, which goes
    // only to the first caller.
    if (stopInFlight_) {
        QFuture<void> running = *stopInFlight_;
        co_await running;
        co_return;
    }
    if (!recordingActive_ && noResult) {
        co_return;
    }
    // The provider may be destroyed while the stop is awaited. Its timer context goes with it, so
    // a null pointer afterwards means the members must not be touched.
    const QPointer<QObject> alive(timerContext_.get());
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    stopInFlight_ = done->future();
    std::exception_ptr failure;
    try {
        co_await stopAndEvaluate(noResult);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the promise finishes, so a waiter that resumes at once can start a new stop
    // instead of finding the old one.
    if (alive) {
        stopInFlight_.reset();
    }
    done->finish();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> IntensiveTrainTestProvider::stopAndEvaluate(bool noResult) {
    auto steps = std::make_shared<RecordingSteps>(*this, noResult);
    if (!noResult && state().training) {
        publishStatus(TrainStatus::analyzing);
    }
    auto finishing = evaluation_.finish(steps);
    co_await std::move(finishing);
    if (const std::exception_ptr failure = steps->stopFailure()) {
        std::rethrow_exception(failure);
    }
}

// Works on the current word without changing the run's state, though chars is corrected in place.
// The result's chars and storedWord are not set here, so they have to be filled in before commit
// reads them.
IntensiveTrainTestProvider::Evaluation IntensiveTrainTestProvider::evaluate(
    std::vector<TestChar>& chars, const KtOnlineParamModel& engine) const {
    Evaluation evaluation;
    const TestWord word = state().currentWord();
    auto mark = std::make_shared<DyeWordPin>(DyeWordPin::fromTestWord(word));
    mark->paperId = state().trainAiPaper ? state().trainAiPaper->id : QString();
    const bool forceTrue =
        globalProvider().read(onlineParamProvider).white_list_pinyin_socre_force_true;
    // Has to run before the codes and the mean are taken, as both use the corrected scores.
    WordPinyinMatchService::instance().fixTestCharScores(word.pinyin, chars, word.word, forceTrue);
    // Codes 010 and 002 give dye 12 and pinDye 010,002. With scores 90 and 70 the mark gets 80; a
    // missing score adds 0 but still counts in the divisor.
    QString dye;
    double sum = 0.0;
    for (const TestChar& character : chars) {
        const QString code = charCode(character);
        evaluation.codes << code;
        dye += worstDigit(code);
        sum += character.score.value_or(0.0);
    }
    mark->score = sum / static_cast<double>(chars.size());
    mark->dye = dye;
    mark->pinDye = evaluation.codes.join(u',');
    mark->consonantScore = joinedScores(chars, &TestChar::consonantScore);
    mark->rhymeScore = joinedScores(chars, &TestChar::rhymeScore);
    mark->toneScore = joinedScores(chars, &TestChar::toneScore);
    // The list passed on shares this mark, so a changed pinyin shows up in it. heardPinyin is set
    // only for a real change to a non-empty pinyin, which tells commit to correct the queue.
    const QString before = mark->pinyin.value_or(QString());
    TestUtils::processPolyphoneResult({mark}, chars, engine);
    const QString heard = mark->pinyin.value_or(QString());
    if (heard != before && !heard.isEmpty()) {
        evaluation.heardPinyin = heard;
    }
    evaluation.mark = std::move(mark);
    return evaluation;
}

void IntensiveTrainTestProvider::commit(Evaluation evaluation, const QString& recordingPath) {
    IntensiveTrainTestModel& model = mutableState();
    std::vector<TestWord>& words = *model.wordsList;
    const int index = model.currentWordIndex;
    const bool inQueue = index >= 0 && index < static_cast<int>(words.size());
    DyeWordPin& mark = *evaluation.mark;
    if (evaluation.heardPinyin && inQueue) {
        TestWord& word = words[static_cast<size_t>(index)];
        word.pinyin = *evaluation.heardPinyin;
        word.showPinyinS.clear();
        word.collect = mark.collect.value_or(0);
    }
    double sum = 0.0;
    for (const TestChar& character : evaluation.chars) {
        sum += character.score.value_or(0.0);
    }
    const auto count = static_cast<int64_t>(evaluation.chars.size());
    model.allTestChars->push_back(std::move(evaluation.chars));
    model.dyeList = evaluation.codes;
    model.myAudioUrl = recordingPath;
    // The size before the append is the mark's own position: the first gets 0, and after 3 resumed
    // marks the next gets 3. The recording is appended once per mark to keep both lists parallel.
    mark.sub = static_cast<int64_t>(model.dyeWordPinList->size());
    model.dyeWordPinList->push_back(evaluation.mark);
    model.allAudioUrls->append(recordingPath);
    if (evaluation.storedWord && inQueue) {
        TestWord& word = words[static_cast<size_t>(index)];
        word.wrongExtent = evaluation.storedWord->wrongExtent;
        word.score = evaluation.storedWord->score;
    }
    if (model.trainAiPaper) {
        TrainAiPaper& paper = *model.trainAiPaper;
        if (mark.correct.value_or(0) == 1) {
            paper.correctCount += 1;
        }
        paper.calculateScore(count, sum);
        paper.overCount += 1;
    }
    clog(QStringLiteral("intensive evaluated word=") + mark.word.value_or(QString()) +
         QStringLiteral(" pinDye=") + mark.pinDye.value_or(QString()) + QStringLiteral(" sub=") +
         QString::number(mark.sub.value_or(0)));
}

void IntensiveTrainTestProvider::showResult() {
    IntensiveTrainTestModel& model = mutableState();
    std::vector<TestWord>& words = *model.wordsList;
    const int index = model.currentWordIndex;
    const QString digits = model.dyeList.join(QString());
    const bool correct =
        std::all_of(digits.begin(), digits.end(), [](QChar digit) { return digit == u'0'; });
    if (index >= 0 && index < static_cast<int>(words.size())) {
        // The step of 1 may leave the range 0 to 2 for now; updateTestWordWrongExtent brings the
        // value back at the last word.
        words[static_cast<size_t>(index)].wrongExtent += correct ? -1 : 1;
    }
    IntensiveTrainTestModelChanges changes;
    changes.trainErrorMessage = QString();
    // The last word ends the queue whether read correctly or not, and it is not queued again. The
    // size is cast before subtracting, so an empty queue gives -1 and also ends here.
    if (index >= static_cast<int>(words.size()) - 1) {
        changes.currentTrainStatus = TrainStatus::finished;
        publish(std::move(changes));
        updateTestWordWrongExtent();
        return;
    }
    if (correct) {
        // Queued before the views hear of the result, so they count the word already.
        const QString text = words[static_cast<size_t>(index)].word;
        const auto same = std::count_if(words.begin(), words.end(), [&text](const TestWord& word) {
            return word.word == text;
        });
        // Compares the text alone. The inserted copy makes the count 2, so a second correct
        // reading adds no third one, and the copy carries the wrongExtent already lowered above.
        if (same == 1) {
            const int length = static_cast<int>(words.size());
            const TestWord again = words[static_cast<size_t>(index)];
            words.insert(words.begin() + requeuePosition(index, length), again);
        }
        changes.currentTrainStatus = TrainStatus::successResult;
        publish(std::move(changes));
        return;
    }
    changes.currentTrainStatus = TrainStatus::errorResult;
    publish(std::move(changes));
}

void IntensiveTrainTestProvider::updateTestWordWrongExtent() {
    std::vector<TestWord>& words = *mutableState().wordsList;
    for (TestWord& word : words) {
        // Keeps each value within 0 to 2: 5 becomes 2 and -1 becomes 0. At 0 the count of
        // consecutive wrong readings is cleared as well.
        if (word.wrongExtent > 2) {
            word.wrongExtent = 2;
        } else if (word.wrongExtent <= 0) {
            word.wrongExtent = 0;
            word.consecutiveWrongCount = 0;
        }
    }
    if (steps_.updateTrainWords) {
        steps_.updateTrainWords(words);
    }
}

void IntensiveTrainTestProvider::playVsAudio() {
    publishStatus(TrainStatus::vsAudio);
}

void IntensiveTrainTestProvider::playMyAudio() {
    if (!state().training) {
        return;
    }
    IntensiveTrainTestModelChanges changes;
    changes.playMyAudio = true;
    publish(std::move(changes));
}

void IntensiveTrainTestProvider::onMyAudioFinished() {
    if (!state().training) {
        return;
    }
    IntensiveTrainTestModelChanges changes;
    changes.playMyAudio = false;
    publish(std::move(changes));
    showResult();
}

void IntensiveTrainTestProvider::goNext() {
    if (!state().training) {
        return;
    }
    initTrainProcess(state().currentWordIndex + 1);
    IntensiveTrainTestModelChanges changes;
    changes.myAudioUrl = QString();
    changes.playMyAudio = false;
    publish(std::move(changes));
}

// Keeps the mark of the earlier reading; commit will add another for the same word, and the index
// does not move.
void IntensiveTrainTestProvider::testAgain() {
    IntensiveTrainTestModelChanges changes;
    changes.myAudioUrl = QString();
    changes.trainErrorMessage = QString();
    changes.playMyAudio = false;
    publish(std::move(changes));
    initTrainProcess(state().currentWordIndex);
}

void IntensiveTrainTestProvider::changeExamStatus(bool showPauseDialog) {
    IntensiveTrainPlayers& players = intensiveTrainPlayers();
    if (state().training) {
        pauseTiming();
        ++prepareSession_;
        startStop(true);
        players.pause(sampleAudioKey);
        players.stop(vsSampleAudioKey);
        players.stop(vsMineAudioKey);
        mutableState().playMyAudio = false;
        if (showPauseDialog && steps_.showPauseDialog) {
            steps_.showPauseDialog([this, alive = QPointer<QObject>(timerContext_.get())] {
                // The dialog can outlive the provider. Training is false by the time the user
                // resumes, so this call takes the resuming branch.
                if (alive) {
                    changeExamStatus();
                }
            });
        }
        IntensiveTrainTestModelChanges changes;
        changes.training = false;
        publish(std::move(changes));
        return;
    }
    resumeTiming();
    IntensiveTrainTestModelChanges changes;
    // Has to be true before a word restarts, since preparing returns at once while training is
    // false.
    changes.training = true;
    publish(std::move(changes));
    switch (state().currentTrainStatus) {
        case TrainStatus::vsAudio:
            players.play(vsSampleAudioKey);
            return;
        case TrainStatus::successResult:
        case TrainStatus::errorResult:
        case TrainStatus::finished:
            return;
        default:
            // The pause discarded the recording, so a word without a result starts over at the
            // same index.
            initTrainProcess(state().currentWordIndex);
            players.play(sampleAudioKey);
            return;
    }
}
