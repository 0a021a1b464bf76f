/*
 * Checks what `TaskExerciseOpener` does with a sub item of a task: open a page, show the training
 * dialog, show a toast, or nothing. The fixture swaps the page builders for recorders that turn
 * their arguments into one line of text and return a blank widget. Passages and topics are instead
 * pushed as routes and read back from the navigator. `openAndDescribe` runs one opening, gathers
 * all these traces into a single string and closes everything again, so that cases can follow one
 * another in a loop. Later tests look at the log lines, the parsed words, the time limit and a
 * task page that goes away during a load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QCoroTask>
#include <QWidget>

#include "entity/task_detail_entity.h"
#include "framework/app_context.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "new/base/page_builders/basic_train_test_desktop_page_builder.h"
#include "new/base/page_builders/machine_exam_desktop_page_builder.h"
#include "new/pages/study/course/course_detail/course_detail_win_page_builder.h"
#include "new/utils/session_services.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page_builder.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"
#include "page/windows/task/task_exercise_opener.h"
#include "support/clog_tail.h"
#include "support/course_pages_fixture.h"
#include "support/standin_paths.h"
#include "utils/compute_manager.h"
#include "widget/dialog/desktop_dialog/train_setting_dialog.h"

namespace {

using namespace std::chrono_literals;

// Serves the course items (subType 40). Passages and topics load their chapters from
// `kBaseCourseDetailPath` instead, so the two are scripted separately.
const QString kCourseDetailPath =
    QStringLiteral("/nuvoPay/zelTestBaseCourse/v2/getBaseCourseDetail.do");

std::string text(const QString& value) {
    return value.toStdString();
}

// The word "none" keeps an absent number apart from 0 and from -1.
std::string optionalNumber(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "none";
}

// The enum value is used directly as index, so the names must stand in the order of
// `BasicTrainType`, and a ninth value would need a ninth name to avoid reading past the array.
std::string basicKind(BasicTrainType kind) {
    static const char* const names[] = {"all", "flatTongue", "nasalSound", "nlhf",
                                        "jqx", "other",      "tone",       "single"};
    return names[static_cast<int>(kind)];
}

// The pages the opener asks for, recorded as one line each, with the page itself an empty one.
class TaskExerciseOpenerTest : public CoursePagesTest {
protected:
    using Json = nlohmann::ordered_json;

    // The base class goes first because the steps after it use the application context, the
    // session and the providers.
    void SetUp() override {
        CoursePagesTest::SetUp();
        // Waited for here, so that no test opens an exercise while the initialisation is still
        // running.
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        // Builders are set on the class, not on an object, and the lambdas capture `this`;
        // `TearDown` has to remove them before the fixture dies. An absent chapter or paper type
        // is written as -1.
        MachineExamDesktopPageBuilder::set([this](const MachineExamDesktopPageArgs& args) {
            return record("MachineExamDesktopPage task=" + optionalNumber(args.taskId) +
                          " chapter=" + std::to_string(args.chapterIndex.value_or(-1)) +
                          " praPaperType=" + std::to_string(args.praPaperType.value_or(-1)) +
                          (args.fromTaskPage ? " fromTaskPage" : ""));
        });
        BasicTrainTestDesktopPageBuilder::set([this](const BasicTrainTestDesktopPageArgs& args) {
            return record("BasicTrainTestDesktopPage " + basicKind(args.basicTrainType) +
                          " task=" + optionalNumber(args.taskId) +
                          " sub=" + std::to_string(args.subTypeIndex));
        });
        CourseDetailWinPageBuilder::set([this](const CourseDetailWinPageArgs& args) {
            return record("CourseDetailWinPage course=" + text(args.courseId) +
                          " region=" + text(args.region) + " task=" + std::to_string(args.taskId) +
                          (args.fromTaskPage ? " fromTaskPage" : ""));
        });
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs& args) {
                // Copied because `args` is only a reference for the duration of the call, and the
                // word test later needs the paragraphs and the unique words, which the line leaves
                // out.
                readingTest = args;
                return record(
                    "ArticleReadingTestDesktopPage type=" + std::to_string(args.textType) +
                    " task=" + optionalNumber(args.taskId) +
                    " title=" + text(args.title.value_or(QStringLiteral("none"))) +
                    " content=" + text(args.contentId) + " course=" + text(args.normalCourseId) +
                    " indexes=" + optionalNumber(args.chapterIndex) + "/" +
                    optionalNumber(args.sectionIndex) + (args.isCompareCourse ? " compare" : ""));
            });
        // Content may be null and the lines may be empty. Both are tested before use, so a bad
        // call shows up as a wrong line rather than a crash.
        RklTestAiDeskTopPageBuilder::set([this](const RklTestAiDeskTopPageArgs& args) {
            return record("RklTestAiDeskTopPage content=" +
                          text(args.content ? args.content->contentId : QStringLiteral("none")) +
                          " lines=" + std::to_string(args.lines.size()) + " first=" +
                          text(args.lines.empty() ? QString() : args.lines[0].lineText()) +
                          " task=" + optionalNumber(args.taskDetailId) +
                          " course=" + text(args.courseId.value_or(QStringLiteral("none"))));
        });

        // One wrong word is enough for the frequent words item to open its dialog. Collected words
        // are not filled, which gives the toast case its empty list.
        FrequentWordModel words;
        TestWord wrong;
        wrong.word = QStringLiteral("银行");
        wrong.pinyin = QStringLiteral("yín,háng");
        words.testWords = {wrong};
        globalProvider().readNotifier(frequentWordProvider).setState(std::move(words));

        // The region put in here comes out again as "region=guangdong" in the video course case.
        // The user is only kept at this point; `openAndDescribe` writes it to the session store.
        learner = signedInUser();
        GetInfoDataDuxueParam param;
        param.provinceAreaPinyin = QStringLiteral("guangdong");
        learner.duxueParam = param;
        taskPage = std::make_unique<QWidget>();
    }

    // Pages and dialogs are closed while the base fixture still has its navigator and overlay, and
    // only then is the base torn down.
    void TearDown() override {
        MachineExamDesktopPageBuilder::set({});
        BasicTrainTestDesktopPageBuilder::set({});
        CourseDetailWinPageBuilder::set({});
        ArticleReadingTestDesktopPageBuilder::set({});
        RklTestAiDeskTopPageBuilder::set({});
        closeEverything();
        CoursePagesTest::TearDown();
    }

    // Overwrites the previous line, so of several pages built in one opening the last one is seen.
    // The widget is new each time and has no parent.
    QWidget* record(std::string line) {
        opened = std::move(line);
        return new QWidget;
    }

    // Merges the given fields over a sub item with id 7, done 0 times out of 2, so each case names
    // only what matters to it and may override the defaults. Fields named in neither stay unset
    // after `fromJson`, which is different from empty: see the cases without a syllable.
    static TaskDetailStudentTaskDetailList item(Json fields) {
        Json json = {{"id", 7}, {"completeCount", 0}, {"targetCount", 2}};
        json.update(fields);
        return TaskDetailStudentTaskDetailList::fromJson(json);
    }

    // Opens `subItem` of task "task-9" and tells what came of it: the page or dialog asked
    // for, the toasts, or "nothing".
    std::string openAndDescribe(const TaskDetailStudentTaskDetailList& subItem,
                                TaskExerciseOpener::Limits limits = {}) {
        // Whatever an earlier opening left behind would otherwise be counted as the outcome of
        // this one.
        opened.clear();
        toasts_.clear();
        // A profile reload back on the root page stores the server's user, without a region.
        EXPECT_TRUE(settled());
        // Must come after the wait above, or the reloaded profile would overwrite the learner and
        // the region would be lost.
        sessionStore().putObject(PreferenceKeys::userInfo, learner.toJson());
        // Opening counts as a push only if the stack has grown beyond this size.
        const qsizetype routesBefore = examNavigator()->routes().size();
        TaskExerciseOpener opener(appContext().shell(), limits);
        QCoro::waitFor(opener.open(subItem, QStringLiteral("task-9"), taskPage.get()));
        // `open` may finish before everything it set off has, so requests, events and the overlay
        // are each given time before the outcome is read.
        EXPECT_TRUE(settled());
        settle();
        overlay.settle();
        // A recorded line takes precedence. The navigator is consulted only when no builder was
        // called, which is how passages and topics are told from the rest.
        std::string outcome = opened;
        if (outcome.empty() && examNavigator()->routes().size() > routesBefore) {
            outcome = describePushedPage();
        }
        // No expected outcome contains this text, so in the cases that end without the dialog a
        // loading overlay left open makes the comparison fail.
        if (overlay.overlay->isLoadingShown()) {
            outcome += " (loading still shown)";
        }
        // Replaces the text gathered so far instead of adding to it. If the content is no
        // `DialogContent`, the cast gives null and the title becomes "?".
        if (overlay.openTags().contains(QString::fromLatin1(kTrainSettingDialogTag))) {
            const auto* dialog =
                qobject_cast<DialogContent*>(overlay.overlay->dialogs().back().content);
            outcome = "train_setting_dialog " +
                      (dialog ? text(dialog->title()) + (dialog->singleScope() ? " with scope" : "")
                              : std::string("?"));
        }
        // For the two paper kinds the opener also stores the paper type in the session. -1 means
        // nothing was stored.
        if (subItem.subType == 12 || subItem.subType == 13) {
            outcome += " paperType=" +
                       std::to_string(sessionStore().getInt(PreferenceKeys::paperType, -1));
        }
        // All toasts are added in order, so an unexpected second one changes the result too. After
        // a page the word "toast" gets a space before it; on its own it starts the string.
        for (const QString& toast : toasts_) {
            outcome += (outcome.empty() ? "toast " : " toast ") + text(toast);
        }
        // Brings the navigator back to its root before returning, which the route count of the
        // next opening relies on.
        closeEverything();
        return outcome.empty() ? "nothing" : outcome;
    }

    // The passage and topic placeholders, with the course their chapters came from.
    std::string describePushedPage() const {
        // The arguments of these pages do not name the course, so it is taken from the query of
        // the last chapter request.
        QWidget* page = examNavigator()->currentRoute()->page();
        const std::string course =
            " course=" +
            text(queryOf(lastRequest(kBaseCourseDetailPath)).queryItemValue("courseId"));
        if (auto* reading = qobject_cast<ArticleReadingDeskTopPage*>(page)) {
            const auto& args = reading->arguments();
            return "ArticleReadingDeskTopPage content=" +
                   text(args.content.contentId.value_or(QString())) + course +
                   " type=" + std::to_string(args.textType) +
                   " task=" + optionalNumber(args.taskId) +
                   " chapter=" + std::to_string(args.chapterIndex) +
                   " index=" + std::to_string(args.contentIndex) +
                   " taskChapter=" + optionalNumber(args.taskChapterIndex);
        }
        if (auto* topic = qobject_cast<TopicDesktopPage*>(page)) {
            const auto& args = topic->arguments();
            return "TopicDesktopPage content=" + text(args.content.contentId.value_or(QString())) +
                   course + " type=" + std::to_string(args.textType) +
                   " task=" + optionalNumber(args.taskId) +
                   " parent=" + text(args.parentTaskId.value_or(QStringLiteral("none"))) +
                   " index=" + std::to_string(args.contentIndex) + (args.byTask ? " byTask" : "");
        }
        // Matches no expected outcome, so a route of another type is reported as a failure.
        return "an unknown page";
    }

    // Dismisses the dialog first, then pops pages until the root route alone is left. It is called
    // after each opening and again from `TearDown`, where there may be nothing to close.
    void closeEverything() {
        overlay.overlay->dismiss(QString::fromLatin1(kTrainSettingDialogTag));
        overlay.settle();
        while (examNavigator()->routes().size() > 1) {
            const qsizetype before = examNavigator()->routes().size();
            examNavigator()->pop();
            // A pop may take effect only after events have run. Without the wait the loop would
            // see the old size and pop again.
            EXPECT_TRUE(QTest::qWaitFor([&] { return examNavigator()->routes().size() < before; }));
            settle();
        }
    }

    // The chapter list of a passage or topic course, answered once.
    static void scriptChapters(const char* contentPrefix) {
        // Makes three contents with index 0 to 2: the prefix "a-" gives a-0, a-1 and a-2. A sub
        // item with index 5 therefore lies past the end.
        Json contents = Json::array();
        for (int index = 0; index < 3; ++index) {
            contents.push_back({{"contentId", std::string(contentPrefix) + std::to_string(index)},
                                {"contentIndex", index},
                                {"contentName", "第" + std::to_string(index) + "篇"}});
        }
        const Json chapter = {{"chapterId", 1}, {"chapterName", "第一章"}, {"contents", contents}};
        // The data is a list holding one course, which holds one chapter. In this JSON library a
        // brace list becomes an object when each of its elements is a pair starting with a string,
        // hence the extra braces around the course.
        scriptData(kBaseCourseDetailPath, Json::array({{{"txtType", 2},
                                                        {"fileUrlPath2", "http://content/"},
                                                        {"chapters", Json::array({chapter})}}}));
    }

    // A words course of one content whose text the stand-in holds.
    static Json wordsCourse() {
        // The content's text is fetched from the address in `fileUrlPath2`, so that points at the
        // test server. The content name comes back as the title and the content id as "sc-0" in
        // the expected line.
        const Json content = {{"courseId", "scripted"},
                              {"contentId", "sc-0"},
                              {"contentName", "脚本课程"},
                              {"contentIndex", 0},
                              {"contentVersion2", 1}};
        return Json::array({{{"courseId", "scripted"},
                             {"txtType", 1},
                             {"fileUrlPath2", base().toStdString() + "zeltest/task_course/"},
                             {"chapters", Json::array({{{"chapterId", 1},
                                                        {"contents", Json::array({content})}}})}}});
    }

    UserInfo learner;
    // Stands for the page the exercise is opened from. Held by a smart pointer so that a test can
    // destroy it in the middle of a load.
    std::unique_ptr<QWidget> taskPage;
    // Stays empty when no recorder ran, which `openAndDescribe` reads as a sign to look at the
    // navigator.
    std::string opened;
    // Not cleared between openings; it holds the arguments of the latest reading test.
    std::optional<ArticleReadingTestDesktopPageArgs> readingTest;
};

// The completion count is looked at before the kind: subType 11 normally gives a toast, but with 3
// done out of 2 nothing happens at all, and 2 out of 2 already counts as reached.
TEST_F(TaskExerciseOpenerTest, EachSubTypeOpensItsExerciseOrSaysWhyNot) {
    // The two paper cases show how the index is passed on: index 3 stays chapter 3 for subType 12
    // with dataNumber "1", but becomes 103 for subType 13 with dataNumber "0". The stored paper
    // type equals the `praPaperType` handed to the page, 2 and 0.
    const struct {
        const char* name;
        // Laid over the defaults of `item`, so id 7 turns up as "task=7" in the lines. Indexes
        // count from 0: index 3 of the tongue-twister course is its content 04. For character and
        // word tests the content id is made of number and index, so "wc-1" with index 2 gives
        // "wc-1-2".
        Json fields;
        const char* chapters;  // the content ids of a scripted chapter list, if one is asked for
        // The whole text is compared, so a case also fails on an extra toast or a loading overlay
        // that stays after a page.
        std::string outcome;
    } cases[] = {
        {"organisation paper",
         {{"subType", 12}, {"dataNumber", "1"}, {"dataIndex", 3}},
         nullptr,
         "MachineExamDesktopPage task=7 chapter=3 praPaperType=2 fromTaskPage paperType=2"},
        {"default paper in exam-room mode",
         {{"subType", 13}, {"dataNumber", "0"}, {"dataIndex", 3}},
         nullptr,
         "MachineExamDesktopPage task=7 chapter=103 praPaperType=0 fromTaskPage paperType=0"},
        {"basic all", {{"subType", 21}}, nullptr, "train_setting_dialog 综合训练"},
        {"basic jqx", {{"subType", 22}}, nullptr, "train_setting_dialog jpx"},
        {"basic nlhf", {{"subType", 23}}, nullptr, "train_setting_dialog nl/hf"},
        {"basic nasal", {{"subType", 24}}, nullptr, "train_setting_dialog 前后鼻音"},
        {"basic flat tongue", {{"subType", 25}}, nullptr, "train_setting_dialog 平翘舌"},
        {"basic other", {{"subType", 26}}, nullptr, "train_setting_dialog 其他"},
        {"basic tone", {{"subType", 27}}, nullptr, "train_setting_dialog 声调"},
        {"single syllable",
         {{"subType", 28}, {"dataContent", "zhang"}},
         nullptr,
         "train_setting_dialog 单项训练 with scope"},
        {"single without a syllable",
         {{"subType", 28}, {"dataContent", ""}},
         nullptr,
         "BasicTrainTestDesktopPage all task=7 sub=0"},
        {"single never given a syllable",
         {{"subType", 28}},
         nullptr,
         "BasicTrainTestDesktopPage all task=7 sub=0"},
        {"frequent words", {{"subType", 31}}, nullptr, "train_setting_dialog 常错字词"},
        {"no collected words", {{"subType", 32}}, nullptr, "toast 暂无收藏字词"},
        {"course item",
         {{"subType", 40}, {"dataNumber", "task-course-1"}, {"dataIndex", 0}},
         nullptr,
         "ArticleReadingTestDesktopPage type=1 task=7 title=双音节词语一 content=tc1-0 "
         "course=task-course-1 indexes=0/0"},
        // The task's content index is 1: the test still carries the task.
        {"second content of a course",
         {{"subType", 40}, {"dataNumber", "task-course-1"}, {"dataIndex", 1}},
         nullptr,
         "ArticleReadingTestDesktopPage type=1 task=7 title=单音节字词一 content=tc1-1 "
         "course=task-course-1 indexes=0/1"},
        {"course of txtType 6 tests words",
         {{"subType", 40}, {"dataNumber", "task-course-6"}, {"dataIndex", 0}},
         nullptr,
         "ArticleReadingTestDesktopPage type=1 task=7 title=多音节词语一 content=tc6-0 "
         "course=task-course-6 indexes=0/0"},
        {"course index past its contents",
         {{"subType", 40}, {"dataNumber", "task-course-1"}, {"dataIndex", 3}},
         nullptr,
         "toast 课程内容加载失败"},
        {"negative course index",
         {{"subType", 40}, {"dataNumber", "task-course-1"}, {"dataIndex", -1}},
         nullptr,
         "toast 课程内容加载失败"},
        {"course without contents",
         {{"subType", 40}, {"dataNumber", "task-course-empty"}, {"dataIndex", 0}},
         nullptr,
         "toast 课程内容加载失败"},
        {"failing course",
         {{"subType", 40}, {"dataNumber", "task-course-fail"}, {"dataIndex", 0}},
         nullptr,
         "toast 课程内容加载失败"},
        {"unknown course (empty list)",
         {{"subType", 40}, {"dataNumber", "no-such-course"}, {"dataIndex", 0}},
         nullptr,
         "toast 课程内容加载失败"},
        // The content's text file is missing: no test with nothing to read.
        {"content whose text does not load",
         {{"subType", 40}, {"dataNumber", "task-course-1"}, {"dataIndex", 2}},
         nullptr,
         "toast 课程内容加载失败"},
        {"tongue-twister course",
         {{"subType", 40}, {"dataNumber", "rkl-1"}, {"dataIndex", 3}},
         nullptr,
         "RklTestAiDeskTopPage content=rkl-1-04 lines=2 first=黑化肥发灰 task=7 course=rkl-1"},
        {"tongue-twister index past the course's contents",
         {{"subType", 40}, {"dataNumber", "rkl-1"}, {"dataIndex", 18}},
         nullptr,
         "toast 课程内容加载失败"},
        {"character test",
         {{"subType", 41},
          {"dataNumber", "wc-1"},
          {"dataIndex", 2},
          {"dataContent", "八(bā)，坡(pō)"},
          {"detailTitle", "单字:第一组"}},
         nullptr,
         "ArticleReadingTestDesktopPage type=0 task=7 title=单字:第一组 content=wc-1-2 "
         "course=wc-1 indexes=2/2"},
        {"word test without a title",
         {{"subType", 42},
          {"dataNumber", "wc-2"},
          {"dataIndex", 0},
          {"dataContent", "银行(yín háng)"}},
         nullptr,
         "ArticleReadingTestDesktopPage type=1 task=7 title=none content=wc-2-0 course=wc-2 "
         "indexes=0/0"},
        {"character test that does not parse",
         {{"subType", 41}, {"dataNumber", "wc-1"}, {"dataIndex", 0}, {"dataContent", "八(bā"}},
         nullptr,
         "toast 加载失败，请稍后再试"},
        {"passage",
         {{"subType", 43}, {"dataIndex", 1}},
         "a-",
         "ArticleReadingDeskTopPage content=a-1 course=60DW230913 type=2 task=7 chapter=0 index=1 "
         "taskChapter=1"},
        {"passage past the chapter's contents",
         {{"subType", 43}, {"dataIndex", 5}},
         "a-",
         "toast 课程内容加载失败"},
        {"topic",
         {{"subType", 44}, {"dataIndex", 2}},
         "t-",
         "TopicDesktopPage content=t-2 course=MTSH230913 type=3 task=7 parent=task-9 index=2 "
         "byTask"},
        {"video course",
         {{"subType", 50}, {"dataNumber", "vc-1"}},
         nullptr,
         "CourseDetailWinPage course=vc-1 region=guangdong task=7 fromTaskPage"},
        {"quick test", {{"subType", 11}}, nullptr, "toast 请前往APP完成任务"},
        {"unknown kind", {{"subType", 99}}, nullptr, "toast 请前往APP完成任务"},
        {"target already reached",
         {{"subType", 21}, {"completeCount", 2}, {"targetCount", 2}},
         nullptr,
         "nothing"},
        {"target beyond reach",
         {{"subType", 11}, {"completeCount", 3}, {"targetCount", 2}},
         nullptr,
         "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the paper type stored by one paper case could satisfy the next one.
        sessionStore().remove(PreferenceKeys::paperType);
        // Scripted only for cases that use it, because an answer nobody fetches would wait for the
        // next request to that path.
        if (c.chapters) {
            scriptChapters(c.chapters);
        }
        EXPECT_EQ(openAndDescribe(item(c.fields)), c.outcome);
    }
}

// The syllable is split into an initial (声母) and a final (韵母), and each part is offered only if
// its table has it. "zhang" gives zh and ang; "a" has no initial and gives only the final; "liu"
// keeps just l; an empty syllable gives an empty list.
TEST_F(TaskExerciseOpenerTest, TheSingleTrainingOffersOnlyTableEntriesOfTheSyllable) {
    const struct {
        const char* syllable;
        // Content, index in the table and title, in the order the loop below reads them.
        std::vector<std::tuple<const char*, int64_t, const char*>> choices;
    } cases[] = {
        {"zhang", {{"zh", 14, "声母"}, {"ang", 47, "韵母"}}},
        // "iu" is written "iou/iu" in the finals table.
        {"liu", {{"l", 7, "声母"}}},
        {"a", {{"a", 23, "韵母"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.syllable);
        const auto choices =
            TaskExerciseOpener::buildSingleSelectList(QString::fromUtf8(c.syllable));
        // Stops the test on a different length, since the loop indexes both lists by the same
        // counter.
        ASSERT_EQ(choices.size(), c.choices.size());
        for (std::size_t at = 0; at < choices.size(); ++at) {
            EXPECT_EQ(text(choices[at].content), std::get<0>(c.choices[at]));
            EXPECT_EQ(choices[at].index, std::get<1>(c.choices[at]));
            EXPECT_EQ(text(choices[at].title), std::get<2>(c.choices[at]));
        }
    }
}

// The log is the only place where the choices handed to the dialog can be seen from an opening, as
// its described outcome holds just the title and whether there is a scope.
TEST_F(TaskExerciseOpenerTest, TheSingleTrainingLogsTheSubItemAndItsChoices) {
    // Created before the opening so that its lines are caught. It stays in use for the second
    // opening too, so later searches run over the lines of both.
    ClogTail log;
    EXPECT_EQ(openAndDescribe(item({{"subType", 28}, {"dataContent", "zhang"}})),
              "train_setting_dialog 单项训练 with scope");
    // Exactly one line, with the unset fields written as <未初始化>. Only the id, the two counts, the
    // subType and the syllable carry values here.
    EXPECT_EQ(log.linesWith(QStringLiteral("单项训练任务(28)详情")),
              QStringList{QStringLiteral(
                  "--------- 单项训练任务(28)详情: id=7, type=<未初始化>, subType=28, "
                  "dataNumber=<未初始化>, dataIndex=<未初始化>, dataContent=zhang, "
                  "detailTitle=<未初始化>, targetScore=<未初始化>, targetCount=2, "
                  "completeCount=0")});
    EXPECT_EQ(log.linesWith(QStringLiteral("解析范围")),
              QStringList{QStringLiteral("--------- 单项训练任务(28)解析范围: combinePy=zhang, "
                                         "selectList=声母zh/韵母ang")});

    // No syllable is given this time, so instead of the dialog the general training page opens.
    EXPECT_EQ(openAndDescribe(item({{"subType", 28}, {"targetScore", 80}})),
              "BasicTrainTestDesktopPage all task=7 sub=0");
    // One match each although both openings are in the log: the first had a syllable and no target
    // score. The score 80 is printed as a decimal, "80.0".
    EXPECT_EQ(log.linesWith(QStringLiteral("dataContent未初始化")).size(), 1);
    EXPECT_TRUE(log.linesWith(QStringLiteral("targetScore=80.0")).size() == 1);
}

// The closing bracket is missing, so the text cannot be split into word and reading. The learner
// gets a general toast; the cause goes to the log only.
TEST_F(TaskExerciseOpenerTest, ACharacterTestThatDoesNotParseIsLoggedAndToasted) {
    ClogTail log;
    EXPECT_EQ(openAndDescribe(item({{"subType", 42}, {"dataContent", "银行(yín háng"}})),
              "toast 加载失败，请稍后再试");
    const QStringList lines = log.linesWith(QStringLiteral("处理单字/词语测试失败: "));
    ASSERT_EQ(lines.size(), 1);
    // Longer than the fixed words alone, so something about the failure follows them. The wording
    // of the cause is left open.
    EXPECT_GT(lines.front().size(), QStringLiteral("处理单字/词语测试失败: ").size());
}

// The course itself loads here and only the text of its content does not. That gives the general
// toast, not 课程内容加载失败, which stands for a course that could not be used.
TEST_F(TaskExerciseOpenerTest, ATongueTwisterWhoseTextDoesNotComeIsLoggedAndToasted) {
    // Both addresses lead to the test server, so the failing load does not depend on the network.
    const Json content = {{"contentName", "没有文本"},
                          {"category", "必练"},
                          {"audioUrl", base().toStdString() + "zeltest/rkl/none.mp3"},
                          {"difficulty", 1},
                          {"txtUrl", base().toStdString() + "zeltest/rkl/none.txt"},
                          {"contentId", "rkl-x"}};
    // Contents sit two levels below the chapter, grouped by category. With one chapter, one
    // category and one content, index 0 selects this one.
    const Json course = {
        {"courseId", "rkl-1"},
        {"chapters",
         Json::array({{{"chapterName", "第一章"},
                       {"rklCategories", Json::array({{{"category", "必练"},
                                                       {"rkls", Json::array({content})}}})}}})}};
    ASSERT_TRUE(scriptData(
        QStringLiteral("/nuvoPay/zelTestBaseCourse/getBaseCourseDetailWithRkl.do"), course));
    ClogTail log;
    EXPECT_EQ(openAndDescribe(item({{"subType", 40}, {"dataNumber", "rkl-1"}, {"dataIndex", 0}})),
              "toast 加载失败，请稍后再试");
    EXPECT_EQ(log.linesWith(QStringLiteral("_goRklTest error: ")).size(), 1);
}

// The text passes on two separate results: the paragraphs to read, which keep order and repeats,
// and the string of unique words.
TEST_F(TaskExerciseOpenerTest, AWordTestGetsTheParsedTextAndItsWordsOnce) {
    EXPECT_EQ(
        openAndDescribe(item({{"subType", 42},
                              {"dataNumber", "wc-2"},
                              {"dataIndex", 0},
                              {"dataContent", "银行(yín háng)，学校(xué xiào)，银行(yín háng)"}})),
        "ArticleReadingTestDesktopPage type=1 task=7 title=none content=wc-2-0 "
        "course=wc-2 indexes=0/0");
    // An empty optional would mean that the recorder never ran; reading through it would be
    // undefined.
    ASSERT_TRUE(readingTest);
    ASSERT_EQ(readingTest->paragraphs.size(), 1u);
    QStringList words;
    for (const LineContentEntity& line : readingTest->paragraphs.front()) {
        for (const auto& mark : line.wordList) {
            words << mark->word.value_or(QString());
        }
    }
    // Three words and two separators: the comma between words is an entry of its own, and the
    // repeated word appears both times.
    EXPECT_EQ(words.join(u' '), QStringLiteral("银行 ， 学校 ， 银行"));
    // The word that came twice once, without its readings; the other with them.
    EXPECT_EQ(text(readingTest->uniqueString), "银行,学(xue2)校(xiao4)");
}

// The same delayed answer is opened twice under different limits, 300 ms and 4 s against a delay
// of 1500 ms. Only the limit decides between toast and page.
TEST_F(TaskExerciseOpenerTest, ACourseAnswerAfterTheLimitOpensNothingBehindTheToast) {
    TaskExerciseOpener::Limits limits;
    limits.course = 300ms;
    const auto courseItem = item({{"subType", 40}, {"dataNumber", "scripted"}, {"dataIndex", 0}});

    // Answers one request. It is scripted again for the second opening because this one is used
    // up, even though its answer comes too late.
    ASSERT_TRUE(scriptData(kCourseDetailPath, wordsCourse(), 1500));
    // openAndDescribe waits until the late answer has come and been dropped.
    EXPECT_EQ(openAndDescribe(courseItem, limits), "toast 课程内容加载失败");
    // Running into the limit does not make the opener ask a second time.
    EXPECT_EQ(requestCount(kCourseDetailPath), 1);

    // The same answer within the limit opens the test.
    limits.course = 4s;
    ASSERT_TRUE(scriptData(kCourseDetailPath, wordsCourse(), 1500));
    EXPECT_EQ(openAndDescribe(courseItem, limits),
              "ArticleReadingTestDesktopPage type=1 task=7 title=脚本课程 content=sc-0 "
              "course=scripted indexes=0/0");
}

// The opener was given a plain pointer to the page, so after the load it has to find out that the
// page is gone before doing anything with it.
TEST_F(TaskExerciseOpenerTest, NothingOpensOnceTheTaskPageHasGone) {
    // The delay keeps the opening suspended while the page is destroyed below.
    ASSERT_TRUE(scriptData(kCourseDetailPath, wordsCourse(), 300));
    // Lives until the end of the test, so the coroutine still has its opener when the answer
    // arrives.
    TaskExerciseOpener opener(appContext().shell(), TaskExerciseOpener::Limits{});
    // Started without being awaited; `waitFor` would return only after the opening had finished,
    // with the page still there.
    appContext().tasks().start(
        opener.open(item({{"subType", 40}, {"dataNumber", "scripted"}, {"dataIndex", 0}}),
                    QStringLiteral("task-9"), taskPage.get()));
    taskPage.reset();
    ASSERT_TRUE(settled());
    settle();
    // Checks all three ways an opening could show itself: a built page, a toast and a pushed
    // route. One route is the root alone.
    EXPECT_EQ(opened, "");
    EXPECT_TRUE(toasts_.isEmpty());
    EXPECT_EQ(examNavigator()->routes().size(), 1);
}

// The outcome lists every toast, so this single one proves that the client added none of its own
// for the failed request.
TEST_F(TaskExerciseOpenerTest, TheCourseIsAskedForByIdWithoutToastsOfTheClient) {
    EXPECT_EQ(openAndDescribe(item({{"subType", 40}, {"dataNumber", "task-course-fail"}})),
              "toast 课程内容加载失败");
    // The course id in the query is the sub item's `dataNumber`, unchanged.
    EXPECT_EQ(text(queryOf(lastRequest(kCourseDetailPath)).queryItemValue("courseId")),
              "task-course-fail");
}

}  // namespace
