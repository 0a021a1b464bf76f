/*
 * Ends an intensive training run: a completed run becomes a stored and uploaded result, an
 * interrupted one is kept so that it can be taken up again. finishTrain scores the paper and
 * starts directToResultPage, which awaits updateLocalResult; that tidies the marks, queues the
 * run, joins the recordings, writes the rows and uploads, in this order. clear is the other way
 * out and hands a started but unfinished run to _saveUnfinishedTrain. Marks and audio paths are
 * parallel lists matched by index, so an entry dropped or moved in one must be dropped or moved in
 * the other. The coroutines can outlive the page, so they take what they need from the state
 * before waiting and test a QPointer before touching members afterwards.
 */
#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include <QCoroFuture>

#include <nlohmann/json.hpp>

#include "database/dao_rows.h"
#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/train_ai_paper_dao.h"
#include "framework/task_set.h"
#include "lib_audio_record/audio_utils.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/oss_utils.h"
#include "utils/scoring_context.h"
#include "utils/stack_trace.h"

namespace {

// The trailing slash matters: the file name is appended directly to this prefix.
constexpr auto kIntensiveResultFolder = "zeltest/train/result/";

QString finishError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// Identity of a mark for removing repeats and for the audio cache. The same word with another
// pinyin is a different key; a missing part counts as empty, so a mark with neither gives "_".
QString markKey(const DyeWordPin& mark) {
    return mark.word.value_or(QString()) + u'_' + mark.pinyin.value_or(QString());
}

// A mark without a correct value counts as not correct.
int64_t correctCountOf(const DyeWordPinList& marks) {
    return std::count_if(marks.begin(), marks.end(),
                         [](const auto& mark) { return mark->correct.value_or(0) == 1; });
}

// Counts marks, not faults: a dye of "0212" adds one, however many 1s and 2s it holds. A missing
// dye adds nothing.
int64_t wrongCountOf(const DyeWordPinList& marks) {
    return std::count_if(marks.begin(), marks.end(), [](const auto& mark) {
        const QString dye = mark->dye.value_or(QString());
        return dye.contains(u'2') || dye.contains(u'1');
    });
}

// A missing sub counts as 0 and passes; the -1 that _saveUnfinishedTrain gives to untested words
// keeps them out of this count.
int64_t wordCountOf(const DyeWordPinList& marks) {
    return std::count_if(marks.begin(), marks.end(), [](const auto& mark) {
        return mark->pinDye.has_value() && mark->sub.value_or(0) >= 0;
    });
}

// Swaps the last four characters, so "a.mp3" or "a.MP3" becomes "a.pcm". Other names come back
// unchanged, which makes a second call on the result harmless; mergeRecordings relies on that, as
// its offline inputs have usually been through here already.
QString pcmOf(const QString& recording) {
    return recording.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive)
               ? recording.left(recording.size() - 4) + QStringLiteral(".pcm")
               : recording;
}

// What the join reads for each recording: the online reading itself, else the recorder's PCM.
QStringList intensiveJoinInputsOf(const QStringList& paths, bool online) {
    QStringList inputs;
    for (const QString& path : paths) {
        // Empty paths are kept as they are, so that position i still belongs to mark i when the
        // spans are handed out.
        inputs << (online || path.isEmpty() ? path : pcmOf(path));
    }
    return inputs;
}

// The record of a finished run with its joined recording; the paper gets its words address and
// audio format.
BasicTrainPendingUpload intensiveRecordOf(TrainAiPaper& paper, std::optional<QString> taskDetailId,
                                          const DyeWordPinList& marks,
                                          const QString& mergedAudioPath) {
    BasicTrainPendingUpload upload;
    upload.paperId = paper.id;
    upload.wordsJson = IntensiveTrainTestProvider::wordsFileOf(marks);
    // Must come before wordsUrl is read below and before toJsonOss, so that both see the new
    // address.
    paper.setWordsUrl();
    const QString wordsUrl = paper.wordsUrl.value_or(QString());
    // If no key can be taken from the address, the address itself serves as the key.
    upload.wordsKey = OssUtils::keyFromPublicUrl(wordsUrl).value_or(wordsUrl);
    // A run without any recording has no audio to name.
    if (mergedAudioPath.isEmpty()) {
        paper.auFormat.clear();
        clog(QStringLiteral("uploadResult: no merged recording, id=") + paper.id);
    } else {
        paper.auFormat = QStringLiteral("mp3");
        upload.recordings.push_back({QString::fromLatin1(kIntensiveResultFolder) +
                                         paper.getAuFilename(0) + QStringLiteral(".mp3"),
                                     mergedAudioPath, QString()});
    }
    // Taken last, because the form has to carry the words address and audio format set above.
    upload.paperForm = paper.toJsonOss();
    upload.taskDetailId = std::move(taskDetailId);
    return upload;
}

// No task stays an empty optional instead of turning into a number; task 42 gives "42".
std::optional<QString> intensiveTaskDetailId(std::optional<int64_t> taskId) {
    return taskId ? std::optional<QString>(QString::number(*taskId)) : std::nullopt;
}

}  // namespace

QString IntensiveTrainTestProvider::wordsFileOf(const DyeWordPinList& marks) {
    DyeWordPin::OssOptions options;
    options.isFrequentWord = false;
    options.needCollect = true;
    options.needScore = false;
    options.uploadNewPinyin = false;
    options.useShowPinyin = true;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& mark : marks) {
        // Serialises a copy, so the caller's marks are not touched by the export.
        DyeWordPin copy = *mark;
        list.push_back(copy.toJsonOss(options));
    }
    // The same list goes out under both keys; a run without marks gives two empty arrays.
    return QString::fromStdString(nlohmann::ordered_json{{"word", list}, {"words", list}}.dump());
}

// Replaces whatever is stored under this paper id. The old rows go first, so that words an earlier
// unfinished save wrote as untested do not remain beside the final marks.
void IntensiveTrainTestProvider::storeRun(AppDatabase& database, const TrainAiPaper& paper,
                                          const DyeWordPinList& marks) {
    const std::string markTable = DyeWordPinDao(database).getTableName().toStdString();
    const std::string paperTable = TrainAiPaperDao(database).getTableName().toStdString();
    daoRows::remove(*database.database(), markTable, "paperId = ?", {paper.id.toStdString()});
    daoRows::remove(*database.database(), paperTable, "id = ?", {paper.id.toStdString()});
    DBHelper::insertAll(database, marks, true);
    DBHelper::insertAll(database, std::vector<TrainAiPaper>{paper});
}

// Joins the recordings into one file and writes into the marks where each one's reading lies in
// it. The list is passed by value but holds shared pointers, so start and ending reach the
// caller's marks. Returns an empty path when there is no recording at all.
QCoro::Task<QString> IntensiveTrainTestProvider::mergeRecordings(DyeWordPinList marks,
                                                                 QStringList paths, bool online) {
    // The join gets only the non-empty paths, so from here on positions in recordings and spans no
    // longer match those in marks.
    QStringList recordings;
    for (const QString& path : paths) {
        if (!path.isEmpty()) {
            recordings << path;
        }
    }
    QString merged;
    std::vector<std::pair<qint64, qint64>> spans;
    if (!recordings.isEmpty()) {
        if (online) {
            const QString downloads = QStringLiteral("tmpAudio");
            merged = co_await AudioUtils::getMergedAudioPath(recordings, downloads, false);
            spans = co_await AudioUtils::getAudioListTimeStamp(recordings);
        } else {
            QStringList pcms;
            for (const QString& recording : recordings) {
                // The timestamps are read from the same PCM files that are joined, not from the
                // mp3 names.
                pcms << pcmOf(recording);
            }
            const QString output =
                FileUtils::getWindowsAudioTempFilePath(QStringLiteral("mergedAudio.mp3"));
            merged = co_await AudioPlatformChannel::mergePcmFilesOutMp3(pcms, output);
            spans = co_await AudioUtils::getAudioListTimeStamp(pcms);
        }
    }
    // next walks the spans while i walks the marks, and it moves on only when a mark has a
    // recording. With paths "a", "", "c" and two spans, mark 0 gets the first span, mark 1 gets 0
    // and 0, and mark 2 gets the second.
    size_t next = 0;
    for (size_t i = 0; i < marks.size(); ++i) {
        DyeWordPin& mark = *marks[i];
        if (i < static_cast<size_t>(paths.size()) && !paths[static_cast<qsizetype>(i)].isEmpty() &&
            next < spans.size()) {
            mark.start = spans[next].first;
            mark.ending = spans[next].second;
            ++next;
        } else {
            // Also reached when there are fewer paths or spans than marks; resetting to 0 clears
            // positions left from an earlier join.
            mark.start = 0;
            mark.ending = 0;
        }
    }
    co_return merged;
}

QCoro::Task<BasicTrainPendingUpload> IntensiveTrainTestProvider::joinedRun(
    BasicTrainPendingUpload queued) {
    // The caller must pass a record whose unjoined part is set. The reference stays valid across
    // the wait because queued is a parameter held by the coroutine itself.
    const BasicTrainUnjoined& run = *queued.unjoined;
    // Works on copies of the paper and marks, since the join writes positions into the marks and
    // building the record changes the paper.
    TrainAiPaper paper = run.paper;
    DyeWordPinList marks;
    for (const DyeWordPin& mark : run.marks) {
        marks.push_back(std::make_shared<DyeWordPin>(mark));
    }
    const QString merged = co_await mergeRecordings(marks, run.readings, run.online);
    co_return intensiveRecordOf(paper, queued.taskDetailId, marks, merged);
}

// Keeps the last occurrence of a repeated key, so a word read again counts with its latest
// reading, and removes the matching path with each mark. Both lists have equal length afterwards,
// which updateLocalResult needs for its indexing.
void IntensiveTrainTestProvider::dedupeDyeWordPins(DyeWordPinList& marks, QStringList& audioUrls) {
    const auto markCount = static_cast<qsizetype>(marks.size());
    if (markCount != audioUrls.size()) {
        clog(QStringLiteral("removeDuplicates: 列表长度不一致 dyeWordList=") +
             QString::number(markCount) + QStringLiteral(" audioUrls=") +
             QString::number(audioUrls.size()) + QStringLiteral("，截断处理"));
        // Cuts the longer list at its end: 5 marks and 4 paths leave 4 of each.
        const qsizetype shorter = std::min(markCount, audioUrls.size());
        marks.resize(static_cast<size_t>(shorter));
        audioUrls.resize(shorter);
    }
    try {
        std::set<QString> later;
        std::vector<size_t> repeated;
        // Walks from the back, so the first time a key is met is its last occurrence. Keys A, B,
        // A, C, A put 2 and then 0 into repeated, leaving B, C, A. The test before the decrement
        // lets an empty list pass without a step.
        for (size_t i = marks.size(); i-- > 0;) {
            if (!later.insert(markKey(*marks[i])).second) {
                repeated.push_back(i);
            }
        }
        // Highest first, so the positions still to remove stay where they were.
        for (const size_t at : repeated) {
            marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(at));
            audioUrls.removeAt(static_cast<qsizetype>(at));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("removeDuplicates error: ") + finishError(error));
    }
}

// Does nothing unless a run is in progress and not yet finished, so a second call cannot start a
// second result task.
void IntensiveTrainTestProvider::finishTrain() {
    if (!state().training || finished_) {
        return;
    }
    // Scores must be on the paper before the task starts, because updateLocalResult copies and
    // stores it. Without a paper the task still runs and ends in the save failed message.
    if (state().trainAiPaper) {
        std::vector<TestChar> all;
        for (const std::vector<TestChar>& chars : *state().allTestChars) {
            all.insert(all.end(), chars.begin(), chars.end());
        }
        const ScoringContext scoring = ScoringContext::current(services_.preferences);
        state().trainAiPaper->reduceScores(*scoring.core, *scoring.engine, scoring.user, all);
    }
    // From here clear only resets the state; it no longer saves the run as unfinished.
    finished_ = true;
    if (steps_.showLoading) {
        steps_.showLoading(QStringLiteral("数据处理中..."));
    }
    services_.tasks.start(directToResultPage());
}

QCoro::Task<void> IntensiveTrainTestProvider::directToResultPage() {
    // Turns null when the timer context object is destroyed, which is the sign after a wait that
    // members and steps must not be used.
    const QPointer<QObject> alive(timerContext_.get());
    // Taken before the wait, since the state may be reset by the time the result page is opened.
    const std::shared_ptr<TrainAiPaper> paper = state().trainAiPaper;
    const std::optional<int64_t> taskId = state().taskId;
    // An exception leaves this false, so it ends in the same message as a reported failure.
    bool stored = false;
    try {
        stored = co_await updateLocalResult();
    } catch (const std::exception& error) {
        clog(QStringLiteral("directToResultPage error: ") + finishError(error));
    }
    if (!alive) {
        co_return;
    }
    if (steps_.dismissLoading) {
        steps_.dismissLoading();
    }
    if (!stored) {
        // The learner is told and can leave; the back control stays free.
        if (steps_.toast) {
            steps_.toast(kSaveFailedMessage);
        }
        co_return;
    }
    if (steps_.showResult) {
        steps_.showResult(paper, taskId);
    }
}

// Returns true once the run is stored locally; a failed upload does not change that. False means
// that there was no paper, the page went away during the join or the store failed.
QCoro::Task<bool> IntensiveTrainTestProvider::updateLocalResult() {
    // Comes before trainSeconds_ is read, so the duration is final.
    stopTiming();
    const QPointer<QObject> alive(timerContext_.get());
    // The run as it is now: a page that goes meanwhile resets the state, not these.
    const std::shared_ptr<TrainAiPaper> paperHolder = state().trainAiPaper;
    const std::shared_ptr<DyeWordPinList> marksHolder = state().dyeWordPinList;
    const std::shared_ptr<QStringList> pathsHolder = state().allAudioUrls;
    const std::optional<int64_t> taskId = state().taskId;
    const auto queueLength = static_cast<int64_t>(state().wordsList->size());
    const int seconds = trainSeconds_;
    if (!paperHolder) {
        clog(QStringLiteral("updateLocalResult: no paper, nobody is logged in"));
        co_return false;
    }
    // These references outlast the waits because the holders above keep the objects alive in the
    // coroutine.
    TrainAiPaper& paper = *paperHolder;
    DyeWordPinList& marks = *marksHolder;
    QStringList& paths = *pathsHolder;

    dedupeDyeWordPins(marks, paths);
    // Each mark is paired with its path so that sorting moves both together.
    std::vector<std::pair<std::shared_ptr<DyeWordPin>, QString>> pairs;
    for (size_t i = 0; i < marks.size(); ++i) {
        pairs.emplace_back(marks[i], paths[static_cast<qsizetype>(i)]);
    }
    // Orders by sub, a missing one counting as 0. The stable sort keeps equal subs in the order
    // they were trained: subs 2, none, 1 become none, 1, 2.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return a.first->sub.value_or(0) < b.first->sub.value_or(0);
    });
    marks.clear();
    paths.clear();
    for (auto& [mark, path] : pairs) {
        marks.push_back(std::move(mark));
        paths.append(std::move(path));
    }
    // Counted after the repeats are gone, so a word read twice with the same pinyin counts once.
    paper.correctCount = correctCountOf(marks);
    paper.wrongCount = wrongCountOf(marks);
    paper.wordCount = wordCountOf(marks);
    paper.timeStamp = nowMs();
    paper.trainType = 2;
    paper.scoreType = paper.getWordTypeStr();
    paper.subCount = queueLength;
    paper.duration = seconds;
    if (taskId) {
        paper.duxueStudentTaskDetailId = *taskId;
    }
    // Marks the run as complete; _saveUnfinishedTrain writes 1 here.
    paper.localState = 0;

    // Queued with its readings kept before they are joined, so that a program closed during
    // the join, the store or an upload leaves the run for the start's retry.
    const bool onlineRun = online();
    const QStringList readings = intensiveJoinInputsOf(paths, onlineRun);
    BasicTrainUnjoined run;
    run.paper = paper;
    for (const auto& mark : marks) {
        // Stored by value, so the positions that the join writes later do not reach the queued
        // run.
        run.marks.push_back(*mark);
    }
    run.readings = readings;
    run.online = onlineRun;
    BasicTrainPendingUpload unjoined;
    unjoined.paperId = paper.id;
    unjoined.taskDetailId = intensiveTaskDetailId(taskId);
    unjoined.unjoined = std::move(run);
    const std::optional<BasicTrainPendingUpload> queued =
        BasicTrainPendingUploads::keepUnjoined(std::move(unjoined));
    // Reads from the paths named in the queued record when there is one, else from the original
    // readings.
    const QStringList inputs = queued ? queued->unjoined->readings : readings;

    // Has to finish before storeRun, as it fills start and ending in the marks that are written to
    // the database.
    const QString merged = co_await mergeRecordings(marks, inputs, onlineRun);
    // Leaves the queued record in place, so the run can still be joined and handed in later.
    if (!alive) {
        co_return false;
    }
    try {
        storeRun(services_.database, paper, marks);
    } catch (const std::exception& error) {
        clog(QStringLiteral("updateLocalResult database error: ") + finishError(error));
        // The learner is told to train again: the run is not handed in later.
        BasicTrainPendingUploads::withdraw(paper.id);
        co_return false;
    }
    clearCachedData(paper.id);
    if (steps_.refreshLatestTrain) {
        steps_.refreshLatestTrain();
    }
    // Passes the captured paper and task instead of calling uploadResult, which would read the
    // state again after it may have been reset.
    co_await uploadResultOf(paperHolder, taskId, marks, merged);
    if (!alive) {
        // Still a success, since the rows were stored before the upload; only the page's refresh
        // is skipped.
        co_return true;
    }
    if (steps_.refreshTrainWords) {
        steps_.refreshTrainWords();
    }
    co_return true;
}

// Entry for a caller that already has the joined file; takes the paper and task from the current
// state and does nothing without a paper.
QCoro::Task<void> IntensiveTrainTestProvider::uploadResult(DyeWordPinList marks,
                                                           QString mergedAudioPath) {
    const std::shared_ptr<TrainAiPaper> paper = state().trainAiPaper;
    if (!paper) {
        co_return;
    }
    const std::optional<int64_t> taskId = state().taskId;
    co_await uploadResultOf(paper, taskId, std::move(marks), std::move(mergedAudioPath));
}

QCoro::Task<void> IntensiveTrainTestProvider::uploadResultOf(std::shared_ptr<TrainAiPaper> paper,
                                                             std::optional<int64_t> taskId,
                                                             DyeWordPinList marks,
                                                             QString mergedAudioPath) {
    const QPointer<QObject> alive(timerContext_.get());
    BasicTrainPendingUpload upload =
        intensiveRecordOf(*paper, intensiveTaskDetailId(taskId), marks, mergedAudioPath);
    // Captures the pointer by value and answers false once the page's object is gone, letting the
    // upload ask without touching this provider.
    std::function<bool()> proceed = [alive] { return !alive.isNull(); };
    const bool posted = co_await BasicTrainPendingUploads::upload(std::move(upload), proceed);
    clog(QStringLiteral("task_logic uploadTrainResult end posted=") +
         (posted ? QStringLiteral("true") : QStringLiteral("false")));
    if (!alive) {
        co_return;
    }
    // Depends on the run having a task, not on whether the upload was posted.
    if (taskId && steps_.refreshTasks) {
        steps_.refreshTasks();
    }
}

void IntensiveTrainTestProvider::clear() {
    ++recordSession_;
    // Stopped before any save, so trainSeconds_ no longer changes while it is written.
    stopTiming();
    const TrainAiPaper* paper = state().trainAiPaper.get();
    if (finished_) {
        clog(QStringLiteral("clear: 训练已完成，直接 resetState"));
        resetState();
        return;
    }
    if (!paper || paper->overCount < 1) {
        clog(QStringLiteral("clear: overCount=0，直接 resetState"));
        resetState();
        return;
    }
    clog(QStringLiteral("clear: 训练未完成，调用 _saveUnfinishedTrain"));
    _saveUnfinishedTrain();
}

// Stores the interrupted run as a paper, its tested marks and placeholders for the words not yet
// reached, and fills the resume caches under the paper id. Works on copies, so the live state
// keeps its lists. Exceptions end in the log and do not reach clear.
void IntensiveTrainTestProvider::_saveUnfinishedTrain() {
    const IntensiveTrainTestModel& model = state();
    if (!model.trainAiPaper || model.trainAiPaper->id.isEmpty()) {
        clog(QStringLiteral("_saveUnfinishedTrain trainAiPaper.id 为空，跳过保存"));
        return;
    }
    try {
        TrainAiPaper paper = *model.trainAiPaper;
        paper.trainType = 2;
        paper.localState = 1;
        paper.scoreType = paper.getWordTypeStr();
        paper.timeStamp = nowMs();
        paper.duration = trainSeconds_;
        paper.subCount = static_cast<int64_t>(model.wordsList->size());
        if (model.taskId) {
            paper.duxueStudentTaskDetailId = *model.taskId;
        }
        // Keeps the whole word list, in its order and with repeats, which the stored marks alone
        // do not give back.
        resumeCaches().fullWordsLists[paper.id] = *model.wordsList;

        DyeWordPinList tested;
        for (const auto& mark : *model.dyeWordPinList) {
            tested.push_back(std::make_shared<DyeWordPin>(*mark));
        }
        QStringList paths = *model.allAudioUrls;
        dedupeDyeWordPins(tested, paths);
        paper.correctCount = correctCountOf(tested);
        paper.wrongCount = wrongCountOf(tested);

        // Compared by word alone, unlike the repeat check, which also looks at the pinyin.
        std::set<QString> testedWords;
        for (const auto& mark : tested) {
            testedWords.insert(mark->word.value_or(QString()));
        }
        // Words that an earlier save of this paper already stored need no second placeholder.
        std::set<QString> storedWords;
        try {
            for (const DyeWordPin& mark :
                 DyeWordPinDao(services_.database).getDyeWordPinListByAiPaper(paper.id)) {
                storedWords.insert(mark.word.value_or(QString()));
            }
        } catch (const std::exception& error) {
            clog(QStringLiteral("_saveUnfinishedTrain query existingPins error: ") +
                 finishError(error));
            // After a failed query only the tested words and those just added are left out, so the
            // save goes on.
            storedWords.clear();
        }
        // Guards against words that occur twice in the list. Words A, B, B, C, D with A tested and
        // D stored give placeholders for B and C.
        std::set<QString> added;
        DyeWordPinList untested;
        for (const TestWord& word : *model.wordsList) {
            if (testedWords.count(word.word) || storedWords.count(word.word) ||
                added.count(word.word)) {
                continue;
            }
            auto mark = std::make_shared<DyeWordPin>(DyeWordPin::fromTestWord(word));
            // A negative sub tells a placeholder from a tested word.
            mark->sub = -1;
            mark->paperId = paper.id;
            untested.push_back(std::move(mark));
            added.insert(word.word);
        }

        DBHelper::insertAll(services_.database, std::vector<TrainAiPaper>{paper});
        DBHelper::insertAll(services_.database, tested, true);
        if (!untested.empty()) {
            DBHelper::insertAll(services_.database, untested, true);
        }
        std::map<QString, QString> audio;
        for (size_t i = 0; i < tested.size() && static_cast<qsizetype>(i) < paths.size(); ++i) {
            // Repeats were removed above, so keys are unique and no path overwrites another.
            audio[markKey(*tested[i])] = paths[static_cast<qsizetype>(i)];
        }
        resumeCaches().audioUrls[paper.id] = std::move(audio);
        if (steps_.refreshLatestTrain) {
            steps_.refreshLatestTrain();
        }
        clog(QStringLiteral("_saveUnfinishedTrain stored id=") + paper.id +
             QStringLiteral(" tested=") + QString::number(tested.size()) +
             QStringLiteral(" untested=") + QString::number(untested.size()));
    } catch (const std::exception& error) {
        clog(QStringLiteral("_saveUnfinishedTrain error: ") + finishError(error));
        clog(QStringLiteral("_saveUnfinishedTrain stack: ") + currentStackTrace());
    }
}

// Leaves at once when no stop is running, otherwise waits for it first. Calls made during the wait
// do not open a second loading notice.
QCoro::Task<void> IntensiveTrainTestProvider::quitExam() {
    const QPointer<QObject> alive(timerContext_.get());
    if (stopInFlight_) {
        if (!quitWaiting_ && steps_.showLoading) {
            steps_.showLoading(QStringLiteral("请稍后..."));
        }
        quitWaiting_ = true;
        // Waits on a copy of the future, so the wait does not depend on the member staying set.
        QFuture<void> running = *stopInFlight_;
        co_await running;
        // The first waiting call to resume clears quitWaiting_, so a later one returns here and
        // leavePage runs once. alive is tested first because quitWaiting_ is a member.
        if (!alive || !quitWaiting_) {
            co_return;
        }
        quitWaiting_ = false;
        if (steps_.dismissLoading) {
            steps_.dismissLoading();
        }
    }
    if (steps_.leavePage) {
        steps_.leavePage();
    }
}

void IntensiveTrainTestProvider::stopForExitIfNeeded() {
    const TrainStatus status = state().currentTrainStatus;
    // In other states there is nothing to stop, and startStop is not called.
    if (status == TrainStatus::recording || status == TrainStatus::analyzing) {
        startStop(true);
    }
}
