/*
 * Checks how a compare course test is turned into a result: sound scores, a suggestion key, weak
 * words, score bars, a retest set and an audio row. Some tests call the provider's static
 * functions or the score bar with fixed input; others store a paper with its marks, then open the
 * result page or call initData() and read the shared provider. Remote settings and stored rows
 * have to be in place before that call. The provider's work runs as tasks, so results are read
 * after waitForTasks() or settle(). The provider is global, so tests without a page to close reset
 * it themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "base/unified_audio_desktop_player.h"
#include "database/db_helper.h"
#include "database/wrong_word_dao.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_subject.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "framework/vodu_vodez.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/route/app_navigation.h"
#include "motion_wait.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/compare_course/compare_course_result_provider.h"
#include "page/exam/compare_course/compare_course_table.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "page/windows/practice/page/compare_course/compare_course_result_analy_page.h"
#include "page/windows/practice/page/compare_course/compare_course_result_desk_top_page.h"
#include "page/windows/practice/page/compare_course/widgets/compare_course_score_bar.h"
#include "service/online_args/online_param_provider.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/courses_services_fixture.h"
#include "support/event_loop_settle.h"
#include "support/exam_home_fixture.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"
#include "utils/file_utils.h"
#include "utils/xml_utils.h"
#include "widget/text/article_widget.h"
#include "widget/text/chart_word.h"
#include "widget/text/letter_widget.h"

namespace {

// Course ids of the table.
constexpr int64_t kNL = 0;
// These ids are also positions in the course table, which is how course() looks them up.
constexpr int64_t kJQX = 6;
constexpr int64_t kIeUe = 11;
constexpr int64_t kUenUeng = 16;

// Builds one scored word. The dye string has one digit for each syllable, and pinyin and the two
// score strings separate their syllables with commas, so "néng,lì" goes with "20" and "40,92".
// pinDye gets as many zeros as dye has digits.
DyeWordPin mark(const char* word, const char* pinyin, const char* dye,
                const char* consonantScore = "80", const char* rhymeScore = "80") {
    DyeWordPin pin;
    pin.sub = 1;
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    pin.dye = QString::fromUtf8(dye);
    pin.pinDye = QString(QString::fromUtf8(dye).size(), u'0');
    pin.score = 80;
    pin.consonantScore = QString::fromUtf8(consonantScore);
    pin.rhymeScore = QString::fromUtf8(rhymeScore);
    return pin;
}

DyeWordPinList pinsOf(std::vector<DyeWordPin> marks) {
    return sharedDyeWordPins(std::move(marks));
}

// Each key with the words of its list.
std::vector<std::pair<QString, QStringList>> wordsByKey(const CompareCourseWeakWords& weak) {
    // A vector of pairs keeps the order of the keys, so the tests compare the order of the sounds
    // as well as their words.
    std::vector<std::pair<QString, QStringList>> shown;
    for (const auto& [key, pins] : weak) {
        QStringList words;
        for (const auto& pin : pins) {
            words << pin->word.value_or(QString());
        }
        shown.emplace_back(key, words);
    }
    return shown;
}

// at() throws for an id outside the table; a negative id turns into a huge size and throws as
// well.
const CompareCourseRecord& course(int64_t id) {
    return compare_course::courseTable().at(static_cast<std::size_t>(id));
}

// Marks of an n-l test: weak n in 拿, 能力 and 牛奶, weak l in 冷, the rest good.
std::vector<DyeWordPin> nlMarks() {
    // The digits line up with the syllables: 能力 has "20", so néng is weak and lì is good, and 牛奶
    // has "04", so only nǎi is weak. That gives three weak words for n and one for l.
    return {mark("你", "nǐ", "0", "95", "90"),
            mark("拿", "ná", "1", "65", "90"),
            mark("能力", "néng,lì", "20", "40,92", "85,90"),
            mark("蓝", "lán", "0", "90", "88"),
            mark("冷", "lěng", "2", "50", "80"),
            mark("牛奶", "niú,nǎi", "04", "90,30", "90,60")};
}

// Reads the expected text from the asset the provider names, so the tests compare suggestions
// without repeating their wording. QCoro::waitFor blocks until the coroutine has finished.
QString suggestionOf(const QString& key) {
    return QCoro::waitFor(
        XmlUtils::getXmlString(key, CompareCourseResultProvider::suggestionAsset));
}

// The result screen and its provider on the exam tab of a window with a dialog overlay, against
// the stand-in, with the fixture learner "123" and a fresh database.
class CompareCourseResultTest : public ExamHomeStandinTest {
protected:
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        // Sets up the local path before a test asks for a recording's place on disk.
        FileUtils::initFileLocalPath();
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key_});
        tab_ = showExamTestTab(key_, window.page);
        ones().clearPageNames();
    }

    // The page goes before the host that knows its navigator key, and the running tasks are waited
    // for before the base fixture is taken down, so that they do not run on into the next test.
    void TearDown() override {
        closeDialogs();
        delete tab_;
        releaseClosedRoutes();
        host_.reset();
        ones().clearPageNames();
        waitForTasks();
        ExamHomeStandinTest::TearDown();
    }

    static CompareCourseResultProvider& provider() {
        return globalProvider().readNotifier(compareCourseResultProvider);
    }

    // Changes a copy of the current settings and sets it back whole, so the settings a test does
    // not touch keep their values.
    static void setRemote(const std::function<void(OnlineParamModel&)>& change) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel model = remote.state();
        change(model);
        remote.setState(model);
    }

    // Turns on the making of retest sets from weak words. It has to run before the paper is handed
    // to the provider, since the set is made while the paper is being worked on.
    static void retestOn() {
        setRemote([](OnlineParamModel& model) {
            WrongWordRetestModel switches;
            switches.switchStr = QStringLiteral("on");
            model.wrong_word_retest = switches;
        });
    }

    // A stored compare-course paper and its marks.
    static std::shared_ptr<AiPaper> storedPaper(const QString& id, int64_t courseId, double score,
                                                std::vector<DyeWordPin> marks = {}) {
        AiPaper paper;
        paper.id = id;
        paper.type = 2;
        paper.testIndex = courseId;
        paper.score = score;
        paper.timeStamp = 1765900000000;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
        // The paper's id ties the marks to it. marks is a by-value parameter, so the caller's list
        // is not changed.
        for (DyeWordPin& pin : marks) {
            pin.paperId = id;
        }
        if (!marks.empty()) {
            DBHelper::insertAll(appContext().database(), marks);
        }
        return std::make_shared<AiPaper>(paper);
    }

    // Puts a small file where the app looks for the paper's recording. The three bytes make it
    // exist and not be empty, but it holds no sound. The file is closed on return, so its content
    // is written before the path is used.
    static QString recordingOf(const AiPaper& paper) {
        const QString path = compareCourseRecordingPath(paper);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ID3");
        return path;
    }

    // Pushes the page and waits until it is on top and has built its review page, which the tests
    // take as the sign that the paper has been processed. Callers that use the page check the
    // pointer for null first.
    CompareCourseResultDeskTopPage* open(CompareCourseResultDeskTopPageArgs args) {
        ones().to([&]() -> QWidget* {
            return new CompareCourseResultDeskTopPage(args, testCoursesServices());
        });
        CompareCourseResultDeskTopPage* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const Route* route = tab_->navigator()->currentRoute();
                page =
                    route ? qobject_cast<CompareCourseResultDeskTopPage*>(route->page()) : nullptr;
                return page != nullptr && page->reviewPage() != nullptr;
            },
            5000));
        settle();
        return page;
    }

    void closeTop() {
        closeDialogs();
        ones().back();
        releaseClosedRoutes();
        settle();
    }

    // Waits for the tasks first, because their results can cause shows and queue events. The event
    // loop is then turned more than once, since handling one event may post another.
    void settle() {
        waitForTasks();
        window.settleShows();
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    NavigatorKey key_;
    NavigatorWrapper* tab_ = nullptr;
    // Holds the address of key_, which is declared earlier and is therefore destroyed later.
    std::unique_ptr<FakeMainTabHost> host_;
};

TEST_F(CompareCourseResultTest, TheSuggestionKeyFlagsEachLetterAgainstTheLine) {
    // NaN stands for a sound without a score. Comparisons with it are false, so the expected flag
    // of 1 means that a sound is flagged 0 only if its score is below the line.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        QStringList letters;
        std::vector<double> scores;
        double line;
        const char* key;
    } cases[] = {
        {{"n", "l"}, {90, 70}, 85, "ccas_n_1_l_0"},
        {{"n", "l"}, {85, 84.9}, 85, "ccas_n_1_l_0"},
        {{"n", "l"}, {60, 60}, 60, "ccas_n_1_l_1"},
        {{"ie", QStringLiteral("u\u0308e")}, {50, 90}, 85, "ccas_ie_0_ve_1"},
        {{QStringLiteral("ün"), "iong"}, {90, 10}, 85, "ccas_vn_1_iong_0"},
        {{"j", "q", "x"}, {90, 30, nan}, 85, "ccas_j_1_q_0_x_1"},
    };
    // A score equal to the line passes: 85 against 85 gives 1 and 84.9 gives 0. Both spellings of
    // ü, the combining and the precomposed one, become v in the key, so üe gives ve and ün gives
    // vn.
    for (const auto& c : cases) {
        EXPECT_EQ(CompareCourseResultProvider::suggestionName(c.letters, c.scores, c.line),
                  QString::fromUtf8(c.key));
    }
}

TEST_F(CompareCourseResultTest, EveryCombinationOfEveryCourseHasASuggestion) {
    for (const CompareCourseRecord& record : compare_course::courseTable()) {
        const QStringList letters = compare_course::lettersOf(record.title);
        // Counts through the pass and fail patterns as bits: for three letters, flags 5 is binary
        // 101 and gives the scores 100, 0 and 100. A course with two letters has four patterns,
        // one with three has eight.
        for (int flags = 0; flags < (1 << letters.size()); ++flags) {
            std::vector<double> scores;
            for (qsizetype i = 0; i < letters.size(); ++i) {
                scores.push_back((flags >> i) & 1 ? 100 : 0);
            }
            // 100 and 0 lie on either side of the line of 85, so each bit decides one flag of the
            // key.
            const QString key = CompareCourseResultProvider::suggestionName(letters, scores, 85);
            // Text made up of spaces alone counts as a missing suggestion.
            EXPECT_FALSE(suggestionOf(key).trimmed().isEmpty()) << key.toStdString();
        }
    }
}

// A word is listed under a sound if a syllable with that sound has a digit other than 0. For 学习
// with "04" the first syllable is good and the second weak, so the word goes under x. Keys join
// the category and the sound, and a sound without weak words keeps its key with an empty list.
TEST_F(CompareCourseResultTest, WeakWordsAreTheMarkedSyllablesOfEachSound) {
    const struct {
        const char* name;
        int64_t courseId;
        std::vector<DyeWordPin> marks;
        std::vector<std::pair<QString, QStringList>> expected;
    } cases[] = {
        {"three initials share their category",
         kJQX,
         {mark("鸡", "jī", "1"), mark("七", "qī", "2"), mark("西", "xī", "0"),
          mark("学习", "xué,xí", "04")},
         {{"舌面音:j", {"鸡"}}, {"舌面音:q", {"七"}}, {"舌面音:x", {"学习"}}}},
        {"the combining-diaeresis final matches ue",
         kIeUe,
         {mark("学", "xué", "1"), mark("谢", "xiè", "2"), mark("月", "yuè", "4"),
          mark("姐", "jiě", "0")},
         {{"后响复韵母:ie", {"谢"}}, {QStringLiteral("后响复韵母:u\u0308e"), {"学", "月"}}}},
        {"uen and ueng count en and eng",
         kUenUeng,
         {mark("本", "běn", "1"), mark("风", "fēng", "2"), mark("温", "wēn", "1"),
          mark("翁", "wēng", "0"), mark("吨", "dūn", "2")},
         {{"前鼻音:uen", {"本", "温", "吨"}}, {"后鼻音:ueng", {"风"}}}},
        {"digit 0 is good, 1 2 and 4 weak, a repeated word once",
         kNL,
         {mark("你", "nǐ", "0"), mark("拿", "ná", "1"), mark("能", "néng", "2"),
          mark("奶", "nǎi", "4"), mark("拿", "ná", "2"), mark("蓝", "lán", "0")},
         {{"鼻音:n", {"拿", "能", "奶"}}, {"边音:l", {}}}},
        {"a syllable without its digit is skipped",
         kNL,
         {mark("努力", "nǔ,lì", "1"), mark("老", "lǎo", "1")},
         {{"鼻音:n", {"努力"}}, {"边音:l", {"老"}}}},
        {"a digit that is no number ends the pass", kNL, {mark("哪", "nǎ", "x")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case and before the call, so it holds only the lines that this
        // case logs.
        ClogTail log;
        const CompareCourseRecord& record = course(c.courseId);
        const CompareCourseWeakWords weak = CompareCourseResultProvider::weakWordsOf(
            record, compare_course::lettersOf(record.title), pinsOf(c.marks));
        EXPECT_EQ(wordsByKey(weak), c.expected);
        // A digit that cannot be read as a number drops the whole result, keys included, and is
        // logged. This differs from a course without weak words, which keeps its keys.
        if (c.expected.empty()) {
            EXPECT_FALSE(log.linesWith(QStringLiteral("getWeakWords: ")).isEmpty());
        }
    }
    ClogTail log;
    const CompareCourseRecord& nl = course(kNL);
    // 努力 has two syllables but one digit. The first is judged, the second is logged as an error
    // and skipped, and the pass goes on: in the table above, 老 is still found after it.
    CompareCourseResultProvider::weakWordsOf(nl, compare_course::lettersOf(nl.title),
                                             pinsOf({mark("努力", "nǔ,lì", "1")}));
    EXPECT_FALSE(log.linesWith(QStringLiteral("getWeakWords error ")).isEmpty());
}

TEST_F(CompareCourseResultTest, ScoreBarsTakeTheirBandAndShowOneDecimal) {
    // The last colour of a band tells the bands apart: red below 60, orange from 60 to below 80,
    // cyan from 80 up. The first colour is its lighter partner.
    const QColor red = QColor::fromRgba(0xFFFF5259);
    const QColor orange = QColor::fromRgba(0xFFFFA501);
    const QColor cyan = QColor::fromRgba(0xFF2BC5D6);
    const struct {
        double score;
        QColor band;
        const char* bubble;
        qreal fraction;
    } cases[] = {
        {59.9, red, "59.9", 0.599},    {60, orange, "60.0", 0.6}, {79.9, orange, "79.9", 0.799},
        {80, cyan, "80.0", 0.8},       {100, cyan, "100.0", 1},   {0, red, "0.0", 0},
        {std::nan(""), red, "NaN", 0},
    };
    for (const auto& c : cases) {
        const CompareCourseScoreBar bar(QStringLiteral("n"), c.score, 10);
        // NaN falls into the red band, with the text "NaN" and no fill, so a missing score does
        // not give a bar of undefined width.
        EXPECT_EQ(CompareCourseScoreBar::bandColors(c.score).last(), c.band) << c.score;
        EXPECT_EQ(bar.bubbleText(), QString::fromUtf8(c.bubble));
        // The fraction is the score divided by 100. The comparison allows for rounding, because
        // 59.9 / 100 need not be the same double as 0.599.
        EXPECT_DOUBLE_EQ(bar.fillFraction(), c.fraction);
    }
    EXPECT_EQ(CompareCourseScoreBar::bandColors(80).first(), QColor::fromRgba(0xFF96E3EB));
    EXPECT_EQ(CompareCourseScoreBar::bandColors(60).first(), QColor::fromRgba(0xFFFFD281));
    EXPECT_EQ(CompareCourseScoreBar::bandColors(59.9).first(), QColor::fromRgba(0xFFFFA9AC));
}

TEST_F(CompareCourseResultTest, AScoredPaperShowsItsScoreSuggestionBarsAndWeakWords) {
    // Comes before the page is opened, or the retest set checked further down would not be made.
    retestOn();
    auto paper = storedPaper(QStringLiteral("cc_1"), kNL, 90, nlMarks());
    const QString recording = recordingOf(*paper);
    auto subject = std::make_shared<TestSubject>();
    subject->courseName = QStringLiteral("n-l");
    // The last argument says that the page is opened from a record, which keeps it from uploading
    // points.
    CompareCourseResultDeskTopPage* page = open({subject, paper, kNL, true});
    ASSERT_NE(page, nullptr);

    // The bars and the suggestion are compared with the scores the provider worked out, so this
    // test does not fix how the marks are averaged.
    const CompareCourseResultModel& model = provider().state();
    EXPECT_EQ(model.letters, QStringList({"n", "l"}));
    ASSERT_EQ(model.letterScores.size(), 2u);
    EXPECT_EQ(page->shownScore(), QStringLiteral("90.0"));
    const QStringList texts = examHomeTexts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("本次得分: 90.0分")));
    EXPECT_TRUE(texts.contains(QStringLiteral("恭喜你完成本课程！")));
    EXPECT_TRUE(texts.contains(QStringLiteral("分析与建议")));
    // Rebuilds the key with a line of 85; the test sets no other line in the remote settings.
    const QString key =
        CompareCourseResultProvider::suggestionName(model.letters, model.letterScores, 85);
    // Without this check, two empty texts would pass the comparison below.
    EXPECT_FALSE(page->shownSuggestion().isEmpty());
    EXPECT_EQ(page->shownSuggestion(), suggestionOf(key));

    ASSERT_EQ(page->scoreBars().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(page->scoreBars()[i]->letter(), model.letters[i]);
        EXPECT_DOUBLE_EQ(page->scoreBars()[i]->fillFraction(), model.letterScores[i] / 100);
    }

    ASSERT_EQ(page->weakWordGroups().size(), 2);
    EXPECT_EQ(page->weakWordGroups()[0].key, QStringLiteral("鼻音:n"));
    EXPECT_EQ(page->weakWordGroups()[1].key, QStringLiteral("边音:l"));
    for (const auto& group : page->weakWordGroups()) {
        ASSERT_NE(group.words, nullptr) << group.key.toStdString();
        // Each word widget gets the path of the learner's recording, so that a weak word can be
        // played from it.
        EXPECT_EQ(group.words->options().myAudioUrl, recording);
    }
    // The three are 拿, 能力 and 牛奶; 你 has the digit 0 and is not shown.
    EXPECT_EQ(page->weakWordGroups()[0].words->shownPins().size(), 3u);
    EXPECT_TRUE(texts.contains(QStringLiteral("黄色不准")));
    EXPECT_TRUE(texts.contains(QStringLiteral("红色字为读错/漏读")));

    // The retest set of the marks is kept.
    EXPECT_TRUE(model.hasWrongWord);
    ASSERT_TRUE(model.wrongWord.has_value());
    EXPECT_EQ(model.wrongWord->type.value_or(0), 3);
    ASSERT_NE(page->reviewPage(), nullptr);
    // The key is the number of marks as text: six words were stored.
    EXPECT_EQ(page->reviewPage()->key(), QStringLiteral("6"));
    // The push has moved the page in.
    EXPECT_TRUE(waitForStill(*tab_->navigator()));
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("compare_course_result")));
    auto* scroll = page->findChild<KXScrollView*>();
    ASSERT_NE(scroll, nullptr);
    // Grabs the content of the scroll view by itself, apart from the window saved above.
    EXPECT_TRUE(saveControlGrab(*scroll->widget(), QStringLiteral("compare_course_result_column")));

    closeTop();
    // Leaving clears the paper's own fields.
    EXPECT_FALSE(provider().state().hasWrongWord);
    // The provider outlives the page, so anything left here would show up with the next paper.
    EXPECT_TRUE(provider().state().letterScores.empty());
    EXPECT_EQ(provider().state().testSubject, nullptr);
}

// The switch for retest sets is on here, so the missing set comes from the missing marks.
TEST_F(CompareCourseResultTest, APaperWithoutMarksShowsEveryKeyEmptyAndMakesNoRetestSet) {
    retestOn();
    ClogTail log;
    auto paper = storedPaper(QStringLiteral("cc_2"), kJQX, 40);
    CompareCourseResultDeskTopPage* page =
        open({std::make_shared<TestSubject>(), paper, kJQX, true});
    ASSERT_NE(page, nullptr);
    // A sound without marked syllables scores 0 and not NaN, so its bar reads 0.0 and its flag in
    // the key is 0. The paper's own score of 40 plays no part.
    EXPECT_EQ(provider().state().letterScores, std::vector<double>({0, 0, 0}));
    QStringList keys;
    for (const auto& group : page->weakWordGroups()) {
        keys << group.key;
        // The group stays, but without a word widget; the page shows an empty notice in its place,
        // one for each of the three sounds.
        EXPECT_EQ(group.words, nullptr);
    }
    EXPECT_EQ(keys, QStringList({"舌面音:j", "舌面音:q", "舌面音:x"}));
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("compareCourseResultEmptyWords")).size(),
              3);
    EXPECT_TRUE(examHomeTexts(page).contains(QStringLiteral("空空如也，本轮字词已掌握")));
    ASSERT_EQ(page->scoreBars().size(), 3);
    EXPECT_EQ(page->scoreBars()[2]->bubbleText(), QStringLiteral("0.0"));
    EXPECT_EQ(page->shownSuggestion(), suggestionOf(QStringLiteral("ccas_j_0_q_0_x_0")));
    EXPECT_FALSE(provider().state().hasWrongWord);
    // The missing log line shows that the making of the set never came to a result, beyond the
    // flag being false.
    EXPECT_TRUE(log.linesWith(QStringLiteral("_collWrongWordsRetest result ")).isEmpty());
    // No words: the review holds only the audio row.
    ASSERT_NE(page->reviewPage(), nullptr);
    EXPECT_EQ(page->reviewPage()->wordHolder(), nullptr);
    EXPECT_NE(page->reviewPage()->standardPlayer(), nullptr);
}

TEST_F(CompareCourseResultTest, AScoreLineThatIsNoNumberKeepsTheLastSuggestion) {
    auto first = storedPaper(QStringLiteral("cc_3"), kNL, 70);
    // Works without a page: initData() only starts the tasks, so the suggestion can be read after
    // waitForTasks(). The paper has no marks, so both sounds score 0 and the key ends in n_0_l_0.
    provider().initData(std::make_shared<TestSubject>(), first);
    waitForTasks();
    const QString shown = provider().state().suggestion;
    EXPECT_EQ(shown, suggestionOf(QStringLiteral("ccas_n_0_l_0")));

    setRemote([](OnlineParamModel& model) {
        model.compare_course_analyse_score_line = QStringLiteral("eighty");
    });
    // Starts after the first paper is done, whose own suggestion line would otherwise be found
    // below.
    ClogTail log;
    auto second = storedPaper(QStringLiteral("cc_4"), kJQX, 70);
    provider().initData(std::make_shared<TestSubject>(), second);
    waitForTasks();
    // The letters already belong to the second course while the suggestion is still that of the
    // first, which shows that only the suggestion step was given up.
    EXPECT_EQ(provider().state().letters, QStringList({"j", "q", "x"}));
    EXPECT_EQ(provider().state().suggestion, shown);
    EXPECT_TRUE(log.linesWith(QStringLiteral("getAnalysisSuggestion suggestionName: ")).isEmpty());
    // No page is closed here, so the test has to empty the shared provider itself.
    provider().clear();
}

TEST_F(CompareCourseResultTest, OnlyAFreshTestEarnsPoints) {
    // The counts below are relative to this one, so earlier requests do not matter.
    const qsizetype before = server.requests(kPointUploadPath).size();
    open(
        {std::make_shared<TestSubject>(), storedPaper(QStringLiteral("cc_5"), kNL, 88), kNL, true});
    // The page's first frames set its work going; settle() waits for its end.
    settleEventLoop();
    settle();
    // Checking that nothing was sent means something only after the page's work has ended, hence
    // the waits before it.
    EXPECT_EQ(server.requests(kPointUploadPath).size(), before);
    closeTop();

    // The same kind of paper as before; the last argument alone marks it as a fresh test, and
    // exactly one upload has to follow.
    open({std::make_shared<TestSubject>(), storedPaper(QStringLiteral("cc_6"), kNL, 88), kNL,
          false});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.requests(kPointUploadPath).size() == before + 1; }, 5000));
    const QJsonObject body =
        QJsonDocument::fromJson(
            server.requests(kPointUploadPath).last().toObject().value("body").toString().toUtf8())
            .object();
    EXPECT_EQ(body.value("sourceType").toInt(), 6);
    closeTop();
}

TEST_F(CompareCourseResultTest, TheWrongWordPagesReloadTheSetByItsId) {
    retestOn();
    auto paper = storedPaper(QStringLiteral("cc_7"), kNL, 60, nlMarks());
    provider().initData(std::make_shared<TestSubject>(), paper);
    waitForTasks();
    ASSERT_TRUE(provider().state().hasWrongWord);
    // A copy: changing it leaves the provider's state alone, so the new count can reach the state
    // only through the database.
    WrongWord stored = *provider().state().wrongWord;
    ASSERT_TRUE(stored.id.has_value());
    stored.remainingCount = 1;
    WrongWordDao(appContext().database()).updateWrongWord(stored);

    QCoro::waitFor(provider().refreshWrongWord());
    EXPECT_EQ(provider().state().wrongWord->remainingCount, 1);

    // Without a set nothing is read.
    provider().clear();
    // The row is still stored and has changed again, but after clear() the provider holds no set
    // whose id it could look up.
    stored.remainingCount = 0;
    WrongWordDao(appContext().database()).updateWrongWord(stored);
    QCoro::waitFor(provider().refreshWrongWord());
    EXPECT_FALSE(provider().state().wrongWord.has_value());
}

TEST_F(CompareCourseResultTest, TheReviewsAudioRowNamesTheCoursesReadingAndTheRecording) {
    const QString folder =
        serviceSettings().contentBase + QStringLiteral("zelexam/audio/compare_1/");
    // Without a name the reading follows the course title. The names "null" and blank, and one
    // containing "undefined", give no standard reading at all instead of falling back to the
    // title.
    const struct {
        const char* name;
        std::optional<QString> courseName;
        bool recorded;
        std::optional<QString> standard;
    } cases[] = {
        {"from the record list: the course title", std::nullopt, true, folder + "n-l.mp3"},
        {"the test's combining ü", QStringLiteral("ie-u\u0308e"), false, folder + "ie-ve.mp3"},
        {"the test's precomposed ü", QStringLiteral("ün-iong"), true, folder + "vn-iong.mp3"},
        {"null", QStringLiteral("null"), true, std::nullopt},
        {"undefined", QStringLiteral("n-undefined"), true, std::nullopt},
        {"blank", QStringLiteral("   "), true, std::nullopt},
    };
    // Both providers hold the n-l course before a review page is built. The first case takes its
    // file name from that title, and the words carry it as the title of their sheet.
    CompareCourseVideoModel video;
    video.currentCourseInfo = course(kNL);
    globalProvider().readNotifier(compareCourseVideoProvider).setState(video);
    CompareCourseResultModel result;
    result.courseInfo = course(kNL);
    provider().setState(result);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto paper = std::make_shared<AiPaper>();
        // Each case has its own id and thus its own recording path, so the file made for the first
        // case is not found by the second, which expects none.
        paper->id = QStringLiteral("review_%1").arg(index++);
        const QString recording = c.recorded ? recordingOf(*paper) : QString();
        auto subject = std::make_shared<TestSubject>();
        subject->courseName = c.courseName;
        QWidget holder(&window.window);
        // The review is a child of holder, which is destroyed at the end of each pass and takes
        // the review with it.
        auto* review = new CompareCourseResultAnalyPage(
            paper, subject, pinsOf({mark("拿", "ná", "1"), mark("蓝", "lán", "0")}),
            QStringLiteral("2"), testCoursesServices(), &holder);
        holder.show();
        // The word widget is built after the constructor has returned, so the checks have to wait
        // for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return review->wordWidget() != nullptr; }));

        EXPECT_EQ(review->standardUrl(), c.standard);
        EXPECT_EQ(review->standardPlayer() != nullptr, c.standard.has_value());
        EXPECT_EQ(review->minePlayer() != nullptr, c.recorded);
        // The path is known even without a recording; whether the file exists decides only about
        // the player and the address given to the words, which is then empty.
        EXPECT_EQ(review->myAudioPath(), compareCourseRecordingPath(*paper));
        for (const LetterWidget* term : review->wordWidget()->terms()) {
            if (term->isPlaceholderCell()) {
                continue;
            }
            EXPECT_EQ(term->options().myAudioUrl, recording);
            EXPECT_EQ(term->options().bottomSheetTitle, QStringLiteral("n-l"));
        }
    }

    // A new course title in the result state renames the reading of a test without a name.
    auto paper = std::make_shared<AiPaper>();
    paper->id = QStringLiteral("review_title");
    QWidget holder(&window.window);
    auto* review = new CompareCourseResultAnalyPage(paper, std::make_shared<TestSubject>(), {}, "0",
                                                    testCoursesServices(), &holder);
    holder.show();
    // The list of marks is empty, so there is no word part to wait for.
    EXPECT_EQ(review->wordHolder(), nullptr);
    EXPECT_EQ(review->minePlayer(), nullptr);
    result.courseInfo = course(kJQX);
    provider().setState(result);
    // Read straight after setState() without turning the event loop, so the review has to update
    // its address within that call.
    EXPECT_EQ(review->standardUrl(), folder + "j-q-x.mp3");
    // Puts an empty state back, so that the j-q-x title does not stay in the shared provider.
    provider().setState(CompareCourseResultModel{});
}

}  // namespace
