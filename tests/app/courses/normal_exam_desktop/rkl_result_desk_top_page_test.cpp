/*
 * Checks the desktop result page of a tongue-twister test, from its text rules to its dialogs and
 * players. The plain tests call the page's static functions for speed bands, the evaluation
 * sentence, word groups and mark colours. The fixture tests push a real page onto a tab, wait
 * until its paper has loaded and read what it shows. Around it stand a scripted server, fake media
 * engines and a delay scheduler that the test moves by hand. Marks must be in the database before
 * the page opens, and the origin of the test and its task number decide which dialog may follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QJsonObject>
#include <QSlider>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "lib_base/widgets/image_item.h"
#include "main/app_init.h"
#include "new/dialog/dialog_earn_mission_points.h"
#include "page/exam/normal_exam/rkl_course/view/au_player.h"
#include "page/exam/normal_exam/rkl_course/view/audio_player_manager.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page.h"
#include "service/online_args/online_args_service.h"
#include "service/online_args/online_param_provider.h"
#include "service/online_args/online_param_util.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/courses_services_fixture.h"
#include "support/desktop_tab_page_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/standin_paths.h"
#include "theme/kx_theme.h"
#include "utils/file_utils.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"
#include "widget/text/custom_text.h"

namespace {

const QString kSampleAudio =
    QStringLiteral("https://content.standin.test/zeltest/rkl/rkl-1-01.mp3");
// The value is ordered alpha, red, green, blue, so the leading FF makes the colour opaque.
const QColor kRed = QColor::fromRgba(0xFFFF5259);
const QColor kOrange = QColor::fromRgba(0xFFFFA501);
const QColor kText = QColor::fromRgba(0xFF203D40);

// Builds a mark whose fields are present even when empty: passing "" gives an empty string, not a
// missing value. A test that needs a missing word has to reset it afterwards.
DyeWordPin pin(const char* word, const char* pinyin = "", const char* dye = "0",
               const QString& paperId = QString()) {
    DyeWordPin made;
    made.paperId = paperId;
    made.word = QString::fromUtf8(word);
    made.pinyin = QString::fromUtf8(pinyin);
    made.dye = QString::fromLatin1(dye);
    return made;
}

// A mark without a word adds nothing to the text, so the text alone cannot tell how many marks a
// group holds.
QString wordsOf(const std::vector<DyeWordPin>& group) {
    QString words;
    for (const DyeWordPin& each : group) {
        words += each.word.value_or(QString());
    }
    return words;
}

QStringList groupTexts(const RklDyeWordGroups& groups) {
    QStringList texts;
    for (const auto& group : groups) {
        texts << wordsOf(group);
    }
    return texts;
}

// The id ties things together: stored marks refer to it, and the name of the learner's recording
// is built from it. Score and speed choose the evaluation sentence.
AiPaper rklPaper(double score, int64_t speed, const QString& id = QStringLiteral("123_1")) {
    AiPaper paper;
    paper.id = id;
    paper.type = 1;
    paper.subIndex = 0;
    paper.contentId = QStringLiteral("rkl-1-01");
    paper.contentName = QStringLiteral("八百标兵");
    paper.score = score;
    paper.speed3 = speed;
    paper.duration = 65430;
    paper.rklSampleAudioUrl = kSampleAudio;
    paper.auFormat = QStringLiteral("mp3");
    return paper;
}

// A stored test's marks: good, inexact, wrong and missed characters between punctuation.
std::vector<DyeWordPin> storedMarks(const QString& paperId) {
    // The comma at index 7 and the final full stop split the sixteen marks into two groups of
    // seven characters. One character in the second group has an empty code.
    return {pin("八", "bā", "0", paperId),   pin("百", "bǎi", "1", paperId),
            pin("标", "biāo", "2", paperId), pin("兵", "bīng", "4", paperId),
            pin("奔", "bēn", "0", paperId),  pin("北", "běi", "0", paperId),
            pin("坡", "pō", "1", paperId),   pin("，", "", "", paperId),
            pin("炮", "pào", "0", paperId),  pin("兵", "bīng", "2", paperId),
            pin("并", "bìng", "0", paperId), pin("排", "pái", "4", paperId),
            pin("北", "běi", "0", paperId),  pin("边", "biān", "", paperId),
            pin("跑", "pǎo", "0", paperId),  pin("。", "", "", paperId)};
}

// Takes the reply by value, so the coroutine's frame owns it for as long as the task lives.
QCoro::Task<std::optional<JsonValue>> answer(nlohmann::ordered_json reply) {
    co_return JsonValue(std::move(reply));
}

// Each divider belongs to the band below it: with 150_190_270 a speed of 150 is level 0 and 151 is
// level 1, while 271 lies above the last divider and gives level 3.
TEST(RklResultTexts, TheSpeedLevelFollowsTheDividers) {
    const struct {
        const char* divider;
        int64_t speed;
        int level;
    } cases[] = {
        {"150_190_270", 0, 0},   {"150_190_270", 150, 0}, {"150_190_270", 151, 1},
        {"150_190_270", 190, 1}, {"150_190_270", 191, 2}, {"150_190_270", 270, 2},
        {"150_190_270", 271, 3}, {"100_200_300", 250, 2}, {"100_200_300", 100, 0},
        {"100_200_300", 301, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RklResultDeskTopPage::getSpeedLevelByRkl(c.speed, QString::fromLatin1(c.divider)),
                  c.level)
            << c.divider << " " << c.speed;
    }
    // Without a remote value: the default bands.
    EXPECT_EQ(RklResultDeskTopPage::getSpeedLevelByRkl(191), 2);
    // A divider passed in directly has to be three numbers. A missing part, a word, an empty text
    // and an empty middle part each throw instead of falling back.
    for (const char* malformed : {"150_190", "150_x_270", "", "150__270"}) {
        EXPECT_THROW(RklResultDeskTopPage::getSpeedLevelByRkl(200, QString::fromLatin1(malformed)),
                     std::invalid_argument)
            << malformed;
    }
}

// Accuracy has four bands: below 75, 75 up to and including 85, above that up to and including 90,
// and above 90. The speed level picks the opening. For score 80 at speed 160, the speed is over
// 150 but not over 190, so level 1 opens the sentence and the second accuracy band ends it. A
// score that is not a number fits no band, and the whole sentence is empty, opening included.
TEST(RklResultTexts, TheEvaluationJoinsASpeedPrefixAndAnAccuracyTail) {
    const struct {
        double score;
        int64_t speed;
        const char* sentence;
    } cases[] = {
        {74.9, 100, "语速太慢了，字词准确度也需要提高，加油训练吧！"},
        {75, 100, "语速太慢了，字词准确度也还有进一步提升空间，加油！"},
        {85, 100, "语速太慢了，字词准确度也还有进一步提升空间，加油！"},
        {85.1, 100, "语速太慢了，字词准确度也达标，可以在保证字词准确度的同时慢慢加速！"},
        {90, 100, "语速太慢了，字词准确度也达标，可以在保证字词准确度的同时慢慢加速！"},
        {90.1, 100, "语速太慢了，但字词准确度惊人，可以加速啦！"},
        {80, 160, "语速偏慢，字词准确度也还有进一步提升空间，加油！"},
        {92, 200, "语速较快，字词准确度惊人，太棒了！"},
        {60, 120, "语速太慢了，字词准确度也需要提高，加油训练吧！"},
        {60, 300, "语速非常快，但要注意字词准确度！"},
        {80, 280, "语速非常快，字词准确度还有进一步提升空间，加油！"},
        {88, 250, "语速较快，字词准确度也达标，继续加油！"},
        {std::numeric_limits<double>::quiet_NaN(), 200, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RklResultDeskTopPage::_getEvaluate(rklPaper(c.score, c.speed)),
                  QString::fromUtf8(c.sentence))
            << c.score << " " << c.speed;
    }
}

// A punctuation mark closes the current group and is itself dropped. Marks at the start or in a
// row therefore add no empty group, a line break counts as punctuation, and characters after the
// last mark still form a group.
TEST(RklResultTexts, TheMarksGroupBetweenPunctuationWithoutEmptyGroups) {
    const struct {
        const char* name;
        std::vector<DyeWordPin> pins;
        QStringList groups;
    } cases[] = {
        {"two sentences",
         {pin("八"), pin("百"), pin("，"), pin("标"), pin("兵"), pin("。")},
         {"八百", "标兵"}},
        {"trailing group kept", {pin("八"), pin("，"), pin("标"), pin("兵")}, {"八", "标兵"}},
        {"two marks in a row",
         {pin("，"), pin("八"), pin("！"), pin("”"), pin("\n"), pin("标")},
         {"八", "标"}},
        {"only punctuation", {pin("，"), pin("。")}, {}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupTexts(RklResultDeskTopPage::dyeWordPinsToParagraph(c.pins)), c.groups)
            << c.name;
    }
    // A mark without a word is no punctuation mark: it stays in its group.
    DyeWordPin blank = pin("");
    blank.word.reset();
    // Counts the marks instead of joining their words, because the joined text would look the same
    // with or without the blank one.
    EXPECT_EQ(
        RklResultDeskTopPage::dyeWordPinsToParagraph({pin("八"), blank, pin("百")}).front().size(),
        3u);
}

// Codes 2 and 4 share red and code 1 is orange, for character and pinyin alike. The other codes
// listed, an empty one and a missing one fall back to the plain colours, the one case where the
// pinyin differs from its character.
TEST(RklResultTexts, TheDyeCodeColoursTheCharacterAndItsPinyin) {
    const struct {
        std::optional<QString> dye;
        QColor character;
        QColor pinyin;
    } cases[] = {
        {QStringLiteral("4"), kRed, kRed},
        {QStringLiteral("2"), kRed, kRed},
        {QStringLiteral("1"), kOrange, kOrange},
        {QStringLiteral("0"), kText, KXTheme::ff203d40With50()},
        {QString(), kText, KXTheme::ff203d40With50()},
        {std::nullopt, kText, KXTheme::ff203d40With50()},
        {QStringLiteral("3"), kText, KXTheme::ff203d40With50()},
    };
    for (const auto& c : cases) {
        // The substitute text serves the failure message; the calls below get the optional as it
        // is.
        const std::string code = c.dye.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(RklResultDeskTopPage::_getDyeWordColor(c.dye, false), c.character) << code;
        EXPECT_EQ(RklResultDeskTopPage::_getDyeWordColor(c.dye, true), c.pinyin) << code;
    }
}

// The result page on the fixture's tab, its players on fake engines, the task-tab delay on a
// scheduler the test moves.
class RklResultDeskTopPageTest : public DesktopTabPageTest {
protected:
    void SetUp() override {
        DesktopTabPageTest::SetUp();
        // Done before a page is built, since the expected path of the learner's recording is later
        // put together from these file locations.
        FileUtils::initFileLocalPath();
    }

    void TearDown() override {
        // The manager is one instance for the whole process, so players left in it would carry
        // over into the next test. They are stopped while the fixture's fake engines still exist.
        AudioPlayerManager::instance().stopAll();
        DesktopTabPageTest::TearDown();
    }

    // Opens a result page and returns it once its paper is loaded. The builder refers to the
    // arguments by reference, so it has to run before this function returns, which the wait below
    // brings about.
    RklResultDeskTopPage* push(RklResultDeskTopPageArgs args,
                               RklResultDeskTopHooks hooks = RklResultDeskTopHooks::app()) {
        ones().to([&]() -> QWidget* {
            return new RklResultDeskTopPage(args, testCoursesServices(), hooks,
                                            media_.environment(), delays_);
        });
        RklResultDeskTopPage* page = nullptr;
        // Loading runs on the event loop, so a page on the route is not enough; the paper must be
        // there too. On a timeout the failure is recorded and the function still returns whatever
        // it found, possibly null, which is why callers check the pointer.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const Route* route = tab_->navigator()->currentRoute();
                // The cast gives null while a different kind of page is on top, and the wait goes
                // on.
                page = route ? qobject_cast<RklResultDeskTopPage*>(route->page()) : nullptr;
                return page != nullptr && page->paper().has_value();
            },
            5000));
        settle();
        return page;
    }

    RklResultDeskTopPage* pushStored(const AiPaper& paper, bool fromTest = false,
                                     std::optional<int64_t> taskDetailId = std::nullopt,
                                     RklResultDeskTopHooks hooks = RklResultDeskTopHooks::app()) {
        // The page gets its own shared copy, so the caller's paper may be a temporary.
        return push({std::make_shared<AiPaper>(paper), fromTest, taskDetailId}, std::move(hooks));
    }

    // Clears the dialogs, goes back one page and releases the closed routes, so that the effects
    // of destroying a page are visible to the checks that follow.
    void closeTop() {
        closeDialogs();
        ones().back();
        releaseClosedRoutes();
        settle();
    }

    // Hooks whose task service answers `reply`.
    static RklResultDeskTopHooks answering(nlohmann::ordered_json reply) {
        RklResultDeskTopHooks hooks = RklResultDeskTopHooks::app();
        // The callback holds its own copy of the reply, because the page calls it after this
        // function has returned. It ignores its three arguments.
        hooks.reminder.request = [reply](int64_t, int, double) { return answer(reply); };
        return hooks;
    }

    // Makes the divider arrive the way a remote setting does. The order matters: the settings must
    // point at the test server and the reply must be scripted before the online parameters are
    // requested, and the call blocks until they have been handled.
    void useRemoteDivider(const char* divider) {
        ServiceSettings settings = serviceSettings();
        settings.otherApiBase = server.baseUrl().toString();
        TestAppContext::current().useSettings(settings);
        const nlohmann::json reply{{"state", "successful"},
                                   {"params", {{"speed_rkl_divider", divider}}}};
        ASSERT_TRUE(
            server.script(StandinServer::Script(QStringLiteral("/apps/") + onlineArgsAppId())
                              .body(QByteArray::fromStdString(reply.dump()))));
        ASSERT_TRUE(QCoro::waitFor(onlineParamUtil().initOnlineArgs()));
    }

    FakeMediaEngine& engineOf(AuPlayer* player) {
        // The downcast holds for players of a page made by push(), because that page receives its
        // media environment from the fixture's fakes.
        return static_cast<FakeMediaEngine&>(player->audioPlayer());
    }

    FakeMediaSetup media_;
    ManualDelayScheduler delays_;
};

TEST_F(RklResultDeskTopPageTest, ARemoteDividerMovesTheBandsAndAMalformedOneFallsBack) {
    useRemoteDivider("100_200_300");
    EXPECT_EQ(RklResultDeskTopPage::getSpeedLevelByRkl(250), 2);
    // Speed 195 tells the two dividers apart: over 190 it is level 2 by default, but with
    // 100_200_300 it stays at or below 200 and is level 1. Speed 250 is level 2 under both.
    EXPECT_EQ(RklResultDeskTopPage::getSpeedLevelByRkl(195), 1);
    EXPECT_EQ(RklResultDeskTopPage::_getEvaluate(rklPaper(92, 195)),
              QStringLiteral("语速偏慢，但字词准确度惊人，可以加速啦！"));
    // Two numbers, or words, are no dividers: the default bands hold.
    for (const char* malformed : {"100_200", "slow_mid_fast"}) {
        // Unlike a malformed divider passed as an argument, a malformed remote one does not throw.
        // Speed 271 also shows that the earlier remote value is no longer in force, since
        // 100_200_300 would make it level 2.
        useRemoteDivider(malformed);
        EXPECT_EQ(RklResultDeskTopPage::getSpeedLevelByRkl(195), 2) << malformed;
        EXPECT_EQ(RklResultDeskTopPage::getSpeedLevelByRkl(271), 3) << malformed;
    }
}

TEST_F(RklResultDeskTopPageTest, AStoredTestShowsItsTimeSentenceAndColouredWords) {
    const AiPaper paper = rklPaper(88, 200);
    // Paper and marks are stored first, as the page looks up the marks by the paper's id while
    // loading.
    DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    DBHelper::insertAll(appContext().database(), storedMarks(paper.id));

    // Before loading: the frame with no time, sentence, name or words.
    RklResultDeskTopPage unshown({std::make_shared<AiPaper>(paper), false, std::nullopt},
                                 testCoursesServices(), RklResultDeskTopHooks(),
                                 media_.environment(), delays_);
    // This page is never pushed; it is built by hand, so the checks below see the state before any
    // paper is shown.
    unshown.ensureBuilt();
    EXPECT_EQ(unshown.shownTime(), QStringLiteral("00:00.00"));
    EXPECT_FALSE(unshown.evaluation().has_value());
    EXPECT_TRUE(unshown.shownContentName().isEmpty());
    EXPECT_TRUE(unshown.groupLines().isEmpty());

    RklResultDeskTopPage* page = pushStored(paper);
    ASSERT_NE(page, nullptr);
    // 65430 ms are 1 minute, 5 seconds and 430 ms, shown as 43 hundredths.
    EXPECT_EQ(page->shownTime(), QStringLiteral("01:05.43"));
    EXPECT_EQ(page->evaluation(), QStringLiteral("语速较快，字词准确度也达标，继续加油！"));
    EXPECT_EQ(page->shownContentName(), QStringLiteral("八百标兵"));
    EXPECT_EQ(groupTexts(page->dyeWordGroups()),
              (QStringList{QStringLiteral("八百标兵奔北坡"), QStringLiteral("炮兵并排北边跑")}));

    // Each character and its pinyin in the colour of its mark.
    const auto lines = page->groupLines();
    // One pair for each word group, with the pinyin line first and the character line second.
    ASSERT_EQ(lines.size(), 2);
    const std::vector<DyeWordPin> marks = storedMarks(paper.id);
    const TextSpan& pinyin = lines[0].first->span();
    const TextSpan& words = lines[0].second->span();
    ASSERT_EQ(words.children.size(), 7u);
    EXPECT_EQ(pinyin.style.fontFamily, QStringLiteral("NotoSansSC"));
    EXPECT_EQ(words.style.fontFamily, QStringLiteral("NotoSansSC"));
    // Spans and stored marks share an index here because no punctuation comes before index 7. The
    // first four marks carry the codes 0, 1, 2 and 4.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(words.children[i].text, marks[i].word);
        // Each syllable is followed by a blank, which keeps neighbouring syllables apart on the
        // line.
        EXPECT_EQ(pinyin.children[i].text, *marks[i].pinyin + u' ');
        EXPECT_EQ(words.children[i].style.color,
                  RklResultDeskTopPage::_getDyeWordColor(marks[i].dye, false));
        EXPECT_EQ(pinyin.children[i].style.color,
                  RklResultDeskTopPage::_getDyeWordColor(marks[i].dye, true));
    }
    // The loop takes its expected colours from the page's own function, so these two fixed colours
    // keep the check from being circular.
    EXPECT_EQ(words.children[2].style.color, kRed);
    EXPECT_EQ(pinyin.children[1].style.color, kOrange);

    // The teacher's reading from its address, the learner's from the test's recording.
    ASSERT_NE(page->samplePlayer(), nullptr);
    EXPECT_EQ(page->samplePlayer()->onlineUrl(), kSampleAudio);
    EXPECT_FALSE(page->samplePlayer()->localPath().has_value());
    // The recording's name is the temporary audio path, an underscore, the paper's id and the
    // audio format as extension.
    EXPECT_EQ(page->myPlayer()->localPath(),
              FileUtils::tmpAudioFilePath() + QStringLiteral("_123_1.mp3"));
    for (ImageItem* picture : page->findChildren<ImageItem*>()) {
        EXPECT_NE(picture->state(), ImageItem::State::failed) << picture->source().toStdString();
    }

    // From the records page: no points and no task dialog.
    EXPECT_TRUE(server.requests(kPointUploadPath).isEmpty());
    EXPECT_TRUE(server.requests(kTaskReminderPath).isEmpty());
    EXPECT_TRUE(window.openTags().isEmpty());
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("rkl_result_desktop_page")));
}

TEST_F(RklResultDeskTopPageTest, APaperWithoutMarksShowsNoWords) {
    // No marks are stored under this id. The paper's own data still has to show: speed 140 is
    // level 0 and score 70 is below 75, which gives the sentence expected below.
    RklResultDeskTopPage* page = pushStored(rklPaper(70, 140, QStringLiteral("123_none")));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->dyeWordGroups().empty());
    EXPECT_TRUE(page->groupLines().isEmpty());
    EXPECT_EQ(page->shownContentName(), QStringLiteral("八百标兵"));
    EXPECT_EQ(page->evaluation(), QStringLiteral("语速太慢了，字词准确度也需要提高，加油训练吧！"));
}

TEST_F(RklResultDeskTopPageTest, TheTaskAnswerShowsTheReminderThePointsOrNothing) {
    using Json = nlohmann::ordered_json;
    // The two counts are passed as JSON values and not as integers, so that cases can send them as
    // text or as a real number.
    const auto reply = [](Json target, Json complete, bool reached, int done) {
        return Json{{"detailTitle", "绕口令训练"},
                    {"targetScore", 80.0},
                    {"targetCount", target},
                    {"completeCount", complete},
                    {"scoreReachesTarget", reached},
                    {"studentTaskComplete", done},
                    {"taskPoint", 10}};
    };
    // Whether the score was reached picks the reminder's picture and headline. The retry button
    // appears while the completed count differs from the target: 1 of 3 offers it, "3" of 3 does
    // not. A finished task whose count equals the target brings the points dialog instead, and one
    // with 4 of 3 brings no dialog.
    const struct {
        const char* name;
        Json answer;
        QString tag;
        const char* picture;
        const char* headline;
        bool retry;
    } cases[] = {
        {"missed", reply(3, 1, false, 0), TaskReminderDialog::kTag, "cooperation_ic_failure",
         "很遗憾，分数未达标", true},
        {"met_not_done", reply(3, 2, true, 0), TaskReminderDialog::kTag,
         "cooperation_ic_accomplish", "恭喜你，任务达标", true},
        {"complete", reply(3, 3, true, 1), DialogEarnMissionPoints::kTag, nullptr, nullptr, false},
        // Counts compared as numbers: a text "3" and a whole real 3.0 agree with 3.
        {"text_count", reply("3", 3, false, 0), TaskReminderDialog::kTag, "cooperation_ic_failure",
         "很遗憾，分数未达标", false},
        {"real_count", reply(3.0, "3", true, 1), DialogEarnMissionPoints::kTag, nullptr, nullptr,
         false},
        {"more_than_asked", reply(3, 4, true, 1), QString(), nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RklResultDeskTopPage* page = pushStored(rklPaper(85, 200), true, 501, answering(c.answer));
        ASSERT_NE(page, nullptr);
        settle();
        // A task test earns no test points of its own.
        EXPECT_TRUE(server.requests(kPointUploadPath).isEmpty());
        if (c.tag.isEmpty()) {
            EXPECT_TRUE(window.openTags().isEmpty());
            // The page has to go before the next case, or its successor would be pushed on top of
            // it.
            closeTop();
            continue;
        }
        ASSERT_EQ(window.openTags(), QStringList{c.tag});
        if (c.tag == DialogEarnMissionPoints::kTag) {
            auto* award = window.overlay->findChild<DialogEarnMissionPoints*>();
            ASSERT_NE(award, nullptr);
            // The amount comes from the taskPoint field of the reply.
            EXPECT_EQ(award->points(), 10);
            EXPECT_EQ(award->message(), QStringLiteral("完成任务，获得积分奖励"));
            closeTop();
            continue;
        }
        auto* reminder = window.overlay->findChild<TaskReminderDialog*>();
        ASSERT_NE(reminder, nullptr);
        EXPECT_TRUE(reminder->picture().contains(QString::fromLatin1(c.picture)));
        EXPECT_EQ(reminder->headline(), QString::fromUtf8(c.headline));
        // A target sent as text is read as a string, because dumping it would put quotation marks
        // into the expected sentence.
        EXPECT_EQ(reminder->progressText(),
                  QStringLiteral("进度：绕口令训练，80.0分。需完成") +
                      QString::fromStdString(c.answer["targetCount"].is_string()
                                                 ? c.answer["targetCount"].get<std::string>()
                                                 : c.answer["targetCount"].dump()) +
                      QStringLiteral("次，当前完成") +
                      QString::fromStdString(c.answer["completeCount"].dump()) +
                      QStringLiteral("次"));
        EXPECT_EQ(reminder->retryButton() != nullptr, c.retry);
        if (QString::fromLatin1(c.name) == u"missed") {
            ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("rkl_result_task_dialog")));
            // "再测一次" closes the dialog and leaves the result for the test.
            const qsizetype routes = tab_->navigator()->routes().size();
            tapper_.tap(reminder->retryButton());
            releaseClosedRoutes();
            settle();
            EXPECT_TRUE(window.openTags().isEmpty());
            // The retry button has already removed the result page, so this case must not call
            // closeTop(), which would go back one page too many.
            EXPECT_EQ(tab_->navigator()->routes().size(), routes - 1);
            continue;
        }
        // This button closes the dialog but leaves the result page, which closeTop() then removes.
        tapper_.tap(reminder->okButton());
        settle();
        EXPECT_TRUE(window.openTags().isEmpty());
        closeTop();
    }
}

TEST_F(RklResultDeskTopPageTest, TheTaskServiceIsAskedWithTheTaskItemAndTheScore) {
    // Uses the application's own hooks, so the request really travels to the test server and its
    // query can be inspected.
    RklResultDeskTopPage* page = pushStored(rklPaper(85.5, 200), true, 777);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.requests(kTaskReminderPath).size() == 1; }, 5000));
    const QUrlQuery query(
        server.requests(kTaskReminderPath).last().toObject().value("query").toString());
    // The query carries the task number given to the page, and the score keeps its fraction.
    EXPECT_EQ(query.queryItemValue("studentTaskDetailId"), QStringLiteral("777"));
    EXPECT_EQ(query.queryItemValue("progressRate"), QStringLiteral("0"));
    EXPECT_EQ(query.queryItemValue("score"), QStringLiteral("85.5"));
    // The stand-in's answer for an unknown task: three tests asked, one done, target missed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 1; }, 5000));
    EXPECT_EQ(window.openTags(), QStringList{TaskReminderDialog::kTag});
}

TEST_F(RklResultDeskTopPageTest, AFreshTestWithoutATaskAwardsTheTongueTwisterPoints) {
    // Fresh from a test but without a task number: this combination uploads points. A stored
    // result opened from the records uploads none, and neither does a test that belongs to a task.
    RklResultDeskTopPage* page = pushStored(rklPaper(85, 200), true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 1; }, 5000));
    ASSERT_EQ(server.requests(kPointUploadPath).size(), 1);
    EXPECT_EQ(window.openTags(), QStringList{DialogEarnMissionPoints::kTag});
    auto* award = window.overlay->findChild<DialogEarnMissionPoints*>();
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->points(), 1);
    EXPECT_EQ(award->message(), QStringLiteral("完成一次绕口令测试，获得积分奖励"));
    EXPECT_TRUE(server.requests(kTaskReminderPath).isEmpty());
}

TEST_F(RklResultDeskTopPageTest, ClosingThePageStopsEveryTongueTwisterPlayer) {
    RklResultDeskTopPage* page = pushStored(rklPaper(85, 200));
    ASSERT_NE(page, nullptr);
    AuPlayer* sample = page->samplePlayer();
    FakeMediaEngine& engine = engineOf(sample);
    tapper_.tap(sample->playButton()->parentWidget());
    advanceAndSettle(media_.scheduler, 100);
    ASSERT_TRUE(engine.isPlaying());
    // Noted through the signal while the page closes, because the sample's engine belongs to a
    // page that is being destroyed and must not be read afterwards.
    bool sampleStopped = false;
    QObject::connect(&engine, &MediaEngine::stateChanged,
                     [&](MediaPlaybackState playback, MediaProcessingState) {
                         sampleStopped = sampleStopped || playback == MediaPlaybackState::stopped;
                     });
    // A player another bar registered goes too.
    FakeMediaEngine other;
    AudioPlayerManager::instance().play(other, QStringLiteral("other"));
    // The sample and the other player are registered under separate keys; closing the page has to
    // clear both.
    ASSERT_EQ(AudioPlayerManager::instance().keys().size(), 2);
    closeTop();
    EXPECT_TRUE(sampleStopped);
    EXPECT_EQ(other.calls.last(), QStringLiteral("stop"));
    EXPECT_TRUE(AudioPlayerManager::instance().keys().isEmpty());
}

TEST_F(RklResultDeskTopPageTest, BackFromATaskResultGoesToTheFirstPageThenTheTaskTab) {
    // A plain page between the tab's first page and the result makes going back to the first page
    // different from going back by one.
    ones().to([] { return new QWidget; });
    settle();
    int taskTabShown = 0;
    RklResultDeskTopHooks hooks = RklResultDeskTopHooks::app();
    hooks.reminder.request = nullptr;
    // The counter runs through both halves of the test, so the second half expects it to stay at
    // 1.
    hooks.showTaskTab = [&taskTabShown] { ++taskTabShown; };
    RklResultDeskTopPage* page = pushStored(rklPaper(85, 200), true, 301, hooks);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(tab_->navigator()->routes().size(), 3);
    page->back();
    releaseClosedRoutes();
    EXPECT_EQ(tab_->navigator()->routes().size(), 1);
    // The switch is due 200 ms after going back: at 199 ms nothing has happened, and one more
    // millisecond triggers it.
    delays_.advance(std::chrono::milliseconds(199));
    EXPECT_EQ(taskTabShown, 0);
    delays_.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(taskTabShown, 1);

    // Without a task, back is one page and no tab switch follows.
    ones().to([] { return new QWidget; });
    settle();
    // The same three routes as before, but with no task number, so back has to leave two of them.
    page = pushStored(rklPaper(85, 200), false, std::nullopt, hooks);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(tab_->navigator()->routes().size(), 3);
    page->back();
    releaseClosedRoutes();
    settle();
    EXPECT_EQ(tab_->navigator()->routes().size(), 2);
    // Far beyond the 200 ms of the task case, so a switch scheduled by mistake would have run by
    // now.
    delays_.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(taskTabShown, 1);
}

}  // namespace
