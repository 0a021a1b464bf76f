/*
 * Drives the pronunciation trainer through the shared provider container and checks the state it
 * publishes and what it passes on to the article reading provider. useCourse() first puts a course
 * into the chapter provider; initTestData() then finds the chapter for a group in that course,
 * takes the content at the given index and hands it to the reading provider, whose state the tests
 * read back. The container is shared between tests, so the fixture empties the course and the
 * reading state afterwards. Trainer state is not reset there, so tests that depend on it set their
 * own starting point.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QCoroTask>

#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/pronunciation_table/pronunciation_train_provider.h"
#include "support/pronunciation_holders.h"
#include "support/provider_container.h"

namespace {

// Looked up in the shared container at each call, so what a test reads here is the same state the
// trainer writes to.
ArticleReadingProvider& reading() {
    return globalProvider().readNotifier(articleReadingProvider);
}

// A chapter of `count` contents, each carrying its words inline so that no load goes out.
NormalExamCourseChapterEntity chapterOf(const char* name, const char* prefix, int count) {
    // The ids carry the position, so "final" with a count of 10 gives "final-0" to "final-9", and
    // an expected id such as "final-4" tells both the chapter and the index that were picked.
    NormalExamCourseChapterEntity chapter;
    chapter.chapterName = QString::fromUtf8(name);
    std::vector<NormalExamCourseContentEntity> contents;
    for (int i = 0; i < count; ++i) {
        NormalExamCourseContentEntity content;
        content.contentId = QString::fromUtf8(prefix) + u'-' + QString::number(i);
        content.contentIndex = i;
        content.contentText = QStringLiteral("大熊猫(dà xióng māo)，书(shū)");
        contents.push_back(content);
    }
    chapter.contents = contents;
    return chapter;
}

// Whether the run failed as out of range; waiting on a task that throws would end the process.
QCoro::Task<bool> failsOutOfRange(QCoro::Task<void> task) {
    // Another kind of exception is not caught here and leaves through the returned task, so a
    // wrong exception type is not counted as the expected failure.
    try {
        co_await std::move(task);
    } catch (const std::out_of_range&) {
        co_return true;
    }
    co_return false;
}

// Replaces the whole chapter state with a fresh model. A nullopt stands for a course that has no
// chapter list at all, which the trainer treats differently from a list that lacks the wanted
// chapter.
void useCourse(std::optional<std::vector<NormalExamCourseChapterEntity>> chapters) {
    NormalExamChapterModel model;
    model.courseDetailEntity.chapters = std::move(chapters);
    model.courseDetailEntity.fileUrlPath2 = QStringLiteral("http://127.0.0.1:9/course/");
    globalProvider().readNotifier(normalExamChapterProvider).setState(model);
}

class PronunciationTrainProviderTest : public ::testing::Test {
protected:
    PronunciationTrainProviderTest() { installProviderContainer(); }
    // The container outlives the test, so a course or a loaded reading left in it would be seen by
    // the next one.
    ~PronunciationTrainProviderTest() override {
        useCourse(std::nullopt);
        reading().clear();
    }

    // The finals' chapter first, so that a chapter's position differs from its group.
    static void useThreeChapters() {
        useCourse(std::vector<NormalExamCourseChapterEntity>{chapterOf("韵母篇", "final", 10),
                                                             chapterOf("声母篇", "initial", 3),
                                                             chapterOf("声调篇", "tone", 4)});
    }
};

TEST_F(PronunciationTrainProviderTest, InitDataSelectsTheNamedItemOrTheFirstOfTheGroup) {
    // Positions count from 0, so "ueng(ong)" is found at 32 of 34. A name that the group does not
    // hold falls back to index 0: "zh" in group 1 selects "a". An unknown group such as 3 gives an
    // empty list, index 0 and an empty pronunciation instead of a failure.
    const struct {
        int type;
        const char* name;
        int index;
        qsizetype listSize;
        const char* selected;
    } cases[] = {
        {1, "ueng(ong)", 32, 34, "ueng(ong)"},
        {0, "", 0, 21, "b"},
        {2, "", 0, 4, "第一声"},
        {0, "zh", 14, 21, "zh"},
        {1, "ü", 5, 34, "ü"},
        // another group's item, as a group change hands over the item selected so far
        {1, "zh", 0, 34, "a"},
        {2, "iong", 0, 4, "第一声"},
        {3, "a", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.name);
        // Moves the selection away first, so that an expected index of 0 proves initData() set it
        // and was not simply left over from the case before.
        pronunciationTrainer().updateTabItemIndex(7);
        pronunciationTrainer().initData(c.type, QString::fromUtf8(c.name));
        const PronunciationTrainModel& model = pronunciationTrainer().state();
        EXPECT_EQ(model.trainType, c.type);
        EXPECT_EQ(model.tabItemIndex, c.index);
        EXPECT_EQ(model.currentList.size(), c.listSize);
        EXPECT_EQ(pronunciationTrainer().getPronunciation(), QString::fromUtf8(c.selected));
    }
}

TEST_F(PronunciationTrainProviderTest, TheGroupsListTheirItemsInTheTrainersOrder) {
    // Group numbers on both sides of the valid range 0 to 2 give an empty list.
    EXPECT_TRUE(pronunciationTrainer().getList(3).isEmpty());
    EXPECT_TRUE(pronunciationTrainer().getList(-1).isEmpty());
    const QStringList initials = pronunciationTrainer().getList(0);
    ASSERT_EQ(initials.size(), 21);
    EXPECT_EQ(initials.front(), "b");
    EXPECT_EQ(initials.back(), "s");
    const QStringList finals = pronunciationTrainer().getList(1);
    ASSERT_EQ(finals.size(), 34);
    // String comparison works on code units, so a plain u followed by a combining mark would not
    // equal this item, and a lookup by name would miss it.
    EXPECT_EQ(finals.at(5), QStringLiteral("\u00fc")) << "the precomposed ü";
    EXPECT_EQ(finals.at(32), "ueng(ong)");
    EXPECT_EQ(pronunciationTrainer().getList(2),
              QStringList({"第一声", "第二声", "第三声", "第四声"}));
}

TEST_F(PronunciationTrainProviderTest, EveryChangePublishesOneNewStateBesideTheOldOne) {
    // These two calls run before the listener is added: they fix the old state (group 1, 34 items,
    // showMJ false) without being recorded themselves.
    pronunciationTrainer().initData(1, QStringLiteral("a"));
    pronunciationTrainer().updateShowMJ(false);
    // The pairs hold copies. If a change altered the old state in place before telling the
    // listeners, the first half of a pair would already show the new values.
    std::vector<std::pair<PronunciationTrainModel, PronunciationTrainModel>> published;
    const int64_t id = pronunciationTrainer().addListener(
        [&published](const PronunciationTrainModel& previous, const PronunciationTrainModel& next) {
            published.emplace_back(previous, next);
        });
    pronunciationTrainer().initData(0, QStringLiteral("m"));
    pronunciationTrainer().setInitialized();
    pronunciationTrainer().updateTabItemIndex(4);
    pronunciationTrainer().updateShowMJ(true);
    // The listener refers to a local vector while the provider lives on. It is removed before the
    // first ASSERT, because a failing ASSERT returns from the test at once and would leave the
    // listener attached.
    pronunciationTrainer().removeListener(id);
    // Four calls give four entries. initData() changes the group, the list and the selected index
    // together, and watchers must never be given a half-changed state, so it counts once.
    ASSERT_EQ(published.size(), 4u);
    // The watchers tell what changed from the two states they are given.
    EXPECT_EQ(published[0].first.trainType, 1);
    EXPECT_EQ(published[0].second.trainType, 0);
    EXPECT_EQ(published[0].first.currentList.size(), 34);
    EXPECT_EQ(published[0].second.currentList.size(), 21);
    // "m" is the third initial, hence index 2. The later move to index 4 selects "d", which
    // getPronunciation() returns below.
    EXPECT_EQ(published[0].second.tabItemIndex, 2);
    EXPECT_EQ(published[2].first.tabItemIndex, 2);
    EXPECT_EQ(published[2].second.tabItemIndex, 4);
    EXPECT_FALSE(published[3].first.showMJ);
    EXPECT_TRUE(published[3].second.showMJ);
    EXPECT_TRUE(pronunciationTrainer().state().isInitialized);
    EXPECT_EQ(pronunciationTrainer().getPronunciation(), "d");
    // Puts the flag back for the tests that follow, as the fixture does not.
    pronunciationTrainer().updateShowMJ(false);
}

TEST_F(PronunciationTrainProviderTest, NamesMapToTheirPictureAndMediaWords) {
    // The two mappings differ mainly for ü and the tones: the picture of "üan" keeps its name
    // while its media word is "van", and "第一声" becomes "yin" for media only. A name without a rule
    // of its own, such as "b", comes back unchanged from both.
    const struct {
        const char* name;
        const char* picture;
        const char* media;
    } cases[] = {
        {"o(uo)", "o", "o"},          {"ueng(ong)", "ong", "ong"},
        {"iou", "iu", "iu"},          {"uen", "un", "un"},
        {"uei", "ui", "ui"},          {"ü", "ü", "v"},
        {"üe", "üe", "ve"},           {"ün", "ün", "vn"},
        {"üan", "üan", "van"},        {"第一声", "第一声", "yin"},
        {"第二声", "第二声", "yang"}, {"第三声", "第三声", "shang"},
        {"第四声", "第四声", "qu"},   {"b", "b", "b"},
        {"ang", "ang", "ang"},        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PronunciationTrainProvider::changePronunciation(QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.picture));
        EXPECT_EQ(PronunciationTrainProvider::changeVideoUrl(QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.media));
    }
}

TEST_F(PronunciationTrainProviderTest, InitTestDataPicksTheGroupsChapterAndTheItemsContent) {
    useThreeChapters();
    // The chapter is found by its name and not by the group number: group 0 is the initials, yet
    // its chapter stands at position 1 in this course. Group numbers other than 0 and 1, here 5
    // and -1, end up at the tones' chapter.
    const struct {
        int type;
        int index;
        int chapterIndex;
        const char* contentId;
    } cases[] = {
        {0, 2, 1, "initial-2"}, {1, 9, 0, "final-9"}, {2, 3, 2, "tone-3"},
        {5, 0, 2, "tone-0"},    {-1, 1, 2, "tone-1"},
    };
    // Nothing is cleared between the cases, so each load has to replace the content of the one
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.index));
        QCoro::waitFor(pronunciationTrainer().initTestData(c.type, c.index, true));
        ASSERT_TRUE(pronunciationTrainer().currentContent());
        EXPECT_EQ(pronunciationTrainer().currentContent()->contentId,
                  QString::fromUtf8(c.contentId));
        EXPECT_EQ(pronunciationTrainer().chapterIndex(), c.chapterIndex);
        const ArticleReadingModel& state = reading().state();
        EXPECT_FALSE(state.loadError);
        ASSERT_TRUE(state.currentContent);
        EXPECT_EQ(state.currentContent->contentId, QString::fromUtf8(c.contentId));
        EXPECT_EQ(state.chapterIndex, c.chapterIndex);
        EXPECT_EQ(state.sectionIndex, c.index);
        EXPECT_EQ(state.textType, 1);
        EXPECT_FALSE(state.paragraph->empty());
    }
}

TEST_F(PronunciationTrainProviderTest, AnIndexPastTheChapterFailsAndLeavesTheReadingState) {
    useThreeChapters();
    // A successful load comes first, so that the failures below have a state they could damage.
    QCoro::waitFor(pronunciationTrainer().initTestData(1, 4));
    const auto paragraphs = reading().state().paragraph;
    ASSERT_FALSE(paragraphs->empty());

    // The chapter has contents 0 to 9, so 10 is the first index past the end and -1 the first
    // before the beginning.
    for (const int index : {10, 12, -1}) {
        SCOPED_TRACE(index);
        // The range has to be checked before anything is written: after the failure both the
        // reading state and the trainer's own content still stand at "final-4".
        EXPECT_TRUE(QCoro::waitFor(failsOutOfRange(pronunciationTrainer().initTestData(1, index))));
        EXPECT_EQ(reading().state().paragraph, paragraphs) << "not cleared";
        ASSERT_TRUE(reading().state().currentContent);
        EXPECT_EQ(reading().state().currentContent->contentId, "final-4");
        EXPECT_EQ(reading().state().sectionIndex, 4);
        EXPECT_EQ(pronunciationTrainer().currentContent()->contentId, "final-4");
        EXPECT_EQ(pronunciationTrainer().chapterIndex(), 0);
    }

    // A chapter without a content list fails the same way.
    NormalExamCourseChapterEntity empty;
    // The chapter is found by this name, but its contents are unset, so even index 0 is out of
    // range. A chapter that is not found at all does not throw, as the next test shows.
    empty.chapterName = QStringLiteral("声调篇");
    useCourse(std::vector<NormalExamCourseChapterEntity>{empty});
    EXPECT_TRUE(QCoro::waitFor(failsOutOfRange(pronunciationTrainer().initTestData(2, 0))));
    EXPECT_EQ(reading().state().paragraph, paragraphs);
}

TEST_F(PronunciationTrainProviderTest, ACourseWithoutTheChapterLoadsNothingAndReportsAFailure) {
    // The trainer's chapter index tells the two cases apart: -1 when a list exists but lacks the
    // chapter, and no value when there is no list.
    const struct {
        const char* label;
        std::optional<std::vector<NormalExamCourseChapterEntity>> chapters;
        std::optional<int> chapterIndex;
    } cases[] = {
        {"chapter missing",
         std::vector<NormalExamCourseChapterEntity>{chapterOf("声母篇", "initial", 3)}, -1},
        {"no chapter list", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a loaded content, so that the missing content and the empty
        // paragraph below prove something was cleared.
        useThreeChapters();
        QCoro::waitFor(pronunciationTrainer().initTestData(0, 1));
        ASSERT_TRUE(reading().state().currentContent);

        useCourse(c.chapters);
        // Asks for the finals' chapter, which neither course has. The task completes without
        // throwing, and the failure is reported through the reading state alone.
        QCoro::waitFor(pronunciationTrainer().initTestData(1, 2));
        EXPECT_FALSE(pronunciationTrainer().currentContent());
        EXPECT_EQ(pronunciationTrainer().chapterIndex(), c.chapterIndex);
        const ArticleReadingModel& state = reading().state();
        EXPECT_TRUE(state.loadError);
        EXPECT_FALSE(state.isLoading);
        EXPECT_TRUE(state.paragraph->empty()) << "cleared";
        // The reading state does not take over the trainer's -1 or missing value but holds 0,
        // while the section index still records the one asked for.
        EXPECT_EQ(state.chapterIndex, 0);
        EXPECT_EQ(state.sectionIndex, 2);
    }
}

}  // namespace
