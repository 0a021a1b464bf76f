/*
 * Takes two items, a words content and a passage, from the course's chapter list through the test
 * page to the uploaded, stored and displayed result. The builder set in SetUp captures the
 * arguments the test page is opened with, readAsThePage plays the page's part with them, and
 * finish hands the scored item on. The first test follows one paper id through requests, posted
 * record, database and result page; the second gives a stored paper to the result provider twice,
 * before and after the database is started afresh. Content has to be loaded before goTest, and
 * goTest has to open a page before anything can be read.
 */
#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "database/ai_paper_dao.h"
#include "database/dye_word_pin_dao.h"
#include "framework/app_context.h"
#include "generated/json/base/dart_number.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "normal_exam/normal_exam_test/normal_exam_test_fixture.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "utils/compute_manager.h"

namespace {

const QString kCourse = QStringLiteral("ne-base-1");
constexpr int64_t kWordsTab = 1;
constexpr int64_t kWordsTextType = 1;
constexpr int64_t kPassageTab = 2;

// A learner's words test from the course's chapter list to the stored and shown result: the
// stand-in's course and content files, the engine stand-in's pinned scores, its storage and
// its score service.
class NormalExamCourseEndToEndTest : public NormalExamTestEngineTest {
protected:
    // The builder captures this, so it must not outlive the fixture; TearDown replaces it. A bare
    // widget is enough as the page, because the tests look at the captured arguments and not at
    // what is displayed.
    void SetUp() override {
        NormalExamTestEngineTest::SetUp();
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs& args) -> QWidget* {
                testPages.push_back(args);
                return new QWidget;
            });
    }

    // An empty builder replaces the lambda that holds this. Left in place, it would write into the
    // testPages of a destroyed fixture when another test opens the page.
    void TearDown() override {
        NormalExamTestEngineTest::TearDown();
        ArticleReadingTestDesktopPageBuilder::set({});
    }

    static NormalExamResultProvider& result() {
        return globalProvider().readNotifier(normalExamResultProvider);
    }

    // A pin without a word adds an empty string instead of being skipped, so the list has one
    // entry per pin and its size can stand for the number of pins.
    static QStringList wordsOf(const DyeWordPinList& pins) {
        QStringList words;
        for (const auto& pin : pins) {
            words.push_back(pin->word.value_or(QString()));
        }
        return words;
    }

    // What the desktop test page does with the page it was opened with: it tests the marks of
    // the paragraphs, reads the test text and scores the item with the engine's characters.
    void readAsThePage(const ArticleReadingTestDesktopPageArgs& page,
                       std::vector<PinnedScoreTrainEngine::PartScores> scores) {
        // The item is set up before its subject is fetched; the subject is then changed in place,
        // so the marks must be in it before readItem scores them.
        provider->initData(page.textType, page.title, page.taskId, page.chapterIndex);
        const auto subject = provider->getTestSubject();
        subject->type = page.textType;
        for (const ArticleParagraph& paragraph : page.paragraphs) {
            // Marks are appended paragraph by paragraph and line by line, which keeps them in the
            // order in which the text is read.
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
    const NormalExamCourseContentEntity content =
        loadFirstContent(kCourse, kWordsTab, kWordsTextType);
    ASSERT_FALSE(reading().state().mp3.isEmpty());
    run(reading().goTest(kWordsTextType));
    ASSERT_EQ(testPages.size(), 1u);
    // A copy, so the arguments stay valid even if another page is opened and the vector grows.
    const ArticleReadingTestDesktopPageArgs page = testPages.front();
    EXPECT_EQ(page.contentId, content.contentId.value_or(QString()));
    EXPECT_EQ(page.uniqueString.count(QStringLiteral("银行")), 1) << "a word listed twice";

    readAsThePage(page, {{92, 92, 92}});
    // Held as a shared pointer so that the last check can compare identity: the result page must
    // get this very paper, not an equal one.
    const std::shared_ptr<AiPaper> scored = model().aiPaper;
    const QString id = scored->id;
    NormalExamResultTarget target;
    target.contentId = page.contentId;
    target.courseId = page.normalCourseId;
    target.sectionIndex = page.sectionIndex;
    finish(target);

    // The file name contains the score as text with one decimal, so a score of 92 would appear as
    // 92.0. Building the key from the unrounded number would look for another object.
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
    // The record refers to the result file by its public address, while the request above is
    // matched by its object key; both come from the same fileKey.
    EXPECT_EQ(record["wordResult"].toString(), OssUtils::publicUrl(fileKey));

    const std::vector<AiPaper> papers = AiPaperDao(appContext().database()).getAiPaperById(id);
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_EQ(papers.front().subIndex, kWordsTextType);
    EXPECT_EQ(papers.front().contentId, page.contentId);
    EXPECT_EQ(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id).size(),
              model().testSubject->dyeWordPins.size());
    ASSERT_EQ(resultPages.size(), 1u);
    EXPECT_EQ(resultPages.front().aiPaper, scored);
}

TEST_F(NormalExamCourseEndToEndTest, APassagesResultReadsItsMarksStoredAndAfterAResetUploaded) {
    QCoro::waitFor(appContext().compute().initialize());
    loadFirstContent(kCourse, kPassageTab, kPassageTextType);
    run(reading().goTest(kPassageTextType));
    ASSERT_EQ(testPages.size(), 1u);
    readAsThePage(testPages.front(), {{90, 88, 92}});
    const QString id = model().aiPaper->id;
    finish(courseTarget());
    const size_t tested = model().testSubject->dyeWordPins.size();

    std::vector<AiPaper> stored = AiPaperDao(appContext().database()).getAiPaperById(id);
    ASSERT_EQ(stored.size(), 1u);
    // Copied out of the database because the same paper is needed again after startFresh, when its
    // row can no longer be read.
    const AiPaper paper = stored.front();
    run(result().initData(paper));
    const QStringList shown = wordsOf(result().state().dyeWordPins);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(result().state().aiPaper->id, id);
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(tested) - shown.count(QStringLiteral("/")));
    // The reading's tone-sandhi reading of "一" is laid onto the result.
    const auto one =
        std::find_if(result().state().dyeWordPins.begin(), result().state().dyeWordPins.end(),
                     [](const auto& pin) { return pin->word == QStringLiteral("一"); });
    // Stops here if the passage has no such mark, since the next line dereferences the iterator.
    ASSERT_NE(one, result().state().dyeWordPins.end());
    EXPECT_EQ((*one)->newPinyin, QStringLiteral("yí"));
    EXPECT_GE(result().state().topScoreUpdate, 1);
    // Ends the first display before the second begins, so the marks compared below are not simply
    // those left over from the first read.
    result().reset();

    // A fresh database: the marks come back from the uploaded result file, and are stored.
    ASSERT_TRUE(AppDatabase::instance().startFresh());
    run(result().initData(paper));
    EXPECT_EQ(wordsOf(result().state().dyeWordPins), shown);
    // The fresh database held no marks for this paper, so finding some shows that initData stored
    // what it fetched.
    EXPECT_FALSE(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id).empty());
    result().reset();
}

}  // namespace
