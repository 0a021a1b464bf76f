#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/dye_word_pin_dao.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/utils/preference_keys.h"
#include "new/utils/session_services.h"
#include "normal_exam/normal_exam_test/normal_exam_test_fixture.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/mine/widget/mine_basic_record_card.h"
#include "support/controls_grab.h"
#include "widget/text/custom_text.h"

namespace {

using std::chrono::milliseconds;

// Serves both as the prefix of the object keys and, turned into a public address, as the urlPath
// expected in the stored paper.
const QString kCourseFolder = QStringLiteral("zeltest/test_org_bc/");

// The part names the kind of item: a paper id of u_1 with the part _term gives
// zeltest/test_org_bc/u_1_term.mp3.
QString recordingKey(const QString& paperId, const char* part) {
    return kCourseFolder + paperId + QString::fromLatin1(part) + QStringLiteral(".mp3");
}

// The score is passed as finished text, so a test states the rounding it expects instead of
// repeating the calculation: 86.3 gives result/kt_86.3_ followed by the paper id and .json.
QString resultKey(const QString& paperId, const char* score) {
    return kCourseFolder + QStringLiteral("result/kt_") + QString::fromLatin1(score) + u'_' +
           paperId + QStringLiteral(".json");
}

// A recording where the test engine leaves one.
void writeRecording(const QString& path) {
    // The folder may not exist yet in a fresh test environment. If the file can't be opened, the
    // assertion ends this helper but not the calling test, which goes on with the failure
    // recorded.
    QFile file(FileUtils::ensureDirectoryExists(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID3 recording");
}

// The success flag follows from the code, so 200 gives an accepted answer and any other code a
// well-formed refusal that carries the message.
QByteArray scoreEnvelope(int code, const char* message) {
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"success", code == 200}, {"code", code}, {"msg", message}}.dump());
}

}  // namespace

// An item scored by hand, as a page hands it on once the engine's part is done.
class NormalExamResultSavingTest : public NormalExamTestEngineTest {
protected:
    // Sets up the item, gives its paper an id of its own, fills in marks and score directly and
    // puts a recording on disk. The returned subject is the one the provider holds, so a test can
    // check that a page received the same object.
    std::shared_ptr<TestSubject> scoredItem(
        int64_t type, double score,
        DyeWordPinList marks = normalExamWords({{"朋友", "péng,yǒu"}})) {
        provider->initData(type, QStringLiteral("春"));
        // Papers made within one millisecond would share their id.
        provider->mutableState().aiPaper->id =
            kNormalExamUser +
            QStringLiteral("_17658000000%1").arg(++papersMade, 2, 10, QLatin1Char('0'));
        const auto subject = provider->getTestSubject();
        subject->type = type;
        subject->dyeWordPins = std::move(marks);
        subject->score = score;
        // The path is derived from the paper id, so this has to come after the id was replaced;
        // otherwise the upload would look for a file that isn't there.
        writeRecording(ArticleReadingTestProvider::recordingPathOf(paper().id));
        return subject;
    }

    // Raised before it is used, so the first paper's id ends in 01 and the second's in 02. The
    // leading zero keeps the ids equally long up to 99 papers.
    int papersMade = 0;

    // Looks up the id of the current paper at the time of the call, so after a clear it no longer
    // finds the rows of the item before.
    std::vector<AiPaper> storedPapers() const {
        return AiPaperDao(appContext().database()).getAiPaperById(paper().id);
    }
    std::vector<DyeWordPin> storedMarks() const {
        return DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paper().id);
    }
};

TEST_F(NormalExamResultSavingTest, AScoredWordsItemGoesUpInOrderThenIsStoredAndShown) {
    // Read through the engine and not built by hand, because the checks on dye and speed below
    // need values that the scoring itself produced.
    readWords(normalExamWords({{"朋友", "péng,yǒu"}, {"学习", "xué,xí"}}), {{95, 95, 95}});
    const std::shared_ptr<AiPaper> scored = model().aiPaper;
    const std::shared_ptr<TestSubject> item = model().testSubject;
    const QString id = scored->id;
    NormalExamResultTarget target = courseTarget();
    // The posted courseId is expected to be this value, and the contentIndex the section set next;
    // distinct values show which target field each one comes from.
    target.normalCourseId = QStringLiteral("nc-1");
    target.sectionIndex = 5;
    finish(target);

    const QString score = dart::toStringAsFixed(item->score, 1);
    const QString audioKey = recordingKey(id, "_term");
    const QString fileKey = kCourseFolder + "result/kt_" + score + u'_' + id + ".json";
    const qsizetype audioAt = requestIndex(objectRequest(audioKey));
    const qsizetype fileAt = requestIndex(objectRequest(fileKey));
    const qsizetype recordAt = requestIndex(kScoreRecordRequest);
    // Only the recording's position is checked against zero, because the other two must be greater
    // and are thereby found as well. The order matters: the record names the result file, so that
    // file has to be up before the record is posted.
    ASSERT_GE(audioAt, 0);
    EXPECT_GT(fileAt, audioAt);
    EXPECT_GT(recordAt, fileAt);
    EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl(audioKey)).body, QByteArray("ID3 recording"));

    const PublicObject file = fetchPublicObject(OssUtils::publicUrl(fileKey));
    ASSERT_EQ(file.status, 200);
    const auto content = nlohmann::ordered_json::parse(file.body.toStdString());
    // The ordered JSON type keeps the keys as they stand in the file, so this comparison covers
    // their order as well as their names.
    std::vector<std::string> keys;
    for (const auto& [name, value] : content.items()) {
        keys.push_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"wordResult", "termResult", "articleResult",
                                              "topicResult"}));
    EXPECT_TRUE(content["wordResult"].is_null());
    EXPECT_TRUE(content["articleResult"].is_null());
    EXPECT_TRUE(content["topicResult"].is_null());
    // A words item fills termResult, with one entry per word: two words give two entries although
    // they have four syllables.
    ASSERT_EQ(content["termResult"].size(), 2u);

    const QJsonObject record = postedRecord();
    EXPECT_EQ(record["id"].toString(), id);
    EXPECT_EQ(record["userId"].toString(), kNormalExamUser);
    EXPECT_EQ(record["subIndex"].toInt(), 1);
    EXPECT_EQ(record["contentId"].toString(), QStringLiteral("c-7"));
    EXPECT_EQ(record["courseId"].toString(), QStringLiteral("nc-1"));
    EXPECT_EQ(record["contentIndex"].toInt(), 5) << "the section, not the item's index";
    EXPECT_EQ(record["contentName"].toString(), QStringLiteral("常用词语"));
    // Compared as text, so the check holds whether the id is sent as a number or as a string.
    EXPECT_EQ(record["duxueStudentTaskDetailId"].toVariant().toString(), QStringLiteral("42"));
    EXPECT_EQ(record["wordResult"].toString(), OssUtils::publicUrl(fileKey));
    EXPECT_DOUBLE_EQ(record["score"].toDouble(), item->score);
    EXPECT_EQ(record["rank"].toInt(), 999);
    EXPECT_EQ(record["engine"].toInt(), 51);
    EXPECT_EQ(record["testSource"].toString(), QStringLiteral("pc"));

    const std::vector<AiPaper> papers = storedPapers();
    ASSERT_EQ(papers.size(), 1u);
    // An ordinary course item is stored with type 1, whereas a compare course item gets type 2;
    // the kind of item is in subIndex.
    EXPECT_EQ(papers.front().type, 1);
    EXPECT_EQ(papers.front().subIndex, 1);
    EXPECT_EQ(papers.front().version, 13);
    EXPECT_EQ(papers.front().contentId, QStringLiteral("c-7"));
    EXPECT_EQ(papers.front().articleTitle, QStringLiteral("常用词语"));
    EXPECT_EQ(papers.front().duxueStudentTaskDetailId, 42);
    EXPECT_EQ(papers.front().wordResult, OssUtils::publicUrl(fileKey));
    EXPECT_EQ(papers.front().urlPath, OssUtils::publicUrl(kCourseFolder));
    // A words item keeps its reading speed in the second slot, and the stored row must agree with
    // the paper in memory.
    EXPECT_EQ(papers.front().speed2, scored->speed2);
    const std::vector<DyeWordPin> marks = storedMarks();
    ASSERT_EQ(marks.size(), 2u);
    for (const DyeWordPin& mark : marks) {
        EXPECT_EQ(mark.sub, 1);
        EXPECT_FALSE(mark.dye.value_or(QString()).isEmpty()) << "marked by the scoring";
    }

    ASSERT_EQ(resultPages.size(), 1u);
    EXPECT_EQ(resultPages.front().aiPaper, scored);
    EXPECT_EQ(resultPages.front().testSubject, item);
    EXPECT_EQ(resultPages.front().taskId, 42);
    EXPECT_TRUE(resultPages.front().afterTest);
    EXPECT_TRUE(topicPages.empty());
    // Sorted because the order of the refreshes is not part of the rule. Comparing the whole list
    // still catches a refresh that is missing, extra or repeated.
    QStringList refreshed = refreshes;
    refreshed.sort();
    EXPECT_EQ(refreshed, (QStringList{"basic", "tasks", "tone", "week"}));
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u',').toStdString();

    EXPECT_TRUE(updatedWords.empty()) << "the word bank waits a second";
    // The scheduler is advanced by hand, so the check before this line sees the state ahead of the
    // delay and the one after it sees the update, without real waiting.
    scheduler->advance(milliseconds(ArticleReadingTestProvider::kUpdateWordsDelayMs));
    EXPECT_EQ(updatedWords.size(), 1u);
}

TEST_F(NormalExamResultSavingTest, ALessonsRecordShowsItsKindAndTheTimeItWasTaken) {
    // Characters and words courses are both tested as words (type 1).
    const DyeWordPinList characters = normalExamWords({{"八", "bā"}, {"水", "shuǐ"}});
    // One word of several syllables is enough to make a list count as words: this one also holds
    // the single character 八 and is still expected under the heading for words.
    const DyeWordPinList words = normalExamWords({{"朋友", "péng,yǒu"}, {"八", "bā"}});
    // The two rows of type 1 differ only in their marks, so the heading can't be derived from the
    // type alone.
    const struct {
        int64_t type;
        DyeWordPinList marks;
        QString category;
    } kinds[] = {
        {0, characters, QStringLiteral("单音节字词")},
        {1, characters, QStringLiteral("单音节字词")},
        {1, words, QStringLiteral("多音节词语")},
        {kPassageTextType, words, QStringLiteral("朗读短文")},
        {3, words, QStringLiteral("我的一天")},  // a topic is listed by its title
    };
    // The session gets the same user id that the papers are made with, before the list of records
    // is loaded.
    sessionStore().putObject(PreferenceKeys::userInfo,
                             nlohmann::ordered_json{{"userId", kNormalExamUser.toStdString()}});
    MineDesktopProvider& mine = globalProvider().readNotifier(mineDesktopProvider);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.category.toStdString() + " of type " + std::to_string(kind.type));
        scoredItem(kind.type, 88.5, kind.marks);
        // Set for every kind although only the topic should show it; the other rows would reveal a
        // heading wrongly taken from the title.
        provider->mutableState().aiPaper->topicTitle = QStringLiteral("我的一天");
        const QString id = paper().id;
        NormalExamResultTarget target = courseTarget();
        // The lesson is saved as one that belongs to no task.
        target.taskId.reset();
        // The row shows the time to the minute, so a record taken at 10:15:40 reads 10:15 and
        // would seem older than its own start. A minute of slack on both sides absorbs this.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
        finish(target);
        QCoro::waitFor(mine.getBasicTestRecord());

        const MineDesktopModel& model = globalProvider().read(mineDesktopProvider);
        ASSERT_FALSE(model.basicResultList.empty());
        // The rounds add to the same list, so the newest record must be first for the checks below
        // to look at this round's item.
        ASSERT_EQ(model.basicResultList.front().id, id) << "the newest record comes first";
        MineBasicRecordCard card(model, {}, appContext().delayScheduler());
        const QWidget* row = card.findChild<QWidget*>(QStringLiteral("mineBasicRecordRow"));
        ASSERT_NE(row, nullptr);
        QStringList texts;
        for (const CustomText* text : row->findChildren<CustomText*>()) {
            texts << text->displayedText();
        }
        // The checks go by position, the kind first and the time last, so a row with another
        // number of texts must stop the test before it is indexed.
        ASSERT_EQ(texts.size(), 4);
        EXPECT_EQ(texts[0], kind.category);
        const QDateTime taken = QDateTime::fromString(texts[3], QStringLiteral("yyyy-MM-dd HH:mm"));
        ASSERT_TRUE(taken.isValid()) << texts[3].toStdString();
        EXPECT_GE(taken, before);
        EXPECT_LE(taken, QDateTime::currentDateTime().addSecs(60));
        // The topic is the last kind, so the picture is taken when the earlier records are in the
        // list too.
        if (kind.type == 3) {
            card.resize(720, 300);
            EXPECT_TRUE(saveControlGrab(card, QStringLiteral("mine_basic_records_after_lessons")));
        }
    }
}

TEST_F(NormalExamResultSavingTest, TheResultFileIsNamedAfterTheScoreToOneDecimal) {
    // The scores cover rounding up (86.26 to 86.3), rounding down (72.04 to 72.0), a carry into
    // the whole number (59.95 to 60.0) and a whole score that keeps its decimal (90 to 90.0). Each
    // row also pairs an item type with its recording suffix and its key in the result file.
    const struct {
        int64_t type;
        double score;
        const char* part;
        const char* written;
        const char* filled;
    } cases[] = {
        {1, 86.26, "_term", "86.3", "termResult"},
        {0, 90, "_word", "90.0", "wordResult"},
        {2, 72.04, "_article", "72.0", "articleResult"},
        {3, 59.95, "_topic", "60.0", "topicResult"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // A new item and a new id for each round, so requests left from earlier rounds can't
        // satisfy the checks.
        provider->clear();
        scoredItem(c.type, c.score);
        const QString id = paper().id;
        finish(courseTarget());
        EXPECT_GE(requestIndex(objectRequest(recordingKey(id, c.part))), 0);
        const PublicObject file = fetchPublicObject(OssUtils::publicUrl(resultKey(id, c.written)));
        ASSERT_EQ(file.status, 200);
        const auto content = nlohmann::ordered_json::parse(file.body.toStdString());
        for (const auto& [name, value] : content.items()) {
            // Exactly the key of this item's kind may hold a value: the comparison fails both when
            // that key is null and when another one is filled.
            EXPECT_EQ(value.is_null(), name != c.filled) << name;
        }
        EXPECT_EQ(postedRecord()["id"].toString(), id);
    }
}

TEST_F(NormalExamResultSavingTest, AnUnansweredRecordKeepsTheAttemptOfATestButNotOfAFreeReading) {
    // The rows differ in the way the item is saved: through next, through the saving call with its
    // error flag set, or as a free reading. The last three columns tell what must remain although
    // the record gets no answer.
    const struct {
        const char* name;
        int64_t type;
        bool freeReading;
        bool errorReturn;
        bool stored;
        bool resultPage;
        bool topicPage;
    } cases[] = {
        {"passage", 2, false, false, true, true, false},
        {"topic", 3, false, true, true, false, true},
        {"free reading", 2, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        provider->clear();
        resultPages.clear();
        topicPages.clear();
        refreshes.clear();
        updatedWords.clear();
        // The connection is dropped for up to three requests, so a repeated attempt to post the
        // record would go unanswered as well.
        ASSERT_TRUE(server->script(
            StandinServer::Script(kScoreRecordRequest).closeWithoutReply().times(3)));
        const auto subject = scoredItem(c.type, 80);
        const QString id = paper().id;
        if (c.freeReading) {
            // Awaited directly because its return value is part of the check; the other two ways
            // are started as tasks and finished by settle.
            const bool saved = QCoro::waitFor(provider->saveReadingRecording(
                ArticleReadingTestProvider::recordingPathOf(id), QStringLiteral("c-7"), 2,
                QStringLiteral("春"), QStringLiteral("QSEH1511"), 42.4, QStringLiteral("1")));
            EXPECT_FALSE(saved);
        } else if (c.errorReturn) {
            appContext().tasks().start(provider->saveNormalExamResultToLocal(
                model().aiPaper, subject, courseTarget(), 0, true));
        } else {
            appContext().tasks().start(provider->next(courseTarget()));
        }
        settle();
        // Moves past the word bank's delay, so the empty list checked below means that no update
        // was due and not that it was still waiting.
        scheduler->advance(milliseconds(ArticleReadingTestProvider::kUpdateWordsDelayMs));
        EXPECT_GE(requestIndex(kScoreRecordRequest), 0) << "the record was sent";
        EXPECT_EQ(storedPapers().size(), c.stored ? 1u : 0u);
        EXPECT_EQ(storedMarks().size(), c.stored ? 1u : 0u);
        EXPECT_EQ(resultPages.size(), c.resultPage ? 1u : 0u);
        ASSERT_EQ(topicPages.size(), c.topicPage ? 1u : 0u);
        if (c.topicPage) {
            EXPECT_EQ(topicPages.front().audioPath, ArticleReadingTestProvider::recordingPathOf(id))
                << "the recording the test made";
        }
        // The task list is refreshed once the service has answered. Silence doesn't count as an
        // answer, while a refusal does, as the next test shows.
        EXPECT_FALSE(refreshes.contains(QStringLiteral("tasks")));
        EXPECT_TRUE(updatedWords.empty()) << "passages and topics update no word bank";
    }
}

TEST_F(NormalExamResultSavingTest, ARefusedRecordCountsAsAnsweredAndTheServiceSaysWhy) {
    // The refusal is in the body's code, with no failing HTTP status scripted. That makes it an
    // answer from the service, unlike a dropped connection, so the item is stored and shown and
    // the tasks are refreshed.
    ASSERT_TRUE(server->script(
        StandinServer::Script(kScoreRecordRequest).body(scoreEnvelope(500, "记录保存失败"))));
    scoredItem(1, 88);
    finish(courseTarget());
    EXPECT_TRUE(toasts.contains(QStringLiteral("记录保存失败")));
    EXPECT_EQ(storedPapers().size(), 1u);
    EXPECT_EQ(resultPages.size(), 1u);
    EXPECT_TRUE(refreshes.contains(QStringLiteral("tasks")));
}

TEST_F(NormalExamResultSavingTest, AFileThatDoesNotGoUpIsToldAndTheRestIsStillSent) {
    // fileNamed tells whether the record still refers to a result file. A lost recording leaves
    // that reference intact; a lost result file leaves nothing to refer to.
    const struct {
        const char* name;
        const char* toast;
        bool fileNamed;
    } cases[] = {
        {"recording", "音频上传失败", true},
        {"result file", "结果文件上传失败", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        provider->clear();
        // The toasts are compared as a whole list further down, so one left from the round before
        // would fail the check.
        toasts.clear();
        scoredItem(2, 75);
        const QString id = paper().id;
        // The case name also selects the upload that fails, so renaming a case changes what it
        // tests. The 75.0 in the key has to match the score of 75 given above.
        const QString failing = QString::fromLatin1(c.name) == u"recording"
                                    ? recordingKey(id, "_article")
                                    : resultKey(id, "75.0");
        ASSERT_TRUE(server->script(StandinServer::Script(objectRequest(failing)).status(500)));
        finish(courseTarget());
        EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
        const QJsonObject record = postedRecord();
        EXPECT_EQ(record["id"].toString(), id);
        EXPECT_EQ(record["wordResult"].toString().isEmpty(), !c.fileNamed);
        const std::vector<AiPaper> papers = storedPapers();
        ASSERT_EQ(papers.size(), 1u);
        // A missing result file has two forms: an empty wordResult in the posted record, and no
        // value at all in the stored paper.
        EXPECT_EQ(papers.front().wordResult.has_value(), c.fileNamed);
        EXPECT_EQ(resultPages.size(), 1u);
        resultPages.clear();
    }
}

TEST_F(NormalExamResultSavingTest, AFreeReadingIsStoredOnlyOnceItsRecordingWentUpAndWasPosted) {
    // The paper is taken as the fixture made it, without scoredItem, because that helper would put
    // a recording on disk and the first attempt needs it absent.
    const QString id = paper().id;
    const QString recording = ArticleReadingTestProvider::recordingPathOf(id);
    EXPECT_FALSE(QCoro::waitFor(
        provider->saveReadingRecording(recording, QStringLiteral("c-7"), 2, QStringLiteral("春"),
                                       QStringLiteral("QSEH1511"), 42.4, QStringLiteral("1"))))
        << "no recording on disk";
    settle();
    // An index of -1 means no such request: without its recording uploaded, the reading isn't
    // posted either.
    EXPECT_EQ(requestIndex(kScoreRecordRequest), -1);
    EXPECT_TRUE(storedPapers().empty());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("音频上传失败")});

    // The same paper id is used again, so the failed first attempt must not have left anything
    // that blocks the second.
    writeRecording(recording);
    EXPECT_TRUE(QCoro::waitFor(
        provider->saveReadingRecording(recording, QStringLiteral("c-7"), 2, QStringLiteral("春"),
                                       QStringLiteral("QSEH1511"), 42.4, QStringLiteral("room"))));
    settle();
    const std::vector<AiPaper> papers = storedPapers();
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_EQ(papers.front().subIndex, 2);
    EXPECT_EQ(papers.front().score, 0);
    // The speaking time of 42.4 is stored as the whole number 42.
    EXPECT_EQ(papers.front().topicSpeakSec, 42);
    EXPECT_EQ(papers.front().roomType, 0) << "a room type that is no number";
    EXPECT_EQ(papers.front().articleTitle, QStringLiteral("春"));
    // A free reading is stored with a score of 0, so its result file is named with 0.0.
    const PublicObject file = fetchPublicObject(OssUtils::publicUrl(resultKey(id, "0.0")));
    ASSERT_EQ(file.status, 200);
    // The passage key holds an empty array and not null: the file still says which kind of item it
    // is, though there are no marks.
    EXPECT_EQ(nlohmann::ordered_json::parse(file.body.toStdString())["articleResult"],
              nlohmann::ordered_json::array());
    EXPECT_EQ(postedRecord()["courseId"].toString(), QStringLiteral("QSEH1511"));
    EXPECT_EQ(postedRecord()["contentIndex"].toInt(), 2);
    EXPECT_TRUE(refreshes.contains(QStringLiteral("basic")));
    EXPECT_TRUE(resultPages.empty()) << "the free-reading page stays";
}

TEST_F(NormalExamResultSavingTest, APaperIdThatIsNoFileNameIsNeitherRecordedNorWritten) {
    // The id becomes part of file names and object keys. With ../ in it, a path built from it
    // would lead out of the recordings folder, so the item has to be turned down before the engine
    // or the server is reached.
    provider->mutableState().aiPaper->id = QStringLiteral("../123_1");
    provider->initData(1);
    provider->startRecording(twoWordsReference(), 1);
    EXPECT_FALSE(provider->isRecording());
    EXPECT_TRUE(engine->paths.isEmpty());
    EXPECT_EQ(speechErrors.size(), 1u);

    // The item is given a type and marks, so the paper id remains the reason why finish sends and
    // stores nothing.
    provider->getTestSubject()->type = 1;
    provider->getTestSubject()->dyeWordPins = normalExamWords({{"朋友", "péng,yǒu"}});
    finish(courseTarget());
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(
        AiPaperDao(appContext().database()).getAiPaperById(QStringLiteral("../123_1")).empty());
    EXPECT_TRUE(resultPages.empty());
    EXPECT_FALSE(QCoro::waitFor(provider->saveReadingRecording(
        QStringLiteral("x.mp3"), QStringLiteral("c"), 0, QStringLiteral("t"), QStringLiteral("c"),
        1, QStringLiteral("0"))));
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(NormalExamResultSavingTest, ACompareCourseResultIsStoredLocallyAndShown) {
    std::vector<int64_t> learned;
    int phonemeReloads = 0;
    // The hooks take the place of the calls a compare course makes after a test and record them,
    // so the test can check how often each ran and with which course.
    compareCourseHooks().markAsLearned = [&learned](int64_t courseId) {
        learned.push_back(courseId);
    };
    compareCourseHooks().getPhonemeScores = [&phonemeReloads] { ++phonemeReloads; };
    const auto subject = scoredItem(1, 77.5);
    NormalExamResultTarget target = courseTarget();
    target.isCompareCourse = true;
    // The course id arrives as text and is used as a number: 17 must come back as the paper's
    // testIndex, as the course marked as learned and as the id on the compare page.
    target.courseId = QStringLiteral("17");
    finish(target);
    scheduler->advance(milliseconds(ArticleReadingTestProvider::kUpdateWordsDelayMs));

    EXPECT_TRUE(server->requests().isEmpty()) << "nothing goes to the network";
    const std::vector<AiPaper> papers = storedPapers();
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_EQ(papers.front().type, 2);
    EXPECT_EQ(papers.front().testIndex, 17);
    // The item's score goes into the slot for words, matching its type of 1.
    EXPECT_DOUBLE_EQ(papers.front().termScore.value_or(0), 77.5);
    const std::vector<DyeWordPin> marks = storedMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front().sub, 1);
    // Comparing the whole list also checks that the course was marked once and not twice.
    EXPECT_EQ(learned, std::vector<int64_t>{17});
    EXPECT_EQ(phonemeReloads, 1);
    ASSERT_EQ(comparePages.size(), 1u);
    EXPECT_EQ(comparePages.front().courseId, 17);
    EXPECT_EQ(comparePages.front().testSubject, subject);
    EXPECT_FALSE(comparePages.front().fromRecord);
    EXPECT_EQ(updatedWords.size(), 1u) << "a words item updates the word bank";
}
