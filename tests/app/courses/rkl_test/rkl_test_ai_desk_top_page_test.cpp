/*
 * Drives the RKL test page through its whole life on a clock the tests advance by hand: opening,
 * recording, stopping, scoring, upload, storage and hand-over to the result page, plus the ways
 * out through the exit and speech-error dialogs. A scripted engine supplies the evaluations, and
 * callbacks injected at set-up note speech errors, task refreshes and result-page arguments, so a
 * test acts, lets pending work finish and then reads what was noted. The content and its text must
 * be chosen before the page arguments are built, since both are taken from the fixture at that
 * moment. The exam-testing flag and the page builders are global, so tear-down resets them between
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractScrollArea>
#include <QPromise>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "base/page_lifecycle_callback.h"
#include "database/ai_paper_dao.h"
#include "database/dye_word_pin_dao.h"
#include "framework/app_context.h"
#include "generated/json/base/dart_number.h"
#include "page/exam/normal_exam/rkl_course/utils/word_util.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_rules.h"
#include "service/course_service.h"
#include "support/courses_services_fixture.h"
#include "support/normal_exam_test/article_reading_test_page_fixture.h"
#include "utils/ai_paper_utils.h"
#include "widget/text/custom_text.h"

namespace {

using std::chrono::milliseconds;

// Prefix of the object keys checked below: the recording lies directly under it, the result file
// under its "result/" subfolder, and its public URL is what the paper keeps as urlPath.
const QString kCourseFolder = QStringLiteral("zeltest/test_org_bc/");

// `count` lines of `words` one-character words each, with their pinyin.
rkl::LineContentList pinyinLinesOf(int count, int words) {
    // Each word gets a pin object of its own, so what the page writes into one word, such as a
    // paper id, does not show up in another. pinyinLinesOf(4, 10) gives 40 separate pins.
    rkl::LineContentList lines;
    for (int line = 0; line < count; ++line) {
        rkl::LineContentEntity entity;
        for (int word = 0; word < words; ++word) {
            entity.words.push_back(std::make_shared<DyeWordPin>(
                DyeWordPin::fromWordAndPinyin(QStringLiteral("八"), QStringLiteral("bā"))));
        }
        lines.push_back(entity);
    }
    return lines;
}

// Counts pins over all lines, whatever text each holds. The result is compared with the number of
// entries in the uploaded topicResult and with the number of stored pins, which must both match
// it.
size_t wordCount(const rkl::LineContentList& lines) {
    size_t words = 0;
    for (const auto& line : lines) {
        words += line.words.size();
    }
    return words;
}

// The test page opened on the fixture's navigator with the stand-in course's first tongue
// twister; its speech-error dialog, task refreshes and result page noted.
class RklTestAiDeskTopPageTest : public ArticleReadingTestPageFixture {
protected:
    // The base set-up runs first because the engine used here comes from it. A fatal assertion in
    // this method, or in useContent called from it, keeps the test body from running, so tests can
    // rely on a content with non-empty text.
    void SetUp() override {
        ArticleReadingTestPageFixture::SetUp();
        RklTestServices services = composeRklTestServices();
        services.engine = engine;
        // Instead of a dialog, the two callbacks are kept, so a test can play the learner's answer
        // by calling onExit or onRetry itself.
        services.showSpeechError = [this](std::function<void()> onExit,
                                          std::function<void()> onRetry) {
            speechErrors.push_back({std::move(onExit), std::move(onRetry)});
        };
        services.refreshTasks = [this] { refreshes << QStringLiteral("tasks"); };
        registerRklTestAiDeskTopPage(testCoursesServices(), services);
        // The result page is replaced by a bare widget and its arguments are noted. The number of
        // entries in rklResults therefore tells how often a result page was built, and an empty
        // list means the test ended without one.
        RklResultDeskTopPageBuilder::set([this](const RklResultDeskTopPageArgs& args) -> QWidget* {
            rklResults.push_back(args);
            return new QWidget;
        });
        const std::optional<QString> reply =
            QCoro::waitFor(CourseService::getRklCourse(QStringLiteral("RKL240801")));
        ASSERT_TRUE(reply);
        const Shell shell = Shell::fromJson(nlohmann::ordered_json::parse(reply->toStdString()));
        contents = shell.data.allContents();
        ASSERT_FALSE(contents.empty());
        useContent(contents.front());
    }

    // Tests the stand-in course's content `contentId`.
    void useContent(const QString& contentId) {
        // Matches on contentId among the contents loaded by SetUp. The assertion after it returns
        // from this helper only, so a test that names an unknown id fails but carries on with the
        // previous content.
        const auto found = std::find_if(
            contents.begin(), contents.end(),
            [&contentId](const auto& candidate) { return candidate->contentId == contentId; });
        ASSERT_NE(found, contents.end()) << contentId.toStdString();
        useContent(*found);
    }
    // Sets content and text together, because the tests compare the page's reference text with
    // text while the page gets its content from content. Changing only one of them makes the two
    // disagree, which the missing-text test does on purpose.
    void useContent(std::shared_ptr<RklContent> chosen) {
        content = std::move(chosen);
        text = QCoro::waitFor(AiPaperUtils::getRawStringByUrl(content->txtUrl));
        ASSERT_FALSE(text.isEmpty());
    }

    // The builders are cleared because the callbacks they hold capture this fixture, which is
    // destroyed after the test. The flag is lowered here too, since some tests end while a
    // recording is still running.
    void TearDown() override {
        ArticleReadingTestPageFixture::TearDown();
        RklResultDeskTopPageBuilder::set({});
        RklTestAiDeskTopPageBuilder::set({});
        setExamTesting(false);
    }

    // Pairs any lines with the current content. The lines decide the layout and the time limit,
    // while the reference text comes from the content's txtUrl, so a test can vary the first
    // without touching the second.
    RklTestAiDeskTopPageArgs argsOf(rkl::LineContentList lines) const {
        RklTestAiDeskTopPageArgs args;
        args.lines = std::move(lines);
        args.content = content;
        return args;
    }
    RklTestAiDeskTopPageArgs contentArgs() const { return argsOf(WordUtil::itemRaw2words(text)); }

    // The page opened by its builder, its text loaded.
    _RklTestAiPage* open(RklTestAiDeskTopPageArgs args, bool expectText = true) {
        // Goes through the registered builder, so the page receives the services composed in
        // SetUp. Pass expectText as false when the text cannot load; otherwise the wait runs its
        // full 10 seconds and then fails the test.
        ones().to(RklTestAiDeskTopPageBuilder::pageOf(std::move(args),
                                                      QStringLiteral("RklTestAiDeskTopPage")));
        pump();
        // findChild returns the first match, so a test that opens the page in several rounds needs
        // the former page gone by then, replaced by the result page or left. The pointer may be
        // null, which is why callers assert on it first.
        _RklTestAiPage* page = window.window.findChild<_RklTestAiPage*>();
        if (page && expectText) {
            EXPECT_TRUE(QTest::qWaitFor([page] { return !page->refText().isEmpty(); }, 10000));
        }
        settle();
        return page;
    }

    // Several labels may share an object name, so the first one not hidden within the page is
    // read. isVisibleTo(page) ignores whether the page itself is on screen. With no visible label
    // the result is a null string, which fails a comparison with any expected text.
    static QString shown(_RklTestAiPage* page, const char* name) {
        for (CustomText* text : page->findChildren<CustomText*>(QString::fromLatin1(name))) {
            if (text->isVisibleTo(page)) {
                return text->displayedText();
            }
        }
        return QString();
    }

    // The exit dialog's options; fails the test when it is not shown.
    BaseDialogDesktopOptions exitDialog() {
        // Uses EXPECT and not ASSERT, because a fatal assertion can only return from a void
        // function. The options are returned by value, so their callbacks can still be called
        // after the dialog has closed.
        BaseDialogDesktopBuilder* dialog = dialogTagged(_RklTestAiPage::kExitDialogTag);
        EXPECT_NE(dialog, nullptr);
        return dialog ? dialog->options() : BaseDialogDesktopOptions{};
    }

    // Every step of the stop and the save done.
    void finishStop() {
        // Pending work is settled on both sides of a 10 ms step, so that something waiting on a
        // short timer, and whatever it sets off, is done before the assertions read the outcome.
        settle();
        advance(milliseconds(10));
        settle();
    }

    RklContentList contents;
    std::shared_ptr<RklContent> content;
    QString text;
    std::vector<RklResultDeskTopPageArgs> rklResults;
};

TEST_F(RklTestAiDeskTopPageTest, TheIdlePageShowsTheLinesAndTheStartButton) {
    _RklTestAiPage* page = open(contentArgs());
    ASSERT_NE(page, nullptr);
    // The reference text is the fetched text after cleaning, which drops the bracketed pinyin
    // marks; the engine must receive this form and not the raw file.
    EXPECT_EQ(page->refText(), rkl_test::cleanText(text));
    EXPECT_FALSE(page->refText().contains(u'[')) << page->refText().toStdString();
    EXPECT_EQ(page->testStatus(), 0);
    EXPECT_FALSE(isExamTesting()) << "nothing runs before the first start";
    EXPECT_EQ(shown(page, "rklTestTimeLabel"), QStringLiteral("用时"));
    // The idle clock uses two colons, while a running one shows minutes, seconds and hundredths,
    // as in "00:13.05". A test that reads the label must know which state the page is in.
    EXPECT_EQ(shown(page, "rklTestTime"), QStringLiteral("00:00:00"));
    EXPECT_EQ(shown(page, "rklTestActionText"), QStringLiteral("开始"));
    EXPECT_FALSE(page->processing());
    const AiPaper& paper = *page->aiPaper();
    EXPECT_EQ(paper.type, 1);
    // The paper exists from the moment the page opens, with subIndex 0; it becomes 2 once a
    // finished test has been scored. The id is fixed here as well and later names the recording,
    // the uploads and the database rows.
    EXPECT_EQ(paper.subIndex, 0);
    EXPECT_EQ(paper.contentId, content->contentId);
    EXPECT_EQ(paper.userId, kNormalExamUser);
    EXPECT_EQ(paper.auFormat, QStringLiteral("mp3"));
    EXPECT_TRUE(paper.id.startsWith(kNormalExamUser + u'_'));
    grab(QStringLiteral("rkl_test_idle"));
}

TEST_F(RklTestAiDeskTopPageTest, ATextTallerThanItsAreaHintsToScrollUntilTheBottom) {
    // 30 lines are meant to overflow the text area; the assertion on the scroll bar's maximum
    // makes sure they do, as without overflow the hint would have nothing to announce.
    _RklTestAiPage* page = open(argsOf(pinyinLinesOf(30, 10)));
    ASSERT_NE(page, nullptr);
    QWidget* hint = page->findChild<QWidget*>(QStringLiteral("rklTestScrollHint"));
    ASSERT_NE(hint, nullptr);
    auto* scroll = page->findChild<QAbstractScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_TRUE(page->showScrollHint());
    EXPECT_TRUE(hint->isVisibleTo(page));
    grab(QStringLiteral("rkl_test_scroll_hint"));

    // The hint changes only at the two ends of the scroll range and keeps its last state in
    // between. The same middle position is therefore tried twice: coming from the top the hint is
    // still shown, coming from the bottom it stays hidden.
    bar->setValue(bar->maximum() / 2);
    pump();
    EXPECT_TRUE(page->showScrollHint()) << "between the edges nothing changes";
    bar->setValue(bar->maximum());
    pump();
    EXPECT_FALSE(page->showScrollHint());
    EXPECT_FALSE(hint->isVisibleTo(page));
    bar->setValue(bar->maximum() / 2);
    pump();
    EXPECT_FALSE(page->showScrollHint());
    bar->setValue(bar->minimum());
    pump();
    EXPECT_TRUE(page->showScrollHint()) << "back at the top of a text that scrolls";
}

TEST_F(RklTestAiDeskTopPageTest, TheClockStopsTheTestAtTheTickReachingTheLimit) {
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    _RklTestAiPage* page = open(argsOf(pinyinLinesOf(4, 10)));
    ASSERT_NE(page, nullptr);
    // Taps the real button, so the wiring from widget to action is covered as well; most other
    // tests call the page's methods directly.
    tapper.tap(page->findChild<QWidget*>(QStringLiteral("rklTestAction")));
    pump();
    ASSERT_EQ(page->testStatus(), 1);
    EXPECT_TRUE(isExamTesting());
    EXPECT_EQ(page->limitMs(), 28800);
    // The reference is the content's own text although the page was opened with generated lines,
    // so the spoken text is judged against the content and not against what args.lines holds.
    EXPECT_EQ(engine->references, QStringList{rkl_test::cleanText(text)});
    EXPECT_EQ(engine->paths, QStringList{FileUtils::tmpAudioFilePath() + u'_' +
                                         page->aiPaper()->id + QStringLiteral(".mp3")});
    EXPECT_EQ(shown(page, "rklTestTimeLabel"), QStringLiteral("录音中"));
    EXPECT_EQ(shown(page, "rklTestActionText"), QStringLiteral("结束"));

    // 13050 ms are 87 ticks of 150 ms and are shown as 13 seconds and 5 hundredths. The next step
    // goes to 28650 ms, the 191st tick and the last one below the limit.
    advance(milliseconds(13050));
    EXPECT_EQ(shown(page, "rklTestTime"), QStringLiteral("00:13.05"));
    grab(QStringLiteral("rkl_test_running"));
    advance(milliseconds(28650 - 13050));
    EXPECT_EQ(page->elapsedMs(), 28650);
    EXPECT_EQ(engine->stops, 0);
    // The 192nd tick lands exactly on 28800 ms. Reaching the limit is enough to stop; it need not
    // be exceeded.
    advance(milliseconds(150));
    EXPECT_EQ(engine->stops, 1) << "the tick reaching 28800 stopped the test";
    finishStop();
    ASSERT_EQ(rklResults.size(), 1u);
    EXPECT_EQ(rklResults.front().aiPaper->duration, 28800);
    // Checked again after the save, so that finishing a test stopped by the clock does not stop
    // the engine a second time.
    EXPECT_EQ(engine->stops, 1);
}

TEST_F(RklTestAiDeskTopPageTest, ATongueTwisterReadAtTheModelsPaceIsNotCutOff) {
    // 吃葡萄: 17 characters in six word groups and two marks on two lines; its model reading
    // takes about eight seconds.
    useContent(QStringLiteral("rkl-1-02"));
    const int64_t characters = 17;
    const struct {
        const char* name;
        int64_t readMs;  // when the learner presses 结束; 0 when never
        int64_t duration;
    } cases[] = {
        {"finished at the model's pace", 8100, 8100},
        {"finished slowly, just in time", 13500, 13500},
        // The clock ticks every 150 ms: the first tick at or beyond 13600 ends it.
        {"never finished", 0, 13650},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rklResults.clear();
        engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
        // The engine outlives the rounds and its counter keeps growing, so each round measures the
        // difference from this value.
        const int stopsBefore = engine->stops;
        _RklTestAiPage* page = open(contentArgs());
        ASSERT_NE(page, nullptr);
        page->startRecording();
        EXPECT_EQ(page->limitMs(), 13600);
        // The round without a tap also advances to 13500 ms, the 90th tick, where 100 ms of the
        // limit of 13600 are left and the recording must still run.
        advance(milliseconds(c.readMs ? c.readMs : 13500));
        EXPECT_EQ(engine->stops, stopsBefore) << "still recording";
        EXPECT_EQ(page->testStatus(), 1);
        if (c.readMs == 8100) {
            grab(QStringLiteral("rkl_test_grouped_text_running"));
        }
        if (c.readMs) {
            page->tapAction();
        } else {
            // The 91st tick brings the clock to 13650 ms, the first value not below 13600. The
            // duration stored is that of the tick and not the limit itself, hence 13650 in the
            // table.
            advance(milliseconds(150));
        }
        finishStop();
        EXPECT_EQ(engine->stops, stopsBefore + 1);
        ASSERT_EQ(rklResults.size(), 1u);
        const AiPaper& paper = *rklResults.front().aiPaper;
        EXPECT_EQ(paper.duration, c.duration);
        // The judgement reads the time the learner took, so a slow reading is told slow.
        EXPECT_EQ(paper.speed3, rkl_test::getRklSpeed(c.duration, characters));
        EXPECT_LT(RklResultDeskTopPage::getSpeedLevelByRkl(paper.speed3), 2);
    }
}

TEST_F(RklTestAiDeskTopPageTest, ATextOfOneWordALineRunsAMinuteNotOneTick) {
    // One word on each line gives no usable limit from the lines, so the page falls back to a
    // fixed one. A limit of zero would already be met by the first tick, which is why the state is
    // checked after 150 ms.
    _RklTestAiPage* page = open(argsOf(pinyinLinesOf(3, 1)));
    ASSERT_NE(page, nullptr);
    page->startRecording();
    EXPECT_EQ(page->limitMs(), rkl_test::kFallbackLimitMs);
    advance(milliseconds(150));
    EXPECT_EQ(page->testStatus(), 1);
    EXPECT_EQ(engine->stops, 0);
    // Together with the 150 ms before, this stops one tick short of the fallback limit: 150 +
    // (limit - 300) = limit - 150. The next tick reaches it exactly.
    advance(milliseconds(rkl_test::kFallbackLimitMs - 300));
    EXPECT_EQ(engine->stops, 0);
    advance(milliseconds(150));
    EXPECT_EQ(engine->stops, 1);
    finishStop();
}

TEST_F(RklTestAiDeskTopPageTest, AFinishedTestIsScoredUploadedStoredAndHandedToTheResultPage) {
    const struct {
        const char* name;
        std::optional<int64_t> taskDetailId;
        std::optional<QString> courseId;
    } cases[] = {
        {"from the study page", std::nullopt, std::nullopt},
        {"from the task page", 7, QStringLiteral("rkl-1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rklResults.clear();
        refreshes.clear();
        // Each round reads the order of its own requests.
        ASSERT_TRUE(server->reset());
        engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
        RklTestAiDeskTopPageArgs args = contentArgs();
        // Counted from the arguments before the page sees them, as the yardstick for the uploaded
        // and the stored words.
        const size_t words = wordCount(args.lines);
        args.taskDetailId = c.taskDetailId;
        args.courseId = c.courseId;
        // The arguments are copied, but the words in them are shared pointers, so the page scores
        // the same pin objects that args still refers to. The check on paperId near the end
        // depends on this.
        _RklTestAiPage* page = open(args);
        ASSERT_NE(page, nullptr);
        const QString id = page->aiPaper()->id;
        page->startRecording();
        // Makes sure that the tap at 3000 ms ends the recording and not the clock; otherwise the
        // expected duration would not hold.
        ASSERT_GT(page->limitMs(), 3000);
        advance(milliseconds(3000));
        page->tapAction();
        EXPECT_TRUE(page->processing());
        finishStop();

        ASSERT_EQ(rklResults.size(), 1u);
        const RklResultDeskTopPageArgs& result = rklResults.front();
        EXPECT_TRUE(result.fromTest);
        EXPECT_EQ(result.taskDetailId, c.taskDetailId);
        const AiPaper& paper = *result.aiPaper;
        EXPECT_EQ(paper.id, id);
        EXPECT_EQ(paper.type, 1);
        EXPECT_EQ(paper.subIndex, 2);
        EXPECT_EQ(paper.version, 13);
        EXPECT_EQ(paper.engine, 51);
        EXPECT_EQ(paper.rank, 999);
        EXPECT_EQ(paper.duration, 3000);
        EXPECT_EQ(paper.contentName, content->contentName);
        EXPECT_EQ(paper.rklSampleAudioUrl, content->audioUrl);
        EXPECT_EQ(paper.duxueStudentTaskDetailId, c.taskDetailId.value_or(0));
        EXPECT_GT(paper.score, 60);
        // The score must already be rounded to one decimal, because the same value is printed with
        // one decimal into the result file's name. A score of 87.5 gives a name starting with
        // "kt_87.5_".
        EXPECT_DOUBLE_EQ(paper.score, FixNumber::fixNumber(paper.score, 1));
        // Only characters from U+4E00 to U+9FA5 count for the speed; punctuation, digits and line
        // breaks do not. "吃葡萄，" would count as 3.
        const int64_t characters =
            rkl_test::cleanText(text)
                .remove(QRegularExpression(QStringLiteral("[^\\x{4e00}-\\x{9fa5}]")))
                .size();
        EXPECT_EQ(paper.speed3, rkl_test::getRklSpeed(3000, characters));
        EXPECT_EQ(paper.urlPath, OssUtils::publicUrl(kCourseFolder));
        const QString score = dart::toStringAsFixed(paper.score, 1);
        const QString resultKey = kCourseFolder + QStringLiteral("result/kt_") + score + u'_' + id +
                                  QStringLiteral(".json");
        EXPECT_EQ(paper.wordResult, OssUtils::publicUrl(resultKey));

        // Uploaded: the recording, then the result file, then the score record.
        const QString recordingKey = kCourseFolder + id + QStringLiteral("_article.mp3");
        // Indexes are positions in the server's request log. Once the recording is known to be at
        // 0 or later, the two greater-than checks prove both that the other requests were made and
        // that they came in this order.
        const qsizetype recordingAt = requestIndex(objectRequest(recordingKey));
        const qsizetype fileAt = requestIndex(objectRequest(resultKey));
        const qsizetype recordAt = requestIndex(kScoreRecordRequest);
        ASSERT_GE(recordingAt, 0);
        EXPECT_GT(fileAt, recordingAt);
        EXPECT_GT(recordAt, fileAt);
        const PublicObject file = fetchPublicObject(OssUtils::publicUrl(resultKey));
        ASSERT_EQ(file.status, 200);
        // ordered_json keeps the keys in the order of the file, so the comparison below checks
        // their order as well as their names.
        const auto json = nlohmann::ordered_json::parse(file.body.toStdString());
        std::vector<std::string> keys;
        for (const auto& [name, value] : json.items()) {
            keys.push_back(name);
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"wordResult", "termResult", "articleResult",
                                                  "topicResult"}));
        EXPECT_TRUE(json["wordResult"].is_null() && json["termResult"].is_null() &&
                    json["articleResult"].is_null());
        EXPECT_EQ(json["topicResult"].size(), words);
        const QJsonObject record = postedRecord();
        EXPECT_EQ(record["id"].toString(), id);
        EXPECT_EQ(record["subIndex"].toInt(), 2);
        EXPECT_EQ(record["contentId"].toString(), content->contentId);
        EXPECT_EQ(record["contentName"].toString(), content->contentName);
        EXPECT_EQ(record["courseId"].toString(), c.courseId.value_or(QString()));
        // Both conditions are needed: a missing key reads as undefined, for which isNull() is
        // false. Without a task the record may omit the field or send null, whereas the paper
        // itself holds 0.
        EXPECT_EQ(record.contains("duxueStudentTaskDetailId") &&
                      !record["duxueStudentTaskDetailId"].isNull(),
                  c.taskDetailId.has_value());
        EXPECT_EQ(refreshes, QStringList{QStringLiteral("tasks")}) << "the post was answered";

        // Stored: the paper, then its pins.
        const std::vector<AiPaper> papers = AiPaperDao(appContext().database()).getAiPaperById(id);
        ASSERT_EQ(papers.size(), 1u);
        EXPECT_EQ(papers.front().subIndex, 2);
        EXPECT_EQ(papers.front().type, 1);
        EXPECT_EQ(papers.front().speed3, paper.speed3);
        EXPECT_DOUBLE_EQ(papers.front().score, paper.score);
        const std::vector<DyeWordPin> pins =
            DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id);
        EXPECT_EQ(pins.size(), words);
        for (const DyeWordPin& pin : pins) {
            EXPECT_EQ(pin.sub, 2);
            EXPECT_EQ(pin.index, 0);
        }
        // The caller's lines hold the scored pins themselves.
        EXPECT_EQ(args.lines.front().words.front()->paperId, id);
        EXPECT_FALSE(isExamTesting()) << "lowered a turn after the page was replaced";
        EXPECT_EQ(window.window.findChild<_RklTestAiPage*>(), nullptr);
    }
}

TEST_F(RklTestAiDeskTopPageTest, BackWhileRecordingOffersToContinueFromZeroOrToLeave) {
    _RklTestAiPage* page = open(contentArgs());
    ASSERT_NE(page, nullptr);
    page->startRecording();
    advance(milliseconds(3000));
    page->goBack();
    settle();
    EXPECT_EQ(engine->stops, 1) << "the recording ends without evaluation";
    EXPECT_EQ(page->testStatus(), 1) << "still shown as recording behind the dialog";
    BaseDialogDesktopOptions dialog = exitDialog();
    EXPECT_EQ(dialog.title, QStringLiteral("确定现在退出考试？"));
    EXPECT_EQ(dialog.positiveLabel, QStringLiteral("继续考试"));
    EXPECT_EQ(dialog.negativeLabel, QStringLiteral("退出考试"));
    grab(QStringLiteral("rkl_test_exit_dialog"));

    // Calls the same answer twice, as a double click would. Only the first may start a recording,
    // so the engine has two references in all: one from the first start and one from here.
    dialog.onConfirm();
    dialog.onConfirm();
    pump();
    EXPECT_EQ(engine->references.size(), 2) << "one new start for a double answer";
    EXPECT_EQ(page->timeText(), QStringLiteral("00:00.00"));
    EXPECT_EQ(page->elapsedMs(), 0);
    // One tick after the restart shows 15 hundredths, so the clock runs again from zero and does
    // not carry on from the 3000 ms before the dialog.
    advance(milliseconds(150));
    EXPECT_EQ(shown(page, "rklTestTime"), QStringLiteral("00:00.15"));

    page->goBack();
    settle();
    exitDialog().onCancel();
    pump();
    ASSERT_NE(window.window.findChild<_RklTestAiPage*>(), nullptr) << "left 200 ms later";
    // Leaving waits for kExitDelayMs after the answer, so the page must still be there before this
    // step and gone after it.
    advance(milliseconds(_RklTestAiPage::kExitDelayMs));
    settle();
    EXPECT_EQ(window.window.findChild<_RklTestAiPage*>(), nullptr);
    EXPECT_FALSE(isExamTesting());
    EXPECT_EQ(engine->stops, 2);
    EXPECT_TRUE(rklResults.empty());
}

// The back bar of a running test asks the exit question first: "继续考试" keeps the page and
// starts again from zero, "退出考试" leaves it.
TEST_F(RklTestAiDeskTopPageTest, TheBackBarOfARunningTestAsksFirst) {
    _RklTestAiPage* page = open(contentArgs());
    ASSERT_NE(page, nullptr);
    page->startRecording();
    advance(milliseconds(3000));
    page->goBack();
    pump();
    exitDialog().onConfirm();
    pump();
    // The 3000 ms read before the dialog are dropped: a test interrupted by the exit question is
    // begun anew, not resumed.
    EXPECT_EQ(page->elapsedMs(), 0) << "a new start";
    EXPECT_EQ(page->testStatus(), 1);

    page->goBack();
    pump();
    exitDialog().onCancel();
    advance(milliseconds(_RklTestAiPage::kExitDelayMs));
    settle();
    EXPECT_EQ(window.window.findChild<_RklTestAiPage*>(), nullptr);
    EXPECT_FALSE(isExamTesting());
    EXPECT_TRUE(rklResults.empty());
}

TEST_F(RklTestAiDeskTopPageTest, APausedPageStopsTheEngineAndOffersTheExitDialogEvenWhenIdle) {
    _RklTestAiPage* page = open(contentArgs());
    ASSERT_NE(page, nullptr);
    // No recording was started, so the page is idle when the app is paused. The dialog appears all
    // the same, and its confirm button then begins the first recording instead of a repeated one.
    static_cast<PageLifecycleCallback*>(page)->didPageLifecycleChanged(AppLifecycleState::paused);
    settle();
    exitDialog().onConfirm();
    pump();
    EXPECT_EQ(page->testStatus(), 1) << "继续考试 starts a test";
    EXPECT_TRUE(isExamTesting());
}

TEST_F(RklTestAiDeskTopPageTest, LeavingDuringARecordingEndsItAndLowersTheFlag) {
    _RklTestAiPage* page = open(contentArgs());
    ASSERT_NE(page, nullptr);
    page->startRecording();
    advance(milliseconds(1500));
    ASSERT_TRUE(isExamTesting());
    // Goes back through the navigator and not through goBack(), so no exit question is asked.
    // Closing the page must itself stop the engine and lower the flag, and no result may follow.
    ones().back();
    settle();
    EXPECT_EQ(window.window.findChild<_RklTestAiPage*>(), nullptr);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_FALSE(isExamTesting());
    EXPECT_TRUE(rklResults.empty());
}

TEST_F(RklTestAiDeskTopPageTest, ASecondStopWhileTheEngineAnswersIsIgnored) {
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    // A promise that is started but not finished holds back the engine's answer, which keeps the
    // page in its processing state for as long as the test needs it.
    engine->gate = std::make_shared<QPromise<void>>();
    engine->gate->start();
    _RklTestAiPage* page = open(contentArgs());
    ASSERT_NE(page, nullptr);
    page->startRecording();
    advance(milliseconds(2000));
    page->tapAction();
    pump();
    // Three further attempts while the answer is pending: the button, a direct call of
    // stopRecording and the back bar. None may reach the engine, as a second stop would evaluate
    // one recording twice.
    page->tapAction();
    appContext().tasks().start(page->stopRecording());
    page->goBack();
    pump();
    EXPECT_EQ(engine->stops, 1);
    EXPECT_TRUE(page->processing());
    EXPECT_EQ(dialogTagged(_RklTestAiPage::kExitDialogTag), nullptr) << "no exit while evaluated";
    EXPECT_FALSE(toasts.contains(QStringLiteral("正在评测，请稍候")))
        << "the back bar does nothing";
    grab(QStringLiteral("rkl_test_processing"));
    // Releases the engine's answer; the one pending stop now runs to its end and yields a single
    // result page.
    engine->gate->finish();
    finishStop();
    EXPECT_EQ(rklResults.size(), 1u);
    EXPECT_EQ(engine->stops, 1);
}

TEST_F(RklTestAiDeskTopPageTest, AResultWithoutEvaluationShowsTheSpeechErrorAndFreesThePage) {
    const struct {
        const char* name;
        PinnedScoreTrainEngine::Attempt attempt;
    } cases[] = {
        {"an engine error", {{}, QStringLiteral("Error: the recorder did not start"), false, 1000}},
        {"blanks", {{}, QStringLiteral("   "), false, 1000}},
        {"an error object", {{}, QStringLiteral("{\"msg\":\"ERROR\"}"), false, 1000}},
        {"no JSON", {{}, QStringLiteral("not json"), false, 1000}},
        {"a failing stop", {{}, std::nullopt, true, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each round, so that front() below is this round's error and its callbacks
        // belong to the page now open.
        speechErrors.clear();
        engine->attempts.push_back(c.attempt);
        _RklTestAiPage* page = open(contentArgs());
        ASSERT_NE(page, nullptr);
        page->startRecording();
        advance(milliseconds(1500));
        page->tapAction();
        finishStop();
        ASSERT_EQ(speechErrors.size(), 1u);
        EXPECT_EQ(page->testStatus(), 0);
        EXPECT_FALSE(page->processing());
        EXPECT_FALSE(isExamTesting());
        EXPECT_EQ(shown(page, "rklTestTimeLabel"), QStringLiteral("用时"));
        EXPECT_TRUE(rklResults.empty());
        EXPECT_TRUE(
            AiPaperDao(appContext().database()).getAiPaperById(page->aiPaper()->id).empty());

        speechErrors.front().onRetry();
        pump();
        EXPECT_EQ(page->testStatus(), 1) << "重试 starts again";
        EXPECT_TRUE(isExamTesting());
        // Called while the retried recording is running, so leaving must also end that recording.
        // It removes the page as well, which the next round needs to find its own.
        speechErrors.front().onExit();
        settle();
        EXPECT_EQ(window.window.findChild<_RklTestAiPage*>(), nullptr);
        EXPECT_FALSE(isExamTesting());
    }
}

TEST_F(RklTestAiDeskTopPageTest, AFailedUploadIsToldAndThePaperStillStored) {
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    _RklTestAiPage* page = open(contentArgs());
    ASSERT_NE(page, nullptr);
    const QString id = page->aiPaper()->id;
    // The object key contains the paper's id, so the failure can only be scripted once the page is
    // open. It applies to the recording alone, and the rest of the save goes on without it.
    ASSERT_TRUE(server->script(
        StandinServer::Script(objectRequest(kCourseFolder + id + QStringLiteral("_article.mp3")))
            .status(500)));
    page->startRecording();
    advance(milliseconds(3000));
    page->tapAction();
    finishStop();
    EXPECT_TRUE(toasts.contains(QStringLiteral("音频上传失败")));
    EXPECT_EQ(AiPaperDao(appContext().database()).getAiPaperById(id).size(), 1u);
    EXPECT_EQ(rklResults.size(), 1u);
}

TEST_F(RklTestAiDeskTopPageTest, AFailedSaveShowsTheSpeechErrorAndFreesThePage) {
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    _RklTestAiPage* page = open(contentArgs());
    ASSERT_NE(page, nullptr);
    // The table is dropped after opening, so the page starts normally and the failure comes only
    // when the finished paper is written. The last check then makes sure that no pins are stored
    // without their paper.
    AppDatabase::instance().database()->execute("DROP TABLE ai_paper");
    page->startRecording();
    advance(milliseconds(3000));
    page->tapAction();
    finishStop();
    EXPECT_TRUE(rklResults.empty());
    ASSERT_EQ(speechErrors.size(), 1u);
    EXPECT_FALSE(page->processing());
    EXPECT_EQ(page->testStatus(), 0);
    EXPECT_EQ(shown(page, "rklTestTimeLabel"), QStringLiteral("用时"));
    EXPECT_FALSE(isExamTesting());
    EXPECT_TRUE(DyeWordPinDao(appContext().database())
                    .getDyeWordPinListByAiPaper(page->aiPaper()->id)
                    .empty());
}

TEST_F(RklTestAiDeskTopPageTest, WithoutItsTextTheStartIsToldAndNothingRuns) {
    // Works on a copy, since the object is shared with the contents list and changing its URL
    // there would alter that entry too. The fixture's text stays as loaded, so the page gets its
    // lines but no reference text.
    content = std::make_shared<RklContent>(*content);
    content->txtUrl = server->baseUrl().toString() + QStringLiteral("/rkl/missing-text.txt");
    _RklTestAiPage* page = open(contentArgs(), false);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->refText().isEmpty());
    // Without a reference text the start is refused before anything changes: the learner is told
    // by a toast, the flag stays down and the engine is not called.
    page->startRecording();
    settle();
    EXPECT_TRUE(toasts.contains(QStringLiteral("数据加载中，请稍后再试")));
    EXPECT_EQ(page->testStatus(), 0);
    EXPECT_FALSE(isExamTesting()) << "the main window's tabs stay free";
    EXPECT_TRUE(engine->references.isEmpty());
}

}  // namespace
