#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "config/size_extension.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_subject.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/route/app_navigation.h"
#include "motion_wait.h"
#include "new/dialog/dialog_earn_mission_points.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "page/windows/mine/user_popup_content.h"
#include "page/windows/practice/page/normal_exam/result/normal_exam_result_desk_top_page.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/exam_home_fixture.h"
#include "support/normal_exam_services.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"
#include "utils/ai_paper_utils.h"
#include "utils/file_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"
#include "widget/text/article_widget.h"
#include "widget/text/letter_widget.h"
#include "widget/user_info_popup.h"

namespace {

// A record the stand-in has a teacher's comment for, one without a voice comment: the voice
// player would reach for the machine's real audio.
const QString kCommentedId = QStringLiteral("paper-1");

// The part goes into subIndex and decides the title, the sub-scores and the name of the uploaded
// recording. The id ties the paper to its marks, so pass the same one to passageMarks or
// testedItem.
AiPaper examResultPaper(int64_t part, double score, const QString& id = QStringLiteral("123_1")) {
    AiPaper paper;
    paper.id = id;
    paper.score = score;
    paper.subIndex = part;
    paper.urlPath = kBaseCourseUploadFolder;
    paper.contentName = QStringLiteral("我的朋友");
    paper.articleTitle = QString();
    paper.timeStamp = 1765900000000;
    return paper;
}

// An empty dye is used for the paragraph sign and for punctuation, which carry no judgement. Score
// and pinDye are the same for all marks, so the tests can tell words apart by dye alone.
DyeWordPin mark(const char* word, const char* pinyin, const char* dye, int64_t part,
                const QString& paperId) {
    DyeWordPin pin;
    pin.paperId = paperId;
    pin.sub = part;
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    pin.dye = QString::fromLatin1(dye);
    pin.pinDye = QStringLiteral("000");
    pin.score = 80;
    return pin;
}

// Two paragraphs of a marked passage (or topic transcript): good, weak, wrong and lost.
std::vector<DyeWordPin> passageMarks(int64_t part, const QString& paperId) {
    // The word # starts a paragraph. It stands before 我 and again before 天, so the fifteen marks
    // make two paragraphs, the first ending with a comma and the second with a full stop.
    return {mark("#", "", "", part, paperId),       mark("我", "wǒ", "0", part, paperId),
            mark("们", "men", "0", part, paperId),  mark("一", "yì", "0", part, paperId),
            mark("起", "qǐ", "1", part, paperId),   mark("去", "qù", "0", part, paperId),
            mark("公", "gōng", "2", part, paperId), mark("园", "yuán", "0", part, paperId),
            mark("，", "", "", part, paperId),      mark("#", "", "", part, paperId),
            mark("天", "tiān", "0", part, paperId), mark("气", "qì", "4", part, paperId),
            mark("很", "hěn", "0", part, paperId),  mark("好", "hǎo", "1", part, paperId),
            mark("。", "", "", part, paperId)};
}

// The item as a test hands it over: its marks, and its paragraphs when the test kept them.
std::shared_ptr<TestSubject> testedItem(int64_t part, const QString& paperId,
                                        bool withParagraphs = false) {
    // Each mark is copied into its own shared object, so a page that changes one does not affect
    // another test's item. Without paragraphs the page has to build its text from the flat marks.
    auto subject = std::make_shared<TestSubject>();
    for (const DyeWordPin& pin : passageMarks(part, paperId)) {
        subject->dyeWordPins.push_back(std::make_shared<DyeWordPin>(pin));
    }
    if (withParagraphs) {
        subject->paragraphs = AiPaperUtils::dyeWordPinConvertToParagraphs(subject->dyeWordPins);
    }
    return subject;
}

// Takes the names of the score cells in display order, so that order is part of what is compared.
QStringList labelsOf(const QList<QPair<QString, QString>>& cells) {
    QStringList labels;
    for (const auto& cell : cells) {
        labels << cell.first;
    }
    return labels;
}

// The desktop result page on the exam tab of a window with a dialog overlay, against the
// stand-in, with the fixture learner "123".
class NormalExamResultDeskTopPageTest : public ExamHomeStandinTest {
protected:
    // The local paths are set up before a page exists, because the page looks for a recording
    // under them. The host receives key_'s address, and the tab is then shown with the same key.
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        FileUtils::initFileLocalPath();
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key_});
        tab_ = showExamTestTab(key_, window.page);
        ones().clearPageNames();
    }

    // The popup and the dialogs are closed while the tab that opened them still exists. Deleting
    // the tab here also means its pages are gone before media_ and the other members are
    // destroyed.
    void TearDown() override {
        UserInfoPopup::hide();
        closeDialogs();
        delete tab_;
        releaseClosedRoutes();
        host_.reset();
        ones().clearPageNames();
        waitForTasks();
        ExamHomeStandinTest::TearDown();
    }

    Navigator* navigator() const { return tab_->navigator(); }

    // Pushes a result page and returns it once it is the current route and has settled, or null
    // after a recorded failure. The builder reads args and hooks by reference, which works because
    // this call stays in its frame while it waits for the page. Pass hooks when a test has to
    // watch or silence what the page does outside itself.
    NormalExamResultDeskTopPage* push(
        NormalExamResultDeskTopPageArgs args,
        NormalExamResultDeskTopHooks hooks = NormalExamResultDeskTopHooks::app()) {
        ones().to([&]() -> QWidget* {
            return new NormalExamResultDeskTopPage(args, testNormalExamServices(), hooks,
                                                   media_.environment());
        });
        NormalExamResultDeskTopPage* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const Route* route = navigator()->currentRoute();
                page = route ? qobject_cast<NormalExamResultDeskTopPage*>(route->page()) : nullptr;
                return page != nullptr;
            },
            5000));
        settle();
        return page;
    }

    // The media clock is moved first, so that tasks started by it are still waited for below.
    // After that come the shows and a few event turns for work queued along the way.
    void settle() {
        // The recording player's start waits on the media clock.
        advanceAndSettle(media_.scheduler, 500);
        waitForTasks();
        window.settleShows();
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    void closeTop() {
        closeDialogs();
        ones().back();
        releaseClosedRoutes();
        settle();
    }

    // Returns false if the number of open dialogs is not exactly count within five seconds. The
    // shows are settled in both cases, so a dialog that was found can be tapped or grabbed at
    // once.
    bool waitForDialogs(int count) {
        const bool reached =
            QTest::qWaitFor([&] { return window.openTags().size() == count; }, 5000);
        window.settleShows();
        return reached;
    }

    // The notifier is shared by all pages and outlives them. Old scores may still be in it when a
    // new page opens.
    static NormalExamResultProvider& provider() {
        return globalProvider().readNotifier(normalExamResultProvider);
    }

    NavigatorKey key_;
    NavigatorWrapper* tab_ = nullptr;
    std::unique_ptr<FakeMainTabHost> host_;
    // Supplies the audio environment and the scheduler that settle() moves, so playback does not
    // depend on real time.
    FakeMediaSetup media_;
    ControlsTapper tapper_;
};

TEST_F(NormalExamResultDeskTopPageTest, TheTitleWritesGradeAndScore) {
    // The pairs pin both grade and number. 60 is still 三级乙等 while 59.99 is 不入级. Whole scores gain
    // one decimal, as 90 becomes 90.0, and 59.99 keeps both of its decimals instead of being
    // rounded up to a passing 60.0.
    const struct {
        double score;
        const char* title;
    } cases[] = {{90, "二级甲等, 90.0分"}, {86.9, "二级乙等, 86.9分"}, {59.99, "不入级, 59.99分"},
                 {97, "一级甲等, 97.0分"}, {60, "三级乙等, 60.0分"},   {88.5, "二级甲等, 88.5分"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NormalExamResultDeskTopPage::titleText(c.score), QString::fromUtf8(c.title))
            << c.score;
    }
}

TEST_F(NormalExamResultDeskTopPageTest, APassageAndATopicShowTheirPartScoresAndMarkedText) {
    // The topic has no completeness cell, so its speed is the fourth cell where the passage has it
    // as the fifth. The two cases also differ in whether the item brings its paragraphs, which
    // gives two blocks for one and a single block for the other.
    const struct {
        const char* name;
        int64_t part;
        double score;
        const char* partTitle;
        QStringList labels;
        bool pinyin;
        // The test's paragraphs, one block each; without them one block of all lines.
        bool paragraphs;
        int blocks;
    } cases[] = {
        {"passage", 2, 88.5, "短文朗读", {"声母", "韵母", "声调", "完整度", "语速"}, true, true, 2},
        {"topic", 3, 76, "命题说话", {"声母", "韵母", "声调", "语速"}, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is part of the id, so the marks stored for the passage are not mixed with
        // those of the topic.
        const AiPaper paper = examResultPaper(c.part, c.score, QStringLiteral("123_") + c.name);
        // Stored as the test's save step leaves them; the sub-scores are computed from these.
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
        DBHelper::insertAll(appContext().database(), passageMarks(c.part, paper.id));
        // Has to be read before the push, since the page sets the computation going. Read later,
        // it could already hold the new value and the wait below would run out.
        const int64_t scoresBefore = provider().state().topScoreUpdate;
        NormalExamResultDeskTopPage* page =
            push({std::make_shared<AiPaper>(paper), testedItem(c.part, paper.id, c.paragraphs),
                  std::nullopt, false});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->loadingCard(), nullptr);
        EXPECT_EQ(page->shownTitle(), NormalExamResultDeskTopPage::titleText(c.score));
        EXPECT_EQ(page->shownPartTitle(), QString::fromUtf8(c.partTitle));
        EXPECT_EQ(page->shownHeading(), QStringLiteral("我的朋友"));
        EXPECT_EQ(labelsOf(page->scoreCells()), c.labels);

        // Coloured by their marks, with pinyin only on the passage.
        const QList<ArticleWidget*> texts = page->articleWidgets();
        ASSERT_EQ(texts.size(), c.blocks);
        // Counts the terms really checked. Without it the loop would pass on a text made of
        // nothing but indents and placeholders.
        int drawn = 0;
        for (ArticleWidget* text : texts) {
            for (const LetterWidget* term : text->terms()) {
                if (term->options().isIndent || term->isPlaceholderCell()) {
                    continue;
                }
                ++drawn;
                EXPECT_FALSE(term->options().isWordWord);
                EXPECT_TRUE(term->options().enableDyePin);
                EXPECT_EQ(term->options().isShowPy, c.pinyin);
                // Part 2 is the passage, so this holds in the same case as the pinyin above.
                EXPECT_EQ(term->options().isShowNewPinyin, c.part == 2);
            }
        }
        EXPECT_GT(drawn, 0);

        // The sub-scores arrive from the background computation, one decimal each.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return provider().state().topScoreUpdate != scoresBefore; }, 10000));
        settle();
        const AiPaperPhoneme6V& parts = provider().aiPaperPhoneme6V;
        const QList<QPair<QString, QString>> cells = page->scoreCells();
        // The expected texts come from the provider, so this checks that the page shows what was
        // computed, not that the computation is right. A missing sub-score reads as 0 and has to
        // appear as 0.0.
        EXPECT_EQ(cells[0].second, dart::toStringAsFixed(parts.consonantScore.value_or(0), 1));
        EXPECT_EQ(cells[1].second, dart::toStringAsFixed(parts.rhymeScore.value_or(0), 1));
        EXPECT_EQ(cells[2].second, dart::toStringAsFixed(parts.toneScore.value_or(0), 1));
        // The speed is the last cell in both cases, at index 4 for the passage and index 3 for the
        // topic, and shows a label instead of a number.
        EXPECT_EQ(cells.last().second,
                  PhonemeUtils::getSpeedLabelByLevel(provider().state().speedLevel));
        EXPECT_EQ(page->shownReview(), provider().state().review);
        // The completeness comes after the other sub-scores and is shown as computed.
        if (c.part == 2) {
            // Index 3 is the completeness on a passage alone; on a topic the same index is the
            // speed. The check above zero makes sure that a value has arrived before the texts are
            // compared.
            EXPECT_GT(provider().state().completeness, 0);
            EXPECT_EQ(cells[3].second, dart::toStringAsFixed(provider().state().completeness, 1));
        }

        // The recording: the local file is not there, so the uploaded copy.
        ASSERT_NE(page->audioPlayer(), nullptr);
        // The suffix follows the part, so the passage gives 123_passage_article.mp3 in the upload
        // folder and the topic gives 123_topic_topic.mp3.
        EXPECT_EQ(page->getUrlPath(), kBaseCourseUploadFolder + paper.id +
                                          (c.part == 2 ? "_article.mp3" : "_topic.mp3"));
        ASSERT_TRUE(
            saveControlGrab(window.window, QStringLiteral("normal_exam_result_desktop_") + c.name));
        closeTop();
    }
}

TEST_F(NormalExamResultDeskTopPageTest, ThePartTitleNamesThePartTheWordSheetsShareIt) {
    // A missing part and the unknown part 7 both fall back to the title of part 1. The failure
    // message prints a missing part as -1.
    const struct {
        std::optional<int64_t> part;
        const char* title;
    } titles[] = {{0, "单音节字词"},
                  {1, "多音节字词"},
                  {2, "短文朗读"},
                  {3, "命题说话"},
                  {std::nullopt, "多音节字词"},
                  {7, "多音节字词"}};
    for (const auto& c : titles) {
        EXPECT_EQ(NormalExamResultDeskTopPage::partTitle(c.part), QString::fromUtf8(c.title))
            << c.part.value_or(-1);
    }
    // Nothing is stored in the database for these two papers. The text comes from the marks in the
    // item, and the sheet opened from any word must carry the same title as the page.
    for (const int64_t part : {0, 1}) {
        SCOPED_TRACE(part);
        const AiPaper paper =
            examResultPaper(part, 80, QStringLiteral("123_w") + QString::number(part));
        NormalExamResultDeskTopPage* page = push(
            {std::make_shared<AiPaper>(paper), testedItem(part, paper.id), std::nullopt, false});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->shownPartTitle(), NormalExamResultDeskTopPage::partTitle(part));
        ASSERT_FALSE(page->articleWidgets().isEmpty());
        for (const ArticleWidget* text : page->articleWidgets()) {
            for (const LetterWidget* term : text->terms()) {
                EXPECT_EQ(term->options().bottomSheetTitle, page->shownPartTitle());
            }
        }
        ASSERT_TRUE(saveControlGrab(window.window,
                                    QStringLiteral("normal_exam_result_desktop_part%1").arg(part)));
        closeTop();
    }
}

TEST_F(NormalExamResultDeskTopPageTest, AStoredRecordLoadsItsMarksAfterTheLoadingCard) {
    // The stored marks are the sole source here, because both pages below get an empty
    // TestSubject. Marks and paper have to share the id, or there would be nothing to load.
    const AiPaper paper = examResultPaper(2, 82);
    DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    DBHelper::insertAll(appContext().database(), passageMarks(2, paper.id));
    // Before its first frame the page shows only the loading card.
    NormalExamResultDeskTopPage unshown(
        {std::make_shared<AiPaper>(paper), std::make_shared<TestSubject>()},
        testNormalExamServices(), NormalExamResultDeskTopHooks(), media_.environment());
    unshown.ensureBuilt();
    EXPECT_NE(unshown.loadingCard(), nullptr);
    EXPECT_TRUE(unshown.articleWidgets().isEmpty());

    NormalExamResultDeskTopPage* page =
        push({std::make_shared<AiPaper>(paper), std::make_shared<TestSubject>()});
    ASSERT_NE(page, nullptr);
    // The marks arrive after the page is already current, so the text is waited for instead of
    // being expected straight after push().
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->articleWidgets().isEmpty(); }, 5000));
    EXPECT_EQ(page->loadingCard(), nullptr);
    // The stored marks hold two paragraph signs, but the item brought no paragraphs, so all lines
    // share one block.
    EXPECT_EQ(page->articleWidgets().size(), 1);
}

TEST_F(NormalExamResultDeskTopPageTest, ALocalRecordingIsPlayedBeforeTheUploadedCopy) {
    const AiPaper paper = examResultPaper(2, 82, QStringLiteral("123_local"));
    // The local name is the bare id with .mp3, without the _article suffix of the uploaded copy.
    // Here that is 123_local.mp3 under the recordings folder.
    const QString local = FileUtils::recordingsRoot() + paper.id + ".mp3";
    // Opening a file for writing does not create missing folders, so the folder has to be made
    // first.
    QDir().mkpath(FileUtils::recordingsRoot());
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mp3");
    file.close();
    NormalExamResultDeskTopPage page({std::make_shared<AiPaper>(paper), testedItem(2, paper.id)},
                                     testNormalExamServices(), NormalExamResultDeskTopHooks(),
                                     media_.environment());
    EXPECT_EQ(page.getUrlPath(), local);
    QFile::remove(local);
    // The same page object now gives the uploaded copy, so the choice is made on each call by
    // looking at the disk and must not be kept from the first one.
    EXPECT_EQ(page.getUrlPath(), kBaseCourseUploadFolder + paper.id + "_article.mp3");
}

TEST_F(NormalExamResultDeskTopPageTest, TheTaskAnswerShowsPointsTheReminderOrNothing) {
    const struct {
        const char* name;
        int64_t taskId;
        QString tag;
        bool reached;
        bool retry;
    } cases[] = {
        {"complete_int_counts", 201, DialogEarnMissionPoints::kTag, true, false},
        {"complete_real_count", 202, DialogEarnMissionPoints::kTag, true, false},
        {"complete_text_count", 203, DialogEarnMissionPoints::kTag, true, false},
        // Equal counts sent as a number and as text: one answer.
        {"missed_text_count", 204, TaskReminderDialog::kTag, false, false},
        {"met_not_done", 205, TaskReminderDialog::kTag, true, true},
        {"more_than_asked", 206, QString(), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype asked = server.requests(kTaskReminderPath).size();
        const AiPaper paper = examResultPaper(2, 85);
        NormalExamResultDeskTopPage* page =
            push({std::make_shared<AiPaper>(paper), testedItem(2, paper.id), c.taskId, true});
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return server.requests(kTaskReminderPath).size() == asked + 1; }, 5000));
        const QUrlQuery query(
            server.requests(kTaskReminderPath).last().toObject().value("query").toString());
        EXPECT_EQ(query.queryItemValue("studentTaskDetailId"), QString::number(c.taskId));
        settle();
        // A task test earns no test points of its own.
        EXPECT_TRUE(server.requests(kPointUploadPath).isEmpty());
        // This case expects no dialog. It is checked after settle(), once the answer has had time
        // to open one, and skips the dialog checks that follow.
        if (c.tag.isEmpty()) {
            EXPECT_TRUE(window.openTags().isEmpty());
            closeTop();
            continue;
        }
        ASSERT_TRUE(waitForDialogs(1));
        EXPECT_EQ(window.openTags(), QStringList{c.tag});
        if (c.tag == DialogEarnMissionPoints::kTag) {
            // Searched in the window's overlay because dialogs are not children of the page. The
            // previous case's dialog must be gone by now, or it could be found instead; closeTop()
            // sees to that.
            auto* award = window.overlay->findChild<DialogEarnMissionPoints*>();
            ASSERT_NE(award, nullptr);
            EXPECT_EQ(award->points(), 10);
            EXPECT_EQ(award->message(), QStringLiteral("完成任务，获得积分奖励"));
        } else {
            auto* reminder = window.overlay->findChild<TaskReminderDialog*>();
            ASSERT_NE(reminder, nullptr);
            EXPECT_EQ(reminder->headline(), c.reached ? QStringLiteral("恭喜你，任务达标")
                                                      : QStringLiteral("很遗憾，分数未达标"));
            EXPECT_EQ(reminder->retryButton() != nullptr, c.retry);
            ASSERT_TRUE(saveControlGrab(window.window,
                                        QStringLiteral("normal_exam_result_desktop_") + c.name));
        }
        closeTop();
    }
}

TEST_F(NormalExamResultDeskTopPageTest, AFreshTestWithoutATaskAwardsItsPointsAboveThirty) {
    // The limit is exclusive: 31 earns the award and 30 does not. A null text marks the case that
    // must neither upload points nor open a dialog.
    const struct {
        const char* name;
        int64_t part;
        double score;
        const char* text;
    } cases[] = {
        {"passage", 2, 88, "完成一次短文朗读测试，获得积分奖励"},
        {"topic", 3, 31, "完成一次命题说话测试，获得积分奖励"},
        {"too low", 2, 30, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype reported = server.requests(kPointUploadPath).size();
        const AiPaper paper = examResultPaper(c.part, c.score);
        NormalExamResultDeskTopPage* page = push(
            {std::make_shared<AiPaper>(paper), testedItem(c.part, paper.id), std::nullopt, true});
        ASSERT_NE(page, nullptr);
        if (!c.text) {
            // The page's first frames set its work going; settle() waits for its end.
            settleEventLoop();
            settle();
            EXPECT_EQ(server.requests(kPointUploadPath).size(), reported);
            EXPECT_TRUE(window.openTags().isEmpty());
            closeTop();
            continue;
        }
        ASSERT_TRUE(waitForDialogs(1));
        // The upload is checked once the dialog is up. One request for one finished test guards
        // against counting the points twice.
        ASSERT_EQ(server.requests(kPointUploadPath).size(), reported + 1);
        EXPECT_EQ(window.openTags(), QStringList{DialogEarnMissionPoints::kTag});
        auto* award = window.overlay->findChild<DialogEarnMissionPoints*>();
        ASSERT_NE(award, nullptr);
        // A free test earns one point, against ten for a completed task in the test above.
        EXPECT_EQ(award->points(), 1);
        EXPECT_EQ(award->message(), QString::fromUtf8(c.text));
        closeTop();
    }
    // Opened from a record list: no points.
    const qsizetype reported = server.requests(kPointUploadPath).size();
    const AiPaper paper = examResultPaper(2, 90);
    // The last two arguments are left out, so the page is not told that a test has just ended. The
    // score of 90 is well above the limit, which leaves that as the reason for no award.
    push({std::make_shared<AiPaper>(paper), testedItem(2, paper.id)});
    settleEventLoop();
    settle();
    EXPECT_EQ(server.requests(kPointUploadPath).size(), reported);
}

TEST_F(NormalExamResultDeskTopPageTest, ATeachersCommentOpensFromTheFloatingButton) {
    NormalExamResultDeskTopPage* page =
        push({std::make_shared<AiPaper>(examResultPaper(2, 80, kCommentedId)),
              testedItem(2, kCommentedId)});
    ASSERT_NE(page, nullptr);
    // The comment is fetched after the page opens, so its arrival is waited for before the button
    // is looked at.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->showsComment(); }, 5000));
    settle();
    ASSERT_NE(page->commentButton(), nullptr);
    EXPECT_TRUE(page->commentButton()->isVisible());
    EXPECT_TRUE(page->commentGap()->isVisible());
    ASSERT_TRUE(page->comment().has_value());
    EXPECT_EQ(page->comment()->adminName.value_or(QString()), QStringLiteral("李老师"));
    tapper_.tap(page->commentButton());
    settle();
    ASSERT_TRUE(UserInfoPopup::isShown());
    auto* content = UserInfoPopup::panel()->findChild<_UserPopupContent*>();
    ASSERT_NE(content, nullptr);
    // The popup's bottom sits 40 units above the button, its left 100 units left of it.
    const QRect button(page->commentButton()->mapTo(&window.window, QPoint()),
                       page->commentButton()->size());
    const QRect popup(UserInfoPopup::panel()->mapTo(&window.window, QPoint()),
                      UserInfoPopup::panel()->size());
    // The design units are scaled by setWidth for the vertical gap as well as the horizontal one.
    // Two pixels of tolerance allow for rounding.
    EXPECT_NEAR(popup.left(), button.left() - SizeExtension::setWidth(100), 2);
    // QRect's bottom() is top plus height minus one, so one is added to get the real lower edge.
    EXPECT_NEAR(popup.bottom() + 1, button.top() - SizeExtension::setWidth(40), 2);
    ASSERT_TRUE(
        saveControlGrab(window.window, QStringLiteral("normal_exam_result_desktop_comment")));
    UserInfoPopup::hide();
    closeTop();

    // Without a comment there is no button.
    page = push(
        {std::make_shared<AiPaper>(examResultPaper(2, 80)), testedItem(2, QStringLiteral("x"))});
    ASSERT_NE(page, nullptr);
    settleEventLoop();
    settle();
    EXPECT_FALSE(page->showsComment());
    // The button object exists even without a comment, so it is its visibility that has to be
    // checked here, not a null pointer.
    EXPECT_FALSE(page->commentButton()->isVisible());
}

TEST_F(NormalExamResultDeskTopPageTest, BackOnATaskResultLeavesForTheTaskTab) {
    // A page between the tab's first page and the result, so the test can tell going back one page
    // from going back to the start.
    ones().to([] { return new QWidget; });
    settle();
    int taskTabShown = 0;
    NormalExamResultDeskTopHooks hooks = NormalExamResultDeskTopHooks::app();
    // Without a request function the page does not ask about the task, so no reminder comes
    // between the test and the way back. The counter is captured by reference and lives until the
    // test body ends.
    hooks.reminder.request = nullptr;
    hooks.showTaskTab = [&taskTabShown] { ++taskTabShown; };
    const AiPaper paper = examResultPaper(2, 85);
    NormalExamResultDeskTopPage* page =
        push({std::make_shared<AiPaper>(paper), testedItem(2, paper.id), 301, true}, hooks);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(navigator()->routes().size(), 3);
    page->back();
    releaseClosedRoutes();
    // The result and the page under it are both gone, from three routes to one, because a task
    // result leaves for the start of the tab.
    EXPECT_EQ(navigator()->routes().size(), 1);
    // The task tab is not shown within back() itself but some time later, so the count is still 0
    // here and is then waited for.
    EXPECT_EQ(taskTabShown, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return taskTabShown == 1; }, 2000));

    // Without a task, back is one page.
    page = push({std::make_shared<AiPaper>(paper), testedItem(2, paper.id)}, hooks);
    // Another page is opened above the result and closed again, so back is tried on a result that
    // has been covered in between. It then takes the routes from two to one.
    ones().to([] { return new QWidget; });
    settle();
    navigator()->pop();
    releaseClosedRoutes();
    ASSERT_EQ(navigator()->routes().size(), 2);
    page->back();
    releaseClosedRoutes();
    EXPECT_EQ(navigator()->routes().size(), 1);
    // A wrong call would also come late, so the test waits for the app to be still before it
    // checks that the count has not moved.
    EXPECT_TRUE(waitForStillApp());
    EXPECT_EQ(taskTabShown, 1);
}

}  // namespace
