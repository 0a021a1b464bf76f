#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/train_ai_paper_dao.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "new/base/page_builders/intensive_train_test_page_builder.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "support/clog_tail.h"
#include "support/spoken_pinyin_wav.h"
#include "support/standin_run_fixture.h"
#include "support/test_app_context.h"
#include "training/train_word_texts.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"

namespace {

// The pinyin holds one syllable per character, joined by commas, as in "chū,shēng" for 出生.
struct GivenWord {
    const char* word;
    const char* pinyin;
};
// The order matters: marks and expected lists refer to these words by index, and leaveIntensiveRun
// takes the sixth, 老师, as the word not yet read, so its read words have to come from the first
// five.
const GivenWord kWords[] = {{"出生", "chū,shēng"}, {"认真", "rèn,zhēn"},  {"学习", "xué,xí"},
                            {"朋友", "péng,yǒu"},  {"中国", "zhōng,guó"}, {"老师", "lǎo,shī"}};

TestWord testWord(const GivenWord& given) {
    TestWord word;
    word.word = QString::fromUtf8(given.word);
    word.pinyin = QString::fromUtf8(given.pinyin);
    word.type = QStringLiteral("1");
    return word;
}

// `sub` places the word within its run: a group number for a basic run, a position for an
// intensive one. A value of -1 marks a word not read yet, while an absent value counts as done,
// and the tests cover both. The fixed score of 72 and the collect flag let a test recognise them
// again in a reopened word list.
DyeWordPin mark(const QString& paperId, const GivenWord& given, std::optional<int64_t> sub) {
    DyeWordPin made = DyeWordPin::fromTestWord(testWord(given));
    made.paperId = paperId;
    made.sub = sub;
    made.score = 72.0;
    made.dye = QStringLiteral("00");
    made.pinDye = QStringLiteral("000,000");
    made.correct = 1;
    made.collect = 1;
    return made;
}

// Takes the text under "w" from each uploaded mark and keeps the order, so a group can be compared
// with a plain list of words.
QStringList uploadedWords(const QJsonArray& marks) {
    QStringList words;
    for (const auto& entry : marks) {
        words << entry.toObject()["w"].toString();
    }
    return words;
}

// The continuation and upload of runs left unfinished, for a signed-in learner on the suite's
// stand-in; the training pages it opens are noted instead of built.
class PracticeUnfinishedTrainTest : public StandinRunTest {
protected:
    PracticeUnfinishedTrainTest() : StandinRunTest(kRunUserId, kRunBucket) {}

    void SetUp() override {
        StandinRunTest::SetUp();
        // The builder is global and keeps `this`, so it has to be replaced before the fixture is
        // gone; TearDown does that. An empty widget is enough, since the tests look at the
        // arguments alone.
        BasicTrainTestPageBuilder::set([this](const BasicTrainTestPageArgs& args) -> QWidget* {
            basicPages.push_back(args);
            return new QWidget;
        });
        IntensiveTrainTestPageBuilder::set(
            [this](const IntensiveTrainTestPageArgs& args) -> QWidget* {
                intensivePages.push_back(args);
                return new QWidget;
            });
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }
    // Waits for running tasks first, so that work still under way finishes while the page builders
    // and the fixture they point to are in place.
    void TearDown() override {
        settle();
        BasicTrainTestPageBuilder::set({});
        IntensiveTrainTestPageBuilder::set({});
    }

    static Practice& practice() { return globalProvider().readNotifier(practiceProvider); }
    static const PracticeModel& model() { return practice().state(); }

    // Spins the event loop until the task set is empty, for at most 20 seconds. The assertion
    // returns from this helper only, so a timeout fails the test but the caller carries on.
    static void settle() {
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000));
    }

    // A localState of 1 means unfinished; a successful upload turns it to 0. An overCount of 3 out
    // of a subCount of 5 says that three groups are done, which decides how many groups a basic
    // run uploads.
    static TrainAiPaper unfinishedPaper(const QString& id, int64_t trainType, int64_t wordType) {
        TrainAiPaper paper;
        paper.id = id;
        paper.trainType = trainType;
        paper.wordType = wordType;
        paper.localState = 1;
        paper.timeStamp = 1'765'800'000'000;
        paper.overCount = 3;
        paper.subCount = 5;
        paper.wordCount = 100;
        paper.score = 80.0;
        paper.zcsScore = 80.0;
        return paper;
    }

    // Stores the paper with its marks and makes it the latest one.
    static void storeAsLatest(const TrainAiPaper& paper, const std::vector<DyeWordPin>& marks) {
        // Both inserts come before the reload, since the notifier picks its paper, and with it the
        // continue flag, from what the database holds at that moment.
        DBHelper::insertAll(appContext().database(), std::vector<TrainAiPaper>{paper});
        DBHelper::insertAll(appContext().database(), marks, true);
        practice().getLatestTrainAiPaper();
    }

    static TrainAiPaper stored(const QString& id) {
        const std::vector<TrainAiPaper> papers =
            TrainAiPaperDao(appContext().database()).getTrainAiPaperById(id);
        // An unknown id gives a default paper, so the caller's comparisons fail in the normal way
        // instead of reading the front of an empty vector.
        return papers.empty() ? TrainAiPaper(TrainAiPaper::Args{}) : papers.front();
    }

    // `ms` of a tone in the recorder's PCM form, made by sox; the run keeps the MP3 path beside
    // it.
    QString recording(const QString& name, int ms) const {
        // The tone goes into the .pcm file, while the returned .mp3 path names a file this helper
        // does not create. Both share one base name. The format is raw 16 kHz mono with signed
        // 16-bit samples, so 500 ms becomes "0.5" seconds, or 8000 samples in 16000 bytes.
        const QString pcm = QDir(context.folder()).filePath(name + QStringLiteral(".pcm"));
        const bool made = runToolToTheEnd(
            QStringLiteral("sox"),
            {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"),
             QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"),
             QStringLiteral("-e"), QStringLiteral("signed-integer"), QStringLiteral("-t"),
             QStringLiteral("raw"), pcm, QStringLiteral("synth"), QString::number(ms / 1000.0),
             QStringLiteral("sine"), QStringLiteral("330")});
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(made) << "sox";
        return QDir(context.folder()).filePath(name + QStringLiteral(".mp3"));
    }

    // An intensive run over the first five words and one word more, left by the learner after
    // the five: word i has a recording of recordedMs[i] (none for 0). Stored and cached the way
    // the training itself leaves a run; the latest paper afterwards.
    TrainAiPaper leaveIntensiveRun(const QString& id, const std::vector<int>& recordedMs,
                                   int64_t taskId = 0) {
        // Uses a real provider with its model filled in by hand, so the rows and caches come from
        // the provider's own leaving code and not from a copy of it in the test.
        IntensiveTrainTestProvider run(trainingServices(), IntensiveTrainTestModel{},
                                       appContext().evaluationRun());
        run.setClock([] { return int64_t{1'765'800'000'000}; });
        IntensiveTrainTestModel& left = run.mutableState();
        left.trainAiPaper->id = id;
        left.trainAiPaper->wordType = 0;
        left.trainAiPaper->score = 75.0;
        // Counts the words read, whether or not they have a recording: {0, 500, 0, 750, 0} gives
        // 5.
        left.trainAiPaper->overCount = static_cast<int64_t>(recordedMs.size());
        if (taskId > 0) {
            left.taskId = taskId;
        }
        for (size_t i = 0; i < recordedMs.size(); ++i) {
            left.wordsList->push_back(testWord(kWords[i]));
            left.dyeWordPinList->push_back(
                std::make_shared<DyeWordPin>(mark(id, kWords[i], static_cast<int64_t>(i))));
            // A word without a recording still adds an empty entry, which keeps the URL at index i
            // in step with the word and the mark at index i.
            left.allAudioUrls->append(recordedMs[i] > 0
                                          ? recording(id + u'_' + QString::number(i), recordedMs[i])
                                          : QString());
        }
        // This word gets no mark and no URL, so the queue is one longer than the list of marks and
        // the run counts as left midway.
        left.wordsList->push_back(testWord(kWords[5]));
        // Clearing is the step that leaves the run: it has to follow the whole setup above and
        // come before the reload, which looks for the stored paper.
        run.clear();
        practice().getLatestTrainAiPaper();
        return stored(id);
    }

    // A failed fetch is noted without stopping the test; a body that is not a JSON object yields
    // an empty one, so the checks on its fields fail next.
    QJsonObject storedObject(const QString& key) const {
        const PublicObject object = fetchPublicObject(OssUtils::publicUrl(key));
        EXPECT_EQ(object.status, 200) << key.toStdString();
        return QJsonDocument::fromJson(object.body).object();
    }

    // The score is part of the file name, so pass the paper as read back after the upload: a paper
    // with another score gives another key.
    static QString wordsKey(const TrainAiPaper& paper) {
        return QStringLiteral("zeltest/train/result/kt_") + dart::doubleToString(paper.score) +
               u'_' + paper.id + QStringLiteral(".json");
    }

    std::vector<BasicTrainTestPageArgs> basicPages;
    std::vector<IntensiveTrainTestPageArgs> intensivePages;
    QStringList toasts;
    // Declared last and so destroyed first: the toast connection ends with it, before the `toasts`
    // list that its lambda writes to is gone.
    QObject toastContext;
};

TEST_F(PracticeUnfinishedTrainTest, ABasicRunReopensItsPageWithWhatItWasStartedWith) {
    const QStringList nasal = TrainUtils::getSubTypeList(2);
    // The first case reads nasal[2], so the list needs at least three entries.
    ASSERT_GT(nasal.size(), 2);
    // The two switches get opposite values, so a mix-up between showing pinyin and playing audio
    // would show in the arguments.
    testPreferences().putBool(PreferenceKeys::trainShowPinDefault, false);
    testPreferences().putBool(PreferenceKeys::trainPlayAudioDefault, true);
    // Stays in place for every case, so the first four also prove that the saved single-training
    // choice is not handed to other kinds of training.
    testPreferences().putObject(
        PreferenceKeys::singleTrainRecord,
        nlohmann::ordered_json{{"selectSingleContentList",
                                nlohmann::ordered_json::array(
                                    {{{"content", "zh"}, {"index", 14}, {"title", "声母"}}})},
                               {"combinePy", ""}});
    // Each row pairs stored values with the arguments expected from them. The fallbacks are the
    // point: an unknown sub type "zz" gives index 0, a word count of 0 becomes 100, and the
    // unknown kind 9 opens the combined training.
    const struct Case {
        const char* name;
        int64_t wordType;
        QString scoreSubType;
        int64_t wordCount;
        int64_t taskId;
        BasicTrainType kind;
        int subTypeIndex;
        int shownWordCount;
        QString label;
    } cases[] = {
        {"a sub type of its kind", 2, nasal[2], 60, 0, BasicTrainType::nasalSound, 2, 60,
         QStringLiteral("前后鼻音")},
        {"a sub type its kind does not have", 2, QStringLiteral("zz"), 60, 0,
         BasicTrainType::nasalSound, 0, 60, QStringLiteral("前后鼻音")},
        {"no word count, a teacher task", 1, QString(), 0, 42, BasicTrainType::flatTongue, 0, 100,
         QStringLiteral("平翘舌")},
        {"a kind past the last", 9, QString(), 30, 0, BasicTrainType::all, 0, 30,
         QStringLiteral("综合训练")},
        {"a single training", 7, QString(), 30, 0, BasicTrainType::single, 0, 30,
         QStringLiteral("单项训练")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The builder appends, so without this the size check would fail from the second case on.
        basicPages.clear();
        TrainAiPaper paper = unfinishedPaper(QStringLiteral("123_1"), 1, c.wordType);
        paper.scoreSubType = c.scoreSubType;
        paper.wordCount = c.wordCount;
        paper.duxueStudentTaskDetailId = c.taskId;
        // No marks are stored: unlike an intensive run, a basic one reopens without them. The id
        // is the same in each case, so the paper just stored has to take the place of the one
        // before.
        storeAsLatest(paper, {});
        practice().continueLastTrain();
        ASSERT_EQ(basicPages.size(), 1u);
        const BasicTrainTestPageArgs& args = basicPages.front();
        EXPECT_EQ(args.basicTrainType, c.kind);
        EXPECT_EQ(args.subTypeIndex, c.subTypeIndex);
        EXPECT_EQ(args.wordCount, c.shownWordCount);
        EXPECT_FALSE(args.showPinyin);
        EXPECT_TRUE(args.autoPlay);
        EXPECT_EQ(args.taskId, std::optional<int64_t>(c.taskId)) << "the task as it is, 0 too";
        ASSERT_TRUE(args.trainTypeModelEntity);
        EXPECT_EQ(args.trainTypeModelEntity->type, 1);
        EXPECT_EQ(args.trainTypeModelEntity->wordType, c.wordType);
        EXPECT_EQ(args.trainTypeModelEntity->wordTypeName, c.label);
        // The paper's own 80 is not carried over; the reopened training starts from 0.
        EXPECT_EQ(args.trainTypeModelEntity->score, 0.0);
        const bool single = c.kind == BasicTrainType::single;
        EXPECT_EQ(args.trainTypeModelEntity->combinePy.has_value(), single);
        if (single) {
            ASSERT_TRUE(args.trainTypeModelEntity->selectSingleContentList);
            ASSERT_EQ(args.trainTypeModelEntity->selectSingleContentList->size(), 1u);
            EXPECT_EQ(args.trainTypeModelEntity->selectSingleContentList->front().content,
                      QStringLiteral("zh"));
        }
    }
    EXPECT_TRUE(intensivePages.empty());
}

TEST_F(PracticeUnfinishedTrainTest, AnIntensiveRunWithoutAQueueReopensWithItsReadWordsFirst) {
    const QString id = QStringLiteral("123_2");
    const struct Case {
        const char* name;
        int64_t wordType;
        int64_t taskId;
        IntensiveTrainType kind;
        std::optional<int64_t> shownTask;
    } cases[] = {
        {"collected words", 1, 0, IntensiveTrainType::collect, std::nullopt},
        {"a kind past the last, a teacher task", 9, 5, IntensiveTrainType::frequent, 5},
    };
    testPreferences().putBool(PreferenceKeys::trainShowPinDefault, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same paper id, so the first case's marks must be gone before the
        // second stores its own.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        intensivePages.clear();
        TrainAiPaper paper = unfinishedPaper(id, 2, c.wordType);
        paper.duxueStudentTaskDetailId = c.taskId;
        // With no cached queue, the word list is rebuilt from the marks: those with subs 0, 1 and
        // none come first as read (出生, 学习, 中国), then the two with -1 (认真, 朋友). Each part keeps the
        // stored order, and the resumed marks themselves are not reordered.
        storeAsLatest(paper,
                      {mark(id, kWords[0], 0), mark(id, kWords[1], -1), mark(id, kWords[2], 1),
                       mark(id, kWords[3], -1), mark(id, kWords[4], std::nullopt)});
        practice().continueLastTrain();
        ASSERT_EQ(intensivePages.size(), 1u);
        const IntensiveTrainTestPageArgs& args = intensivePages.front();
        EXPECT_EQ(args.intensiveTrainType, c.kind);
        EXPECT_TRUE(args.showPinyin);
        // A task id of 0 arrives as no task here, whereas the basic page receives the 0 itself.
        EXPECT_EQ(args.taskId, c.shownTask);
        ASSERT_TRUE(args.wordsList);
        EXPECT_EQ(trainWordTexts(*args.wordsList),
                  (QStringList{"出生", "学习", "中国", "认真", "朋友"}));
        EXPECT_EQ(args.wordsList->at(0).pinyin, QStringLiteral("chū,shēng"));
        EXPECT_EQ(args.wordsList->at(0).score, 72.0);
        EXPECT_EQ(args.wordsList->at(0).collect, 1);
        EXPECT_EQ(args.wordsList->at(0).wrongExtent, 0);
        ASSERT_TRUE(args.resumeTrainAiPaper);
        EXPECT_EQ(args.resumeTrainAiPaper->id, id);
        EXPECT_EQ(trainMarkTexts(args.resumeDyeWordPins),
                  (QStringList{"出生:0", "认真:-1", "学习:1", "朋友:-1", "中国:0"}));
    }
    EXPECT_TRUE(basicPages.empty());
}

// The difference from a rebuilt queue is 老师: it was never read and leaveIntensiveRun gave it no
// mark, yet it comes back in the word list and with a mark of -1.
TEST_F(PracticeUnfinishedTrainTest, AnIntensiveRunLeftInThisProgramReopensWithItsOwnQueue) {
    const QString id = QStringLiteral("123_3");
    leaveIntensiveRun(id, {0, 0});
    ASSERT_TRUE(model().isNeedContinueLastTrain);
    practice().continueLastTrain();
    ASSERT_EQ(intensivePages.size(), 1u);
    EXPECT_EQ(trainWordTexts(*intensivePages.front().wordsList),
              (QStringList{"出生", "认真", "老师"}));
    EXPECT_EQ(trainMarkTexts(intensivePages.front().resumeDyeWordPins),
              (QStringList{"出生:0", "认真:1", "老师:-1"}));
}

// Three dead ends in a row: no paper, a paper whose trainType is neither 1 nor 2, and an intensive
// paper without marks. The log has to hold exactly one line at the end, so the first two must stay
// silent there.
TEST_F(PracticeUnfinishedTrainTest, NothingOpensWithoutAPaperOfATrainingToReopen) {
    ClogTail log;
    practice().continueLastTrain();  // no paper at all
    TrainAiPaper other = unfinishedPaper(QStringLiteral("123_4"), 0, 0);
    storeAsLatest(other, {mark(other.id, kWords[0], 0)});
    practice().continueLastTrain();
    TrainAiPaper wordless = unfinishedPaper(QStringLiteral("123_5"), 2, 0);
    // One millisecond later than the previous paper, so that this one is the latest.
    wordless.timeStamp = *other.timeStamp + 1;
    storeAsLatest(wordless, {});
    practice().continueLastTrain();
    EXPECT_TRUE(basicPages.empty());
    EXPECT_TRUE(intensivePages.empty());
    EXPECT_EQ(log.linesWith(QStringLiteral("_continueIntensiveTrain")),
              QStringList{QStringLiteral("_continueIntensiveTrain: 没有字词数据，无法继续")});
}

TEST_F(PracticeUnfinishedTrainTest, ARunWithNothingDoneIsNotUploaded) {
    TrainAiPaper paper = unfinishedPaper(QStringLiteral("123_6"), 1, 1);
    // With no group done there is nothing to send: the flag is lowered, but the paper keeps
    // localState 1 and no request or toast appears.
    paper.overCount = 0;
    storeAsLatest(paper, {});
    ASSERT_TRUE(model().isNeedContinueLastTrain);
    QCoro::waitFor(practice().uploadUnfinishedTrain());
    EXPECT_FALSE(model().isNeedContinueLastTrain);
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_EQ(stored(paper.id).localState, 1);
    EXPECT_TRUE(toasts.isEmpty());

    // Nothing unfinished at all: only the flag goes.
    PracticeModel raised = model();
    raised.latestTrainAiPaper.reset();
    raised.isNeedContinueLastTrain = true;
    practice().setState(raised);
    QCoro::waitFor(practice().uploadUnfinishedTrain());
    EXPECT_FALSE(model().isNeedContinueLastTrain);
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(PracticeUnfinishedTrainTest, ABasicRunGoesUpWithItsDoneGroupsAndWithoutItsTask) {
    const QString id = QStringLiteral("123_7");
    TrainAiPaper paper = unfinishedPaper(id, 1, 1);
    paper.duxueStudentTaskDetailId = 42;
    // The missing sub of the second word counts as group 0, so that group gets two words. Group 3
    // lies beyond the three done groups of overCount and is left out.
    storeAsLatest(paper, {mark(id, kWords[0], 0), mark(id, kWords[1], std::nullopt),
                          mark(id, kWords[2], 2), mark(id, kWords[3], 3)});
    ASSERT_TRUE(model().isNeedContinueLastTrain);
    QCoro::waitFor(practice().uploadUnfinishedTrain());

    const TrainAiPaper sent = stored(id);
    EXPECT_EQ(sent.localState, 0);
    EXPECT_EQ(sent.duxueStudentTaskDetailId, 0);
    EXPECT_FALSE(model().isNeedContinueLastTrain);
    ASSERT_TRUE(model().latestTrainAiPaper);
    EXPECT_EQ(model().latestTrainAiPaper->localState, 0);
    EXPECT_TRUE(toasts.isEmpty());

    // Groups 0 to 2: two words, none, one; the word of group 3 was never done.
    const QJsonArray groups = storedObject(wordsKey(sent))["wordsList"].toArray();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(uploadedWords(groups[0].toArray()), (QStringList{"出生", "认真"}));
    EXPECT_TRUE(groups[1].toArray().isEmpty());
    EXPECT_EQ(uploadedWords(groups[2].toArray()), QStringList{"学习"});
    EXPECT_TRUE(groups[0].toArray()[0].toObject().contains("collect"));
    EXPECT_FALSE(groups[0].toArray()[0].toObject().contains("sc"));

    const QJsonObject posted = lastPostedBody(kSaveScore);
    EXPECT_EQ(posted["wid"].toString(), id);
    EXPECT_EQ(posted["overCount"].toInt(), 3);
    EXPECT_EQ(posted["wordsUrl"].toString(), OssUtils::publicUrl(wordsKey(sent)));
    EXPECT_EQ(posted["duxueStudentTaskDetailId"].toVariant().toLongLong(), 0);
    EXPECT_EQ(posted["ev"].toString(), sent.ev);
    // The words file has to be up before the record is posted, since the record carries its URL.
    EXPECT_LT(requestIndex(u'/' + kRunBucket + u'/' + wordsKey(sent)), requestIndex(kSaveScore));
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty()) << "no retry is queued";
}

TEST_F(PracticeUnfinishedTrainTest, AnIntensiveRunGoesUpWithItsRecordingsJoinedAndSpanned) {
    const QString id = QStringLiteral("123_8");
    // Recordings for the second and the fourth of five words read.
    leaveIntensiveRun(id, {0, 500, 0, 750, 0}, 42);
    ASSERT_TRUE(model().isNeedContinueLastTrain);
    // Shows that the task was really stored, so the 0 found after the upload comes from the upload
    // itself.
    ASSERT_EQ(stored(id).duxueStudentTaskDetailId, 42);
    QCoro::waitFor(practice().uploadUnfinishedTrain());
    EXPECT_TRUE(toasts.isEmpty());

    const TrainAiPaper sent = stored(id);
    EXPECT_EQ(sent.localState, 0);
    EXPECT_EQ(sent.duxueStudentTaskDetailId, 0);
    EXPECT_EQ(sent.auFormat, QStringLiteral("mp3"));
    EXPECT_FALSE(model().isNeedContinueLastTrain);
    // The read words only, each with its piece of the joined recording or none.
    const std::vector<DyeWordPin> rows =
        DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id);
    // 老师, the sixth word, was not read and has no row left after the upload.
    EXPECT_EQ(trainMarkTexts(rows),
              (QStringList{"出生:0", "认真:1", "学习:2", "朋友:3", "中国:4"}));
    // Spans are offsets in milliseconds into the joined recording. The second word takes 0 to 500,
    // and the fourth starts where that ends: 500 + 750 = 1250. Words without a recording get 0 to
    // 0 and do not move the offset.
    const std::pair<int64_t, int64_t> spans[] = {{0, 0}, {0, 500}, {0, 0}, {500, 1250}, {0, 0}};
    ASSERT_EQ(rows.size(), std::size(spans));
    for (size_t i = 0; i < rows.size(); ++i) {
        // The -1 stands for a missing value, so a span that was never written cannot pass for the
        // expected 0.
        EXPECT_EQ(std::make_pair(rows[i].start.value_or(-1), rows[i].ending.value_or(-1)), spans[i])
            << i;
    }
    // The words file carries the spans too.
    const QJsonObject file = storedObject(wordsKey(sent));
    EXPECT_EQ(file["word"].toArray(), file["words"].toArray());
    const QJsonArray words = file["words"].toArray();
    ASSERT_EQ(words.size(), 5);
    EXPECT_EQ(words[3].toObject()["s"].toInt(), 500);
    EXPECT_EQ(words[3].toObject()["e"].toInt(), 1250);

    const QString audioKey = QStringLiteral("zeltest/train/result/") + id + QStringLiteral(".mp3");
    const PublicObject audio = fetchPublicObject(OssUtils::publicUrl(audioKey));
    ASSERT_EQ(audio.status, 200);
    EXPECT_GT(audio.body.size(), 5000) << "an MP3 of both recordings";
    const qsizetype audioAt = requestIndex(u'/' + kRunBucket + u'/' + audioKey);
    // Fixes the order of the three requests: words file, recording, then the record that completes
    // the upload.
    EXPECT_LT(requestIndex(u'/' + kRunBucket + u'/' + wordsKey(sent)), audioAt);
    EXPECT_LT(audioAt, requestIndex(kSaveScore));
    const QJsonObject posted = lastPostedBody(kSaveScore);
    EXPECT_EQ(posted["wid"].toString(), id);
    EXPECT_EQ(posted["auFormat"].toString(), QStringLiteral("mp3"));
    EXPECT_EQ(posted["duxueStudentTaskDetailId"].toVariant().toLongLong(), 0);
    // A successful upload also drops the cached recordings and words of this run.
    EXPECT_FALSE(IntensiveTrainTestProvider::getCachedAudioUrls(id));
    EXPECT_FALSE(IntensiveTrainTestProvider::getCachedWordsList(id));
}

// The two cases fail at different depths: the basic run at its final record, with the words file
// already sent, and the intensive run at its recording. Either way the local run must look as if
// no upload had been tried.
TEST_F(PracticeUnfinishedTrainTest, ARefusedUploadLeavesTheRunUnfinishedAndSaysSo) {
    const struct Case {
        const char* name;
        int64_t trainType;
        QString refusedPath;
    } cases[] = {
        {"the record of a basic run", 1, kSaveScore},
        {"the recording of an intensive run", 2,
         u'/' + kRunBucket + QStringLiteral("/zeltest/train/result/123_9.mp3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Paper id, server script and toasts are shared between the cases, so each of them starts
        // from nothing.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        ASSERT_TRUE(server->reset());
        toasts.clear();
        const QString id = QStringLiteral("123_9");
        TrainAiPaper before = unfinishedPaper(id, 1, 1);
        if (c.trainType == 2) {
            before = leaveIntensiveRun(id, {600, 0}, 42);
        } else {
            before.duxueStudentTaskDetailId = 42;
            storeAsLatest(before, {mark(id, kWords[0], 0), mark(id, kWords[1], 1)});
        }
        // Read before the attempt, because a successful intensive upload rewrites these rows with
        // spans and drops the unread word.
        const std::vector<DyeWordPin> marksBefore =
            DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id);
        // The refusal is scripted for five requests, so a repeated request to the same path is
        // refused as well.
        ASSERT_TRUE(server->script(StandinServer::Script(c.refusedPath).status(500).times(5)));
        QCoro::waitFor(practice().uploadUnfinishedTrain());

        EXPECT_EQ(toasts, QStringList{Practice::kUploadFailedMessage});
        const TrainAiPaper kept = stored(id);
        EXPECT_EQ(kept.localState, 1);
        EXPECT_EQ(kept.score, before.score) << "the scores as they were, not reduced";
        EXPECT_EQ(kept.duxueStudentTaskDetailId, 42);
        EXPECT_EQ(
            trainMarkTexts(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id)),
            trainMarkTexts(marksBefore));
        EXPECT_TRUE(model().isNeedContinueLastTrain);
        ASSERT_TRUE(model().latestTrainAiPaper);
        EXPECT_EQ(model().latestTrainAiPaper->localState, 1);
        EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());
        // Compares two booleans: the cache must exist for the intensive case and must not for the
        // basic one, which has no recordings.
        EXPECT_EQ(c.trainType == 2, IntensiveTrainTestProvider::getCachedAudioUrls(id).has_value())
            << "the recordings stay for the next attempt";
    }

    // The next attempt goes through.
    ASSERT_TRUE(server->reset());
    QCoro::waitFor(practice().uploadUnfinishedTrain());
    EXPECT_EQ(stored(QStringLiteral("123_9")).localState, 0);
    EXPECT_FALSE(model().isNeedContinueLastTrain);
}

}  // namespace
