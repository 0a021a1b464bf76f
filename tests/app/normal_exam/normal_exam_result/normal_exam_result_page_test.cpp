/*
 * Drives the exam report page through its widgets and checks what it shows for a paper and where
 * its buttons lead. A test either builds the page alone with built(), or brings it onto the exam
 * tab's navigator through push(), openStored() or the machine test shell and waits for it in
 * shownReport(). SetUp() swaps three page builders for recorders, so a tap ends in stored
 * arguments and a blank named widget. The shown page follows the global normalExamResultProvider,
 * which setModel() changes from outside. Tests that open a report per case go back and call
 * releaseClosedRoutes() before the next case starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "constant/exam_constants.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "new/base/page_builders/machine_result_desktop_page.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "new/dialog/dialog_details_task_review.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_page.h"
#include "new/pages/mine/record/record_result_opener.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/machine_test/machine_test_shell.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "page/exam/normal_exam/result_page/normal_exam_result_page.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/exam_home_fixture.h"
#include "support/normal_exam_services.h"
#include "support/root_navigator_window.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"
#include "utils/file_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/text/article_widget.h"
#include "widget/text/letter_widget.h"

namespace {

// Papers, marks and the expected recording names are all built from this id. Its digits after the
// underscore equal the time stamp that storedPaper() sets.
const QString kPaperId = QStringLiteral("123_1765900000000");

// The part goes into subIndex and may be absent, which is a different case from part 0. The
// urlPath is the folder that the expected online recording addresses start with, so a test can
// spell out the whole address from this folder, the id and the part's suffix.
AiPaper storedPaper(std::optional<int64_t> part, double score = 88.5) {
    AiPaper paper;
    paper.id = kPaperId;
    paper.score = score;
    paper.subIndex = part;
    paper.urlPath = kBaseCourseUploadFolder;
    paper.timeStamp = 1765900000000;
    return paper;
}

// Words and readings are read as UTF-8 because they hold Chinese characters and tone marks; the
// dye is plain digits. In the lists below the dye has one digit per syllable, and punctuation and
// paragraph marks have an empty reading and an empty dye. The part must match the paper's subIndex
// for the mark to belong to the text on show.
DyeWordPin resultMark(const char* word, const char* pinyin, const char* dye, int64_t part) {
    DyeWordPin pin;
    pin.paperId = kPaperId;
    pin.sub = part;
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    pin.dye = QString::fromLatin1(dye);
    pin.pinDye = QStringLiteral("000");
    pin.score = 80;
    return pin;
}

// Six words of two syllables for part 1. The syllables of a reading are split by a comma and the
// dye has a digit for each, as "xióng,māo" with "12". No "#" is among them, and the list is
// expected as a single article widget with six terms.
std::vector<DyeWordPin> wordListMarks() {
    return {resultMark("老师", "lǎo,shī", "00", 1),   resultMark("学习", "xué,xí", "20", 1),
            resultMark("明天", "míng,tiān", "01", 1), resultMark("爸爸", "bà,ba", "00", 1),
            resultMark("熊猫", "xióng,māo", "12", 1), resultMark("朋友", "péng,you", "00", 1)};
}

// Two paragraphs, the second with the 400-syllable mark "//", and a tone-sandhi reading of "一".
std::vector<DyeWordPin> passageMarks() {
    // The mark keeps its base reading yī in pinyin and gets the spoken one, yì, in newPinyin with
    // the modulation flag set. The grab test below looks for yì among the drawn items, so both
    // fields have to differ.
    DyeWordPin one = resultMark("一", "yī", "0", 2);
    one.newPinyin = QStringLiteral("yì");
    one.isModulation = true;
    // Each "#" starts a paragraph, so the two here are what makes the tests expect two article
    // widgets.
    return {resultMark("#", "", "", 2),       resultMark("我", "wǒ", "0", 2),
            resultMark("们", "men", "0", 2),  one,
            resultMark("起", "qǐ", "1", 2),   resultMark("去", "qù", "0", 2),
            resultMark("公", "gōng", "2", 2), resultMark("园", "yuán", "0", 2),
            resultMark("，", "", "", 2),      resultMark("#", "", "", 2),
            resultMark("天", "tiān", "0", 2), resultMark("气", "qì", "4", 2),
            resultMark("很", "hěn", "0", 2),  resultMark("好", "hǎo", "1", 2),
            resultMark("//", "", "", 2),      resultMark("。", "", "", 2)};
}

// Counts its draws; each draw a little further into [0, 1).
class SteppingChance : public RandomSource {
public:
    // Gives 0.1, 0.3, 0.5, 0.7 and then 0.1 again. Neighbouring draws differ, so a page that drew
    // again on a rebuild could show another share.
    double nextDouble() const override { return 0.1 + 0.2 * (draws++ % 4); }
    // Mutable because nextDouble() is const in the interface yet has to count its calls.
    mutable int draws = 0;
};

// Collects the texts at any depth below the view, not just its direct children. The bar between
// them keeps texts of two neighbouring views apart, so a contains() check finds a phrase only
// where one view shows it whole.
QString textsOf(const QWidget* view) {
    QStringList texts;
    for (const TextView* text : view->findChildren<TextView*>()) {
        texts.append(text->displayedText());
    }
    return texts.join(u'|');
}

// Flattens the terms of all paragraphs into one list. Indent cells and placeholders are
// LetterWidgets too, but stand for no word; left in, they would spoil the count of six for the
// word list and the option checks per term.
QList<LetterWidget*> termsOf(NormalExamResultPage& page) {
    QList<LetterWidget*> terms;
    for (ArticleWidget* article : page.articleWidgets()) {
        for (LetterWidget* term : article->terms()) {
            if (!term->options().isIndent && !term->isPlaceholderCell()) {
                terms.append(term);
            }
        }
    }
    return terms;
}

// The report on the exam tab of the test window, against the stand-in, with what it opens
// recorded instead of built.
class NormalExamResultPageTest : public ExamHomeStandinTest {
protected:
    // The order matters: the base fixture comes first, then the local paths and the service
    // locator that the pages draw on, and the tab last. The host is given the address of key_
    // before the tab is shown under that same key.
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        FileUtils::initFileLocalPath();
        setupServiceLocator(getIt());
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key_});
        tab_ = showExamTestTab(key_, window.page);
        // The comment test waits until a page name turns up in this list. A name left from an
        // earlier test would end that wait at once, so the list is emptied here and again in
        // TearDown().
        ones().clearPageNames();
        // The three recorders capture this fixture and write into its members, so they must not
        // stay registered after it is gone. TearDown() replaces them with empty functions.
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs& args) {
                readingTests_.push_back(args);
                return standIn(QStringLiteral("ReadingTest"));
            });
        MachineTestPageBuilder::set([this](const MachineTestPageArgs& args) {
            machineTests_.push_back(args);
            return standIn(QStringLiteral("MachineTest"));
        });
        // Keeps just the from text of the arguments, which is where the title of the retest
        // arrives.
        WrongWordCollectPageBuilder::set([this](const WrongWordCollectPageArgs& args) {
            retests_.push_back(args.from);
            return standIn(QStringLiteral("WrongWordCollect"));
        });
    }

    // Takes things down against the order of SetUp(): dialogs, then the tab with its pages, then
    // the host. The tab is deleted by hand because tab_ is a raw pointer, and it goes while host_
    // and key_ still exist.
    void TearDown() override {
        closeDialogs();
        delete tab_;
        releaseClosedRoutes();
        host_.reset();
        ones().clearPageNames();
        ArticleReadingTestDesktopPageBuilder::set({});
        MachineTestPageBuilder::set({});
        WrongWordCollectPageBuilder::set({});
        // Background tasks must have ended before the base fixture is torn down, since they may
        // still use what it set up.
        waitForTasks();
        ExamHomeStandinTest::TearDown();
    }

    // The widget has no parent, so whoever receives it takes it over. Its object name is what
    // topIs() searches for.
    static QWidget* standIn(const QString& name) {
        auto* page = new QWidget;
        page->setObjectName(name);
        return page;
    }

    Navigator* navigator() const { return tab_->navigator(); }
    // Whether the page on top is the stand-in of that name.
    bool topIs(const QString& name) const {
        const Route* route = navigator()->currentRoute();
        QWidget* page = route ? route->page() : nullptr;
        return page && (page->objectName() == name || page->findChild<QWidget*>(name));
    }
    // This is the global notifier that a shown page listens to, so a state set through it reaches
    // the page without reopening it.
    static NormalExamResultProvider& provider() {
        return globalProvider().readNotifier(normalExamResultProvider);
    }

    // The report on top once it is shown, its load ended and its text built.
    NormalExamResultPage* shownReport() {
        NormalExamResultPage* page = nullptr;
        // The lambda runs again and again for up to five seconds and looks at the top route anew
        // each time, as the page may arrive late or inside a wrapper. The check is an EXPECT
        // because a function that returns a value cannot use ASSERT. On a timeout the result is
        // null, so callers test it before use.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const Route* route = navigator()->currentRoute();
                QWidget* top = route ? route->page() : nullptr;
                page = top ? qobject_cast<NormalExamResultPage*>(top) : nullptr;
                if (!page && top) {
                    page = top->findChild<NormalExamResultPage*>();
                }
                return page != nullptr;
            },
            5000));
        // Finding the widget is not enough: its load may still be running and its text unbuilt.
        // Checks on terms or labels made before this point could see a half-filled page.
        settle();
        return page;
    }

    // Waits for the tasks first, as their results are what triggers further widget work, then for
    // pending shows. The three turns of the event loop are there because handling one event can
    // post another, which a single turn might leave behind.
    void settle() {
        waitForTasks();
        window.settleShows();
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    // A stored result opened the way the comment centre opens it.
    NormalExamResultPage* openStored(const AiPaper& paper, const std::vector<DyeWordPin>& marks) {
        // The rows have to be stored before the opener runs, since it is handed just the id and
        // the database. A test that calls this twice uses the same paper id both times and must
        // start a fresh database in between.
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
        if (!marks.empty()) {
            DBHelper::insertAll(appContext().database(), marks);
        }
        DetailRecordsDataScore score;
        score.id = paper.id;
        openRecordResult(appContext().database(), score, std::nullopt, std::nullopt,
                         [](const AiPaper&) { return std::optional<QVariantMap>(); });
        return shownReport();
    }

    NormalExamResultPage* push(NormalExamResultPageArgs args) {
        // pageOf() returns a function that makes the page, not the page itself, so the page is
        // created by the navigation.
        ones().to(NormalExamResultPageBuilder::pageOf(std::move(args),
                                                      QStringLiteral("NormalExamResultPage")));
        return shownReport();
    }

    // Copies the paper into a new shared object, so a page cannot change the caller's paper. The
    // test subject is empty and no machine arguments are set, which is the state of a report
    // opened outside a mock exam.
    static NormalExamResultPageArgs argsOf(const AiPaper& paper, bool byTask = false) {
        NormalExamResultPageArgs args;
        args.aiPaper = std::make_shared<AiPaper>(paper);
        args.testSubject = std::make_shared<TestSubject>();
        args.byTask = byTask;
        return args;
    }

    // Built by the registered builder, without a navigator.
    static std::unique_ptr<NormalExamResultPage> built(NormalExamResultPageArgs args) {
        // The trailing parentheses call the builder function right away. No route or parent owns
        // the widget, so the unique pointer does, and the page is gone at the end of the caller's
        // scope.
        QWidget* page = NormalExamResultPageBuilder::pageOf(
            std::move(args), QStringLiteral("NormalExamResultPage"))();
        auto report =
            std::unique_ptr<NormalExamResultPage>(qobject_cast<NormalExamResultPage*>(page));
        EXPECT_NE(report, nullptr);
        if (report) {
            // Shown at a fixed size and given one turn of the event loop, so that sizes and texts
            // can be read. It does not settle(), so tests that need loaded marks open the page
            // through a navigator instead.
            report->resize(1229, 768);
            report->show();
            QCoreApplication::processEvents();
        }
        return report;
    }

    // A mock-exam part as the test flow hands it over: the exam paper, the part's item with its
    // marks, and everything for sitting the part again.
    static MachinePartResultArgs partResult(int part) {
        MachinePartResultArgs args;
        args.aiPaper = std::make_shared<AiPaper>(storedPaper(part, 91));
        // Type 3 goes with a mock-exam part here. The type alone does not decide where testing
        // again leads: a stored paper of type 3 without the machine arguments below is tested as a
        // content.
        args.aiPaper->type = 3;
        args.testSubject = std::make_shared<TestSubject>();
        // The marks travel in the test subject, not through the database, so nothing has to be
        // stored before the part is opened. They are the passage marks whichever part is asked
        // for.
        for (const DyeWordPin& mark : passageMarks()) {
            args.testSubject->dyeWordPins.push_back(std::make_shared<DyeWordPin>(mark));
        }
        args.machineChapterIndex = 4;
        args.machineIsFastExam = true;
        // The three containers hold four, two and three elements. As the sizes differ, a mix-up
        // between them on the way to the test page shows in the size checks, though the elements
        // themselves are empty.
        args.machineTestContent = {JsonValue(), JsonValue(), JsonValue(), JsonValue()};
        args.machineTestData = std::vector<JsonValue>{JsonValue(), JsonValue()};
        args.machineDyeWordPinData = {DyeWordPinList(), DyeWordPinList(), DyeWordPinList()};
        args.machineSingleTestIndex = part;
        args.machineArticleTitle = QStringLiteral("我的朋友");
        return args;
    }

    void setModel(const std::function<void(NormalExamResultModel&)>& change) {
        // Changes a copy of the state and sets it as a whole, then waits until the page has
        // followed. A refresh can replace the page's widgets, so fetch buttons and the header from
        // the page again after this call.
        NormalExamResultModel next = provider().state();
        change(next);
        provider().setState(std::move(next));
        settle();
    }

    // Declared before host_, which keeps its address, and so destroyed after it.
    NavigatorKey key_;
    NavigatorWrapper* tab_ = nullptr;
    std::unique_ptr<FakeMainTabHost> host_;
    ControlsTapper tapper_;
    FakeMediaSetup media_;
    // These lists are filled by the recorders from SetUp(). They grow over the cases of a test, so
    // a loop has to compare with the earlier size or take the entry out.
    std::vector<ArticleReadingTestDesktopPageArgs> readingTests_;
    std::vector<MachineTestPageArgs> machineTests_;
    QStringList retests_;
};

TEST_F(NormalExamResultPageTest, TheHeaderShowsScoreGradeBadgeAndAShareInsideTheScoresBand) {
    // The scores sit at and around the grade limits: 69.5 is still 三级乙等 while 70 is already 三级甲等,
    // so a limit belongs to the upper grade. The share beaten involves chance, hence a range for
    // each score; at 100 the range shrinks to the single value 99.
    const struct {
        double score;
        const char* scoreText;
        const char* grade;
        int64_t lowest;
        int64_t highest;
    } cases[] = {
        {69.5, "69.5", "三级乙等", 11, 30}, {70, "70.0", "三级甲等", 61, 70},
        {80, "80.0", "二级乙等", 81, 85},   {87, "87.0", "二级甲等", 86, 90},
        {92, "92.0", "一级乙等", 91, 95},   {97, "97.0", "一级甲等", 98, 99},
        {100, "100.0", "一级甲等", 99, 99},
    };
    for (const auto& c : cases) {
        auto page = built(argsOf(storedPaper(std::nullopt, c.score)));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->scoreText(), QString::fromLatin1(c.scoreText));
        EXPECT_EQ(page->gradeText(), QString::fromUtf8(c.grade)) << c.score;
        EXPECT_GE(page->defeatNum(), c.lowest) << c.score;
        EXPECT_LE(page->defeatNum(), c.highest) << c.score;
        const QString texts = textsOf(page->header());
        EXPECT_TRUE(texts.contains(QStringLiteral("测试报告")));
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.scoreText)));
        // The number in the sentence is taken from defeatNum() itself, so this shows that the text
        // and the page's value come from the same draw.
        EXPECT_TRUE(texts.contains(QStringLiteral("击败了") + QString::number(page->defeatNum()) +
                                   QStringLiteral("%的普友")))
            << texts.toStdString();
        auto* badge = qobject_cast<ImageItem*>(page->badge());
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->source(), *examLevelBadge(page->gradeText()));
    }
}

TEST_F(NormalExamResultPageTest, TheHeaderHeightFollowsTheScreenClass) {
    const struct {
        QSizeF window;
        qreal height;
    } cases[] = {{{1229, 768}, 320}, {{700, 700}, 360}, {{400, 800}, 290}};
    for (const auto& c : cases) {
        // The window size is copied into the lambda, because the source may be asked again after
        // the loop has moved on. It must be in place before the page is built, as the height is
        // worked out from it.
        SizeConfig::instance().setMetricsSource([window = c.window] {
            return WindowMetrics{window, 1.0};
        });
        auto page = built(argsOf(storedPaper(std::nullopt)));
        ASSERT_NE(page, nullptr);
        // The expected height goes through the same scaling with the same window, so the table
        // holds design heights and not pixels: 320 for the wide window, 360 for the square one and
        // 290 for the tall one.
        EXPECT_EQ(page->header()->height(), SizeExtension::setWidthPx(c.height))
            << c.window.width();
    }
}

TEST_F(NormalExamResultPageTest, TheShareBeatenIsDrawnOnceAndStaysAcrossRebuilds) {
    SteppingChance chance;
    NormalExamResultPageArgs args = argsOf(storedPaper(1, 75));
    ones().to([&]() -> QWidget* {
        // The page is constructed by hand here, since the test has to pass in its own counting
        // source of chance.
        return new NormalExamResultPage(args, testNormalExamServices(), chance,
                                        media_.environment());
    });
    NormalExamResultPage* page = shownReport();
    ASSERT_NE(page, nullptr);
    const QString first = textsOf(page->header());
    const int64_t share = page->defeatNum();
    EXPECT_GE(share, 61);
    EXPECT_LE(share, 70);
    for (int bump = 0; bump < 3; ++bump) {
        // A changed header pointer proves that the header was really rebuilt. Without that check,
        // the equal text below would also pass if the refresh had done nothing.
        const QWidget* before = page->header();
        provider().refreshPage();
        settle();
        EXPECT_NE(page->header(), before) << "the page was rebuilt";
        EXPECT_EQ(textsOf(page->header()), first);
    }
    EXPECT_EQ(page->defeatNum(), share);
    // One draw for the first build and three rebuilds together. A second draw would have returned
    // 0.3 in place of 0.1.
    EXPECT_EQ(chance.draws, 1);
}

// A missing part is not treated as part 0: part 0 gets a player with a recording, as later tests
// show, while here both the result box and the player are null. Code that touches them has to
// allow for that.
TEST_F(NormalExamResultPageTest, APaperWithoutAPartShowsOnlyTheHeaderAndTheBottomBar) {
    // Opened by a caller that names no part (a stored row always reads one).
    NormalExamResultPage* page = push(argsOf(storedPaper(std::nullopt)));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->header(), nullptr);
    EXPECT_EQ(page->resultBox(), nullptr);
    EXPECT_EQ(page->audioPlayer(), nullptr);
    EXPECT_TRUE(page->articleWidgets().isEmpty());
    ASSERT_NE(page->bottomBar(), nullptr);
    EXPECT_NE(page->commentButton(), nullptr);
}

TEST_F(NormalExamResultPageTest, EachPartShowsItsTextViewOverTheLearnersRecording) {
    // The suffix is the ending of the part's online recording name. Part 3 comes without marks: it
    // has no article widget, yet its result box and player must still be there.
    const struct {
        int64_t part;
        std::vector<DyeWordPin> marks;
        const char* suffix;
        int paragraphs;
    } cases[] = {
        {1, wordListMarks(), "_term", 1}, {2, passageMarks(), "_article", 2}, {3, {}, "_topic", 0}};
    for (const auto& c : cases) {
        // All cases store their rows under the same paper id, so the rows of the case before have
        // to go first, or its marks would mix with the new ones.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        NormalExamResultPage* page = openStored(storedPaper(c.part), c.marks);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->resultBox(), nullptr) << c.part;
        EXPECT_EQ(page->articleWidgets().size(), c.paragraphs) << c.part;
        for (const LetterWidget* term : termsOf(*page)) {
            const LetterWidget::Options& options = term->options();
            // Only part 1 shows its terms as words and opens the word sheet on a click. The other
            // branch checks that a passage is drawn with the sandhi readings.
            EXPECT_EQ(options.isWordWord, c.part == 1);
            EXPECT_FALSE(options.follow);
            EXPECT_TRUE(options.enableDyePin);
            if (c.part == 1) {
                EXPECT_TRUE(options.enableClickShowWordSheet);
                EXPECT_EQ(options.myAudioUrl, provider().getMyAudioUrl());
            } else {
                EXPECT_TRUE(options.isShowNewPinyin);
                EXPECT_EQ(options.myAudioUrl, FileUtils::recordingsRoot() + kPaperId + ".mp3");
            }
        }
        ASSERT_NE(page->audioPlayer(), nullptr);
        // The local file carries no suffix but the online one does. For part 2 that is
        // 123_1765900000000.mp3 in the recordings folder against 123_1765900000000_article.mp3 in
        // the upload folder.
        EXPECT_EQ(page->audioPlayer()->audioUrl(), FileUtils::recordingsRoot() + kPaperId + ".mp3");
        EXPECT_EQ(page->audioPlayer()->onlineUrl(),
                  kBaseCourseUploadFolder + kPaperId + QString::fromLatin1(c.suffix) + ".mp3");
        // The report has to leave the navigator before the next case, or shownReport() could find
        // this one and return at once.
        ones().back();
        releaseClosedRoutes();
    }
}

TEST_F(NormalExamResultPageTest, TheOnlineSwitchKeepsTheRecordingUnderTheLocalDataRoot) {
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    OnlineParamModel online = remote.state();
    // With this flag on, the local recording is looked for directly under the local root and no
    // longer in the recordings folder; the online address stays as it was. The flag is set before
    // the page is built. Part 0 uses the suffix "_word".
    online.KT_test_online = true;
    remote.setState(online);
    auto page = built(argsOf(storedPaper(0)));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->audioPlayer(), nullptr);
    EXPECT_EQ(page->audioPlayer()->audioUrl(), FileUtils::localRootPath() + kPaperId + ".mp3");
    EXPECT_EQ(page->audioPlayer()->onlineUrl(), kBaseCourseUploadFolder + kPaperId + "_word.mp3");
}

TEST_F(NormalExamResultPageTest, AnIdThatIsNoFileNameNamesNoLocalRecording) {
    AiPaper paper = storedPaper(0);
    // Joined to a folder, this id would climb out of it. The page then gives an empty local
    // address in place of a path.
    paper.id = QStringLiteral("../123");
    auto page = built(argsOf(paper));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->audioPlayer(), nullptr);
    EXPECT_EQ(page->audioPlayer()->audioUrl(), QString());
}

TEST_F(NormalExamResultPageTest, OnlyAnOrganisationLearnersTaskResultHidesTestAgain) {
    // All four combinations of organisation and task. Testing again disappears just for
    // organisation 1 with a task result; either condition alone leaves the button in place, and
    // the comment button is there in all four.
    const struct {
        int64_t organisation;
        bool byTask;
        bool testAgain;
    } cases[] = {{1, true, false}, {1, false, true}, {0, true, true}, {0, false, true}};
    for (const auto& c : cases) {
        signIn({{"userId", "123"}, {"duxueUserOrg", c.organisation}});
        auto page = built(argsOf(storedPaper(1), c.byTask));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->testAgainButton() != nullptr, c.testAgain)
            << c.organisation << " " << c.byTask;
        EXPECT_NE(page->commentButton(), nullptr);
        EXPECT_EQ(page->wrongWordButton(), nullptr);
    }
}

TEST_F(NormalExamResultPageTest, TheCommentButtonOpensTheConsultantUntilTheTeacherHasCommented) {
    NormalExamResultPage* page = push(argsOf(storedPaper(1)));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->commentLabel(), QStringLiteral("纠正发音"));
    EXPECT_TRUE(textsOf(page->commentButton()).contains(QStringLiteral("纠正发音")));
    tapper_.tap(page->commentButton());
    // The consultant is a page pushed by name, not a dialog, so the test waits for the name and
    // then checks that no dialog came up with it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ones().pageNames().contains("MyWebViewPage"); }, 3000));
    ones().back();
    releaseClosedRoutes();
    EXPECT_EQ(window.overlay->dialogs().size(), 0);

    ZelTestDuxueTasksDataStudentTaskDetailComment comment;
    comment.commentTitle = QStringLiteral("朗读点评");
    comment.commentContent = QStringLiteral("声调把握得很好，注意后鼻音。");
    comment.adminName = QStringLiteral("王老师");
    // The flag and the comment are set together, as the label follows the state and the tap needs
    // the text. The page stays open, so the new label shows that it reacts to the state while on
    // screen.
    setModel([&](NormalExamResultModel& model) {
        model.hasTaskComment = true;
        model.taskComment = comment;
    });
    EXPECT_EQ(page->commentLabel(), QStringLiteral("老师点评详情"));
    EXPECT_TRUE(textsOf(page->commentButton()).contains(QStringLiteral("老师点评详情")));
    const int pages = navigator()->routes().size();
    // The review opens on the root navigator and not on the tab's, so this window must exist
    // before the tap. It also lets the last check compare the tab's route count with the one taken
    // before.
    RootNavigatorWindow sheets;
    tapper_.tap(page->commentButton());
    DialogDetailsTaskReview* review = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const Route* top = sheets.navigator->currentRoute();
            review =
                top && top->page() ? top->page()->findChild<DialogDetailsTaskReview*>() : nullptr;
            return review != nullptr;
        },
        3000));
    EXPECT_TRUE(textsOf(review).contains(comment.commentContent));
    EXPECT_EQ(navigator()->routes().size(), pages) << "no consultant page over the comment";
}

TEST_F(NormalExamResultPageTest, TheWrongWordRetestIsTitledByTheContentOrAsAPlainCourse) {
    // The title is "2." followed by the content name, or by 普通课程 when the name is empty: "第一课 春天"
    // becomes "2.第一课 春天".
    const struct {
        const char* contentName;
        const char* title;
    } cases[] = {{"", "2.普通课程"}, {"第一课 春天", "2.第一课 春天"}};
    for (const auto& c : cases) {
        AiPaper paper = storedPaper(1);
        paper.contentName = QString::fromUtf8(c.contentName);
        NormalExamResultPage* page = push(argsOf(paper));
        ASSERT_NE(page, nullptr);
        // The button depends on the provider's state and not on the paper, so it is missing until
        // hasWrongWord is set below.
        EXPECT_EQ(page->wrongWordButton(), nullptr);
        WrongWord::InitArgs init;
        init.aiPaperId = kPaperId;
        init.allWordList = wordListMarks();
        WrongWord set = WrongWord::init(init);
        set.id = 7;
        setModel([&](NormalExamResultModel& model) {
            model.hasWrongWord = true;
            model.wrongWord = set;
        });
        ASSERT_NE(page->wrongWordButton(), nullptr);
        tapper_.tap(page->wrongWordButton());
        ASSERT_FALSE(retests_.isEmpty());
        // Taking the entry out leaves the list empty again, so the check above cannot be met by
        // the title of an earlier case.
        EXPECT_EQ(retests_.takeLast(), QString::fromUtf8(c.title));
        ones().back();
        ones().back();
        releaseClosedRoutes();
    }
}

TEST_F(NormalExamResultPageTest, TestAgainGoesBackPastTheRecordListAndTestsTheContentAgain) {
    // The cases cover a report opened from the record list, one opened directly, and a directly
    // opened one of type 3.
    const struct {
        bool fromRecordList;
        int64_t type;
    } cases[] = {{true, 0}, {false, 0}, {false, 3}};
    for (const auto& c : cases) {
        if (c.fromRecordList) {
            // The widget is blank; it is the route's name that marks it as the record list.
            navigator()->push(std::make_unique<Route>(
                RouteSettings{QStringLiteral("NormalExamRecordPage"), {}}, standIn("records")));
            settle();
        }
        // A stored mock-exam part carries no machine arguments: it is tested as a content.
        AiPaper paper = storedPaper(1);
        paper.type = c.type;
        NormalExamResultPage* page = push(argsOf(paper));
        ASSERT_NE(page, nullptr);
        // The recorded list is not cleared between cases, so the wait below compares with this
        // size.
        const std::size_t before = readingTests_.size();
        tapper_.tap(page->testAgainButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return readingTests_.size() > before; }, 5000));
        EXPECT_EQ(readingTests_.back().textType, 1);
        settle();
        releaseClosedRoutes();
        // From the record list there are three routes before the tap: tab, list and report. Both
        // upper ones must go and the test comes on top of the tab, which makes two. Without the
        // list, the test takes the place of the report and the count is two as well.
        ASSERT_EQ(navigator()->routes().size(), 2) << c.fromRecordList;
        EXPECT_TRUE(topIs(QStringLiteral("ReadingTest")));
        EXPECT_EQ(machineTests_.size(), 0u);
        navigator()->pop();
        releaseClosedRoutes();
        ones().clearPageNames();
    }
}

TEST_F(NormalExamResultPageTest, AMockExamPartIsShownInPlaceOfItsTestAndReplacedByItsTestAgain) {
    // Puts a test page on the tab first, since the report is meant to take its place. The count of
    // two afterwards, tab and report, would be three if the report were pushed on top.
    navigator()->push(std::make_unique<Route>(RouteSettings{QStringLiteral("MachineTestPage"), {}},
                                              standIn("test")));
    settle();
    desktopMachineTestShell()->openPartResult(partResult(2));
    NormalExamResultPage* page = shownReport();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(navigator()->routes().size(), 2) << "the report replaced the test";
    EXPECT_FALSE(page->articleWidgets().isEmpty());
    tapper_.tap(page->testAgainButton());
    // Read straight after the tap without waiting, so the new test page has to be built within the
    // tap itself.
    ASSERT_EQ(machineTests_.size(), 1u);
    const MachineTestPageArgs& again = machineTests_.front();
    EXPECT_TRUE(again.isSingleTest);
    EXPECT_EQ(again.singleTextIndex, 2);
    EXPECT_EQ(again.machineChapterIndex, 4);
    EXPECT_TRUE(again.machineIsFastExam);
    EXPECT_EQ(again.articleTitle, QStringLiteral("我的朋友"));
    // Sizes as set in partResult(): four, two and three. They show that the data for sitting the
    // part again went through the report unchanged in number and in the right fields.
    EXPECT_EQ(again.machineTestContent.size(), 4u);
    EXPECT_EQ(again.machineTestData.size(), 2u);
    EXPECT_EQ(again.machineDyeWordPinData.size(), 3u);
    EXPECT_FALSE(again.taskId.has_value());
    EXPECT_TRUE(readingTests_.empty());
    settle();
    releaseClosedRoutes();
    ASSERT_EQ(navigator()->routes().size(), 2);
    EXPECT_TRUE(topIs(QStringLiteral("MachineTest")));
}

TEST_F(NormalExamResultPageTest, APropositionSpeakingPartReplacesItsTestWithTheSpeakingResult) {
    navigator()->push(std::make_unique<Route>(RouteSettings{QStringLiteral("MachineTestPage"), {}},
                                              standIn("test")));
    settle();
    desktopMachineTestShell()->openPartResult(partResult(3));
    // shownReport() is of no use here, because it waits for the report page and part 3 opens the
    // speaking result instead.
    settle();
    releaseClosedRoutes();
    ASSERT_EQ(navigator()->routes().size(), 2);
    QWidget* top = navigator()->currentRoute()->page();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(qobject_cast<PropositionSpeakingResultPage*>(top) ||
                top->findChild<PropositionSpeakingResultPage*>());
}

TEST_F(NormalExamResultPageTest, TheReportsOfAPassageAndOfAWordListAreGrabbed) {
    NormalExamResultPage* passage = openStored(storedPaper(2, 86.5), passageMarks());
    ASSERT_NE(passage, nullptr);
    const QList<LetterWidget*> terms = termsOf(*passage);
    // Both flags look at the drawn items and not at the marks, so they tell what the page paints:
    // the "//" sign must appear, and "一" must be drawn with yì and not with its base reading yī.
    bool slashes = false;
    bool sandhi = false;
    for (const LetterWidget* term : terms) {
        for (const LetterWidget::DrawnItem& item : term->drawnItems()) {
            slashes = slashes || item.characters == QStringLiteral("//");
            sandhi = sandhi || (item.characters == QStringLiteral("一") &&
                                item.pinyin == QStringLiteral("yì"));
        }
    }
    EXPECT_TRUE(slashes);
    EXPECT_TRUE(sandhi);
    EXPECT_TRUE(saveControlGrab(*passage, QStringLiteral("normal_exam_result_page_passage")));
    ones().back();
    releaseClosedRoutes();

    // The word list is stored under the same id as the passage, so the database starts anew.
    ASSERT_TRUE(AppDatabase::instance().startFresh());
    NormalExamResultPage* words = openStored(storedPaper(1, 72), wordListMarks());
    ASSERT_NE(words, nullptr);
    // One term for each of the six words; a word of two characters counts once.
    EXPECT_EQ(termsOf(*words).size(), 6);
    EXPECT_TRUE(saveControlGrab(*words, QStringLiteral("normal_exam_result_page_words")));
}

}  // namespace
