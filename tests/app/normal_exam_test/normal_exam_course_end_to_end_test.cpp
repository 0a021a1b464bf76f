/*
 * Walks one words lesson through the chapter, reading and test providers in the order a learner
 * would, then checks what it leaves behind. The chapter list yields a content, the content is
 * loaded, and goTest hands its page arguments to a builder hook that records them instead of
 * showing a real page. The test then plays that page's part itself, scoring with pinned marks and
 * finishing with the ids from the recorded arguments. The paper's id ties the rest together:
 * uploaded objects, posted record, database rows and result page are all matched against the same
 * scored paper.
 */
#include <chrono>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "common/provider/article_reading_provider.h"
#include "database/ai_paper_dao.h"
#include "database/dye_word_pin_dao.h"
#include "normal_exam_test_fixture.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/windows/practice/article_reading_test_desktop_page_builder.h"
#include "utils/dart_number.h"

namespace {

// Equal in value but separate in use: this one picks the course detail tab, while the text type
// below travels with the test and comes back as the record's subIndex.
constexpr int64_t kWordsTab = 1;
constexpr int64_t kWordsTextType = 1;

// A learner's words test from the course's chapter list to the stored and shown result: the
// stand-in's course and content files, the engine stand-in's pinned scores, its storage and
// its score service.
class NormalExamCourseEndToEndTest : public NormalExamTestEngineTest {
protected:
    void SetUp() override {
        NormalExamTestEngineTest::SetUp();
        // The hook keeps the arguments and gives back a blank widget, so nothing starts testing by
        // itself and readAsThePage decides when scoring happens.
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs& args) -> QWidget* {
                testPages.push_back(args);
                return new QWidget;
            });
    }

    void TearDown() override {
        NormalExamTestEngineTest::TearDown();
        // The hook captures this fixture, so it is cleared before the fixture is destroyed; a
        // later call would otherwise reach a dead object.
        ArticleReadingTestDesktopPageBuilder::set({});
    }

    static NormalExamChapterProvider& chapters() {
        return globalProvider().readNotifier(normalExamChapterProvider);
    }
    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }

    // Runs a task to its end, the hand-moved clock following the real one closely enough for
    // the load's short wait, never far enough for a request's time limit.
    void run(QCoro::Task<void> task) {
        appContext().tasks().start(std::move(task));
        // Each poll moves the clock by one millisecond, so timers on it fire only while this loop
        // turns. The wait ends once no task is running, not merely the one started here.
        ASSERT_TRUE(QTest::qWaitFor([this] {
            scheduler->advance(std::chrono::milliseconds(1));
            return appContext().tasks().running() == 0;
        }));
        settle();
    }

    // What the desktop test page does with the page it was opened with: it tests the marks of
    // the paragraphs, reads the test text and scores the item with the engine's characters.
    void readAsThePage(const ArticleReadingTestDesktopPageArgs& page,
                       std::vector<PinnedScoreTrainEngine::PartScores> scores) {
        provider->initData(page.textType, page.title, page.taskId, page.chapterIndex);
        const auto subject = provider->getTestSubject();
        subject->type = page.textType;
        // Flattens paragraphs, lines and words into one list in reading order. This happens before
        // readItem, and the length of the list is compared with the stored rows at the end.
        for (const ArticleParagraph& paragraph : page.paragraphs) {
            for (const LineContentEntity& line : paragraph) {
                subject->dyeWordPins.insert(subject->dyeWordPins.end(), line.wordList.begin(),
                                            line.wordList.end());
            }
        }
        readItem(page.uniqueString, page.textType, std::move(scores));
    }

    std::vector<ArticleReadingTestDesktopPageArgs> testPages;
};

TEST_F(NormalExamCourseEndToEndTest, AWordsContentIsLoadedTestedStoredUploadedAndShown) {
    run(chapters().getChapterList(QStringLiteral("ne-base-1"), false, false));
    ASSERT_FALSE(chapters().state().loadError);
    chapters().switchCourseDetail(kWordsTab);
    settle();
    const NormalExamCourseDetailEntity& course = chapters().state().courseDetailEntity;
    ASSERT_TRUE(course.chapters && !course.chapters->empty() && course.chapters->front().contents);
    // Copied out, so the later provider calls work on a value that does not depend on the chapter
    // state.
    const NormalExamCourseContentEntity content = course.chapters->front().contents->front();

    reading().initData(0, 0, kWordsTextType);
    run(reading().loadContent(content, course.fileUrlPath2));
    ASSERT_FALSE(reading().state().loadError);
    ASSERT_FALSE(reading().state().mp3.isEmpty());
    run(reading().goTest(kWordsTextType));
    ASSERT_EQ(testPages.size(), 1u);
    const ArticleReadingTestDesktopPageArgs page = testPages.front();
    EXPECT_EQ(page.contentId, content.contentId.value_or(QString()));
    EXPECT_EQ(page.uniqueString.count(QStringLiteral("银行")), 1) << "a word listed twice";

    readAsThePage(page, {{92, 92, 92}});
    // Holding the shared pointer lets the last check compare identity: the result page must
    // receive this very paper, not an equal one read back from the database.
    const std::shared_ptr<AiPaper> scored = model().aiPaper;
    const QString id = scored->id;
    NormalExamResultTarget target;
    target.contentId = page.contentId;
    target.courseId = page.normalCourseId;
    target.sectionIndex = page.sectionIndex;
    finish(target);

    // One decimal is kept even for whole scores, and the text becomes part of the object's name: a
    // score of 92 would give kt_92.0_ followed by the id.
    const QString score = dart::toStringAsFixed(scored->score, 1);
    EXPECT_GE(requestIndex(objectRequest(QStringLiteral("zeltest/test_org_bc/") + id +
                                         QStringLiteral("_term.mp3"))),
              0);
    const QString fileKey = QStringLiteral("zeltest/test_org_bc/result/kt_") + score + u'_' + id +
                            QStringLiteral(".json");
    EXPECT_GE(requestIndex(objectRequest(fileKey)), 0) << fileKey.toStdString();
    const QJsonObject record = postedRecord();
    EXPECT_EQ(record["id"].toString(), id);
    EXPECT_EQ(record["contentId"].toString(), page.contentId);
    EXPECT_EQ(record["subIndex"].toInt(), kWordsTextType);
    // The posted record carries the public address of the uploaded result file, built from the
    // same key, so the record and the storage cannot drift apart unnoticed.
    EXPECT_EQ(record["wordResult"].toString(), OssUtils::publicUrl(fileKey));

    const std::vector<AiPaper> papers = AiPaperDao().getAiPaperById(id);
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_EQ(papers.front().subIndex, kWordsTextType);
    EXPECT_EQ(papers.front().contentId, page.contentId);
    EXPECT_EQ(DyeWordPinDao().getDyeWordPinListByAiPaper(id).size(),
              model().testSubject->dyeWordPins.size());
    ASSERT_EQ(resultPages.size(), 1u);
    EXPECT_EQ(resultPages.front().aiPaper, scored);
}

}  // namespace
