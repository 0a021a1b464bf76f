#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "constant/constant_storage.h"
#include "framework/app_context.h"
#include "framework/desktop_navigator_update.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/shared_axis_transition.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/widgets/image_item.h"
#include "motion_wait.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/normal_exam/rkl_course/utils/word_util.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_line_item.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_rules.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_setting.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page_builder.h"
#include "support/audio_test_fakes.h"
#include "support/catalogue_tile_fixture.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/courses_services_fixture.h"
#include "support/dialog_overlay_fixture.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "support/test_app_context.h"
#include "support/text_view_fixture.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/expansion_tile/rkl_chapter_expansion_tile.h"
#include "widget/text/custom_text.h"

namespace {

using details_study::FontSizes;

// Lines of the form "[mm:ss.00]" + a short twister, each of `words` groups.
QString rklTimedText(const std::vector<int>& seconds) {
    QString text;
    for (int second : seconds) {
        // The second is padded to two digits, so 3 gives "[00:03.00]". Lines are joined without a
        // line break: the time tag alone starts the next one.
        text += QStringLiteral("[00:%1.00]八百(bā bǎi)标兵(biāo bīng)奔北坡(bēn běi pō)，")
                    .arg(second, 2, 10, QLatin1Char('0'));
    }
    return text;
}

rkl::LineContentEntity rklFirstLineOf(const QString& text) {
    rkl::LineContentList lines = WordUtil::itemRaw2words(text);
    // A text without lines gives a default entity, since front() on an empty list is undefined.
    return lines.empty() ? rkl::LineContentEntity{} : lines.front();
}

// The line views read the process's provider container.
using TwisterLineRowsTest = TextViewTest;

// Syllables inside a word group are joined by commas and groups are parted by a space. The comma
// after the second group is dropped from the text row but leaves a second space in the pinyin row,
// while the closing full stop leaves nothing.
TEST_F(TwisterLineRowsTest, ALineShowsItsLinePinyinOverItsLineText) {
    const rkl::LineContentEntity line = rklFirstLineOf(
        QStringLiteral("[00:00.00]八百(bā bǎi)标兵(biāo bīng)，奔北坡(bēn běi pō)。"));
    DetailsLineItem item(line, true, 0);
    ASSERT_EQ(item.pinyinRows().size(), 1u);
    ASSERT_EQ(item.textRows().size(), 1u);
    EXPECT_EQ(item.pinyinRows()[0]->span().text, QStringLiteral("bā,bǎi biāo,bīng  bēn,běi,pō"));
    EXPECT_EQ(item.textRows()[0]->span().text, QStringLiteral("八百标兵奔北坡"));
}

// ---- rules without views ----

TEST(DetailsStudyRulesTest, SpeedStepsRoundAndAnyOtherSpeedStays) {
    // The steps form a ring: 1.0, 1.5, 2.0, 0.75 and back to 1.0. A speed off the ring, such as
    // 1.25, is its own successor and has no face. Comparing doubles for equality works because
    // these values are exact in binary.
    const struct {
        double speed;
        double next;
        const char* label;
    } cases[] = {
        {1.0, 1.5, "语速:正常"},  {1.5, 2.0, "语速:偏快"}, {2.0, 0.75, "语速:特快"},
        {0.75, 1.0, "语速:偏慢"}, {1.25, 1.25, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(details_study::nextSpeed(c.speed), c.next);
        const auto face = details_study::speedFace(c.speed);
        ASSERT_EQ(face.has_value(), c.label != nullptr);
        if (face) {
            EXPECT_EQ(face->label, QString::fromUtf8(c.label));
            EXPECT_TRUE(face->icon.startsWith("assets/image/rkl/hearset_ic_speed"));
        }
    }
}

// Loop mode 0 is the list loop and the other values tried, 1 and 7, read as single loop. Font
// modes outside 0 to 2 take the sizes of mode 0, so a stray stored value still gives a readable
// page.
TEST(DetailsStudyRulesTest, LoopAndFontValuesOutsideTheTableFallBack) {
    EXPECT_EQ(details_study::loopFace(0).label, "列表循环");
    EXPECT_EQ(details_study::loopFace(1).label, "单篇循环");
    EXPECT_EQ(details_study::loopFace(7).label, "单篇循环");
    const struct {
        int64_t mode;
        FontSizes sizes;
    } fonts[] = {{0, {16, 12}}, {1, {20, 12}}, {2, {24, 16}}, {5, {16, 12}}, {-1, {16, 12}}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.mode);
        EXPECT_EQ(details_study::fontSizesOf(f.mode).text, f.sizes.text);
        EXPECT_EQ(details_study::fontSizesOf(f.mode).pinyin, f.sizes.pinyin);
    }
}

TEST(DetailsStudyRulesTest, TheLitLineIsTheLastInListOrderWhoseTimeHasCome) {
    // Times out of order, and a first line without a time, which counts as 0.
    const rkl::LineContentList outOfOrder = WordUtil::itemRaw2words(rklTimedText({1, 3, 2}));
    const rkl::LineContentList untimed =
        WordUtil::itemRaw2words(QStringLiteral("八百(bā bǎi)") + rklTimedText({1, 2}));
    // The untimed cases below depend on the first line really having no time.
    ASSERT_FALSE(untimed.front().time.has_value());
    const struct {
        const char* name;
        // A reference, so the two lists above must outlive this table.
        const rkl::LineContentList& lines;
        int64_t position;
        int64_t index;
    } cases[] = {
        {"before the first time", outOfOrder, 999, -1},
        {"the first time", outOfOrder, 1000, 0},
        {"past the third line's time only", outOfOrder, 2500, 2},
        {"past all", outOfOrder, 3500, 2},
        {"untimed line at the start", untimed, 0, 0},
        {"untimed line, later lines", untimed, 1500, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(details_study::sentenceIndexAt(c.lines, c.position), c.index);
    }
    // With no lines there is nothing to light, which is the same -1 as before the first time.
    EXPECT_EQ(details_study::sentenceIndexAt({}, 5000), -1);
}

TEST(DetailsStudyRulesTest, OnlyALineOutsideTheShownRowsScrollsThreeRowsBelowTheTop) {
    // A row counts as 100 high and the target is index * 100 - 300: row 4 gives 100 and row 10
    // gives 700. Row 3 spans 300 to 400, so a viewport of 350 shows part of it, and that is enough
    // not to scroll. The rule doesn't clamp its result: row 1 gives -200 and index -1 gives -400,
    // so limiting it to the scroll range is left to the caller.
    const struct {
        int64_t index;
        double offset;
        double viewport;
        std::optional<double> target;
    } cases[] = {
        {0, 0, 350, std::nullopt}, {3, 0, 350, std::nullopt},   {4, 0, 350, 100},
        {10, 0, 350, 700},         {1, 250, 300, -200},  // above the first shown row
        {-1, 200, 300, -400},      {5, 500, 300, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.offset);
        EXPECT_EQ(details_study::scrollOffsetFor(c.index, c.offset, c.viewport), c.target);
    }
}

TEST(DetailsStudyRulesTest, ALineLongerThanFourteenIsSplitAfterTheFourteenthPin) {
    const QString fourteen = QStringLiteral("[00:00.00]八百标兵奔北坡炮兵并排北边跑");
    const QString fifteen = QStringLiteral("[00:00.00]八百标兵奔北坡炮兵并排北边跑啊");
    // Fifteen characters again, but the first two groups hold four and three of them. That makes
    // two pins plus eight single ones, ten in all, so the cut after the fourteenth pin is never
    // reached.
    const QString fewPins =
        QStringLiteral("[00:00.00]八百标兵(bā bǎi biāo bīng)奔北坡(bēn běi pō)炮兵并排北边跑啊");
    const struct {
        const char* name;
        QString text;
        QStringList parts;
    } cases[] = {
        {"fourteen characters", fourteen, {"八百标兵奔北坡炮兵并排北边跑"}},
        {"fifteen one-character pins", fifteen, {"八百标兵奔北坡炮兵并排北边跑", "啊"}},
        {"fifteen characters in fewer than fourteen pins",
         fewPins,
         {"八百标兵奔北坡炮兵并排北边跑啊"}},
    };
    // Characters decide whether a line is split, pins decide where, which is why the cases vary
    // the two separately.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        for (const rkl::LineContentEntity& part :
             details_study::shownParts(rklFirstLineOf(c.text))) {
            shown << part.lineText();
        }
        EXPECT_EQ(shown, c.parts);
    }
    // With exactly fourteen pins, the last of two characters, the second part is empty.
    const QString fourteenPins = QStringLiteral(
        "[00:00.00]八(bā)百(bǎi)标(biāo)兵(bīng)奔(bēn)北(běi)坡(pō)炮(pào)兵(bīng)并(bìng)"
        "排(pái)北(běi)边(biān)跑啊(pǎo a)");
    // Thirteen pins of one character and one of two make fifteen characters, which is long enough
    // to split. The cut then falls behind the last pin, and callers must cope with an empty second
    // part.
    const auto parts = details_study::shownParts(rklFirstLineOf(fourteenPins));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[1].lineText().isEmpty());
}

// ---- the page ----

// The study page pushed on a shown tab navigator, its texts from the stand-in, its player on a
// fake engine and a hand-driven clock, the pages it opens recorded.
class DetailsDesktopPageTest : public HttpStandinTest {
protected:
    // The provider container and the tab host come before any page, and the builders are set last,
    // after the tab is shown. The study page itself is real; it just gets the test services and
    // the fake media environment.
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key_});
        tab_ = showExamTestTab(key_, window_.page);
        ones().clearPageNames();
        DetailsDesktopPageBuilder::set([this](const DetailsDesktopPageArgs& args) -> QWidget* {
            return new DetailsDesktopPage(args, testCoursesServices(), media_.environment());
        });
        // The page under test hands its lines and content over in these arguments, so keeping a
        // copy is enough to check the hand-over.
        RklTestAiDeskTopPageBuilder::set([this](const RklTestAiDeskTopPageArgs& args) -> QWidget* {
            tests_.push_back(args);
            return new QWidget;
        });
        RklrecordDeskTopPageBuilder::set([this](const RklrecordDeskTopPageArgs& args) -> QWidget* {
            records_.push_back(args);
            return new QWidget;
        });
    }

    // The tab goes first, then closed routes are released and background tasks get up to 10 s to
    // finish, so that no work outlives the fixture it was started under. The builders hold this
    // and are cleared before the base fixture is torn down.
    void TearDown() override {
        delete tab_;
        releaseClosedRoutes();
        settleEventLoop();
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        host_.reset();
        ones().clearPageNames();
        DetailsDesktopPageBuilder::set({});
        RklTestAiDeskTopPageBuilder::set({});
        RklrecordDeskTopPageBuilder::set({});
        HttpStandinTest::TearDown();
    }

    // A text served by the stand-in under `name`.
    static QString serve(const QString& name, const QString& text, int status = 200) {
        const QString path = QStringLiteral("/content/rkl-study/") + name;
        // Scripted for 20 requests, because contents of a chapter share one address and a test may
        // load it repeatedly.
        EXPECT_TRUE(server().script(StandinServer::Script(path)
                                        .status(status)
                                        .body(text.toUtf8())
                                        .contentType("text/plain; charset=utf-8")
                                        .times(20)));
        return server().url(path).toString();
    }

    // A chapter of "拓展" with `extension` contents and "必练" with `practice`, each content's
    // text at `textUrl` (all the same unless told) and its audio at its own address.
    RklCategoriesList chapter(int extension, int practice, const QString& textUrl) {
        RklCategoriesList categories;
        // Section 0 is filled from extension and section 1 from practice. Positions in the whole
        // chapter run on across sections: with two contents in section 0, section 1 row 1 is
        // content 3.
        const int counts[] = {extension, practice};
        const char* names[] = {"拓展", "必练"};
        for (int section = 0; section < 2; ++section) {
            auto category = std::make_shared<RklCategories>();
            category->category = QString::fromUtf8(names[section]);
            for (int row = 0; row < counts[section]; ++row) {
                auto content = std::make_shared<RklContent>();
                // Ids count rows from 0 while the shown names count from 1, so rkl-0-1 is shown as
                // 绕口令0-2. The id also goes into the audio address, which is how tests tell which
                // content was loaded.
                content->contentId = QStringLiteral("rkl-%1-%2").arg(section).arg(row);
                content->contentName = QStringLiteral("绕口令%1-%2").arg(section).arg(row + 1);
                content->category = category->category;
                content->audioUrl =
                    QStringLiteral("http://127.0.0.1:1/%1.mp3").arg(content->contentId);
                content->txtUrl = textUrl;
                content->sectionIndex = section;
                content->rowIndex = row;
                category->rkls.push_back(content);
            }
            categories.push_back(category);
        }
        return categories;
    }

    // Opens the page on `categories` at (section, row) and waits for its text.
    _DetailsDesktopPage& open(RklCategoriesList categories, int64_t section = 0, int64_t row = 0) {
        // The text arrives asynchronously, so a test that expects no lines can't use this helper:
        // it would wait for them and fail.
        DetailsDesktopPageArgs args{std::move(categories), section, row};
        ones().to(DetailsDesktopPageBuilder::pageOf(std::move(args), "DetailsDesktopPage"));
        settle();
        auto* page = top<DetailsDesktopPage>();
        EXPECT_NE(page, nullptr);
        _DetailsDesktopPage& state = *page->state();
        waitForLines(state);
        return state;
    }
    static void waitForLines(_DetailsDesktopPage& state) {
        // Polls while the event loop runs, for up to 10 s, and then lets the work that follows the
        // arrival of the lines finish.
        EXPECT_TRUE(QTest::qWaitFor([&state] { return !state.lines().empty(); }, 10000));
        settleEventLoop();
    }

    template <class Page>
    Page* top() const {
        // Gives null when the page on top is of another type, which tests use to show that the
        // study page has left.
        return topPageOf<Page>(*tab_);
    }
    // Counts the tab's own root as well: 1 means no page is pushed, and 3 is the study page with
    // another page over it.
    int depth() const { return static_cast<int>(tab_->navigator()->routes().size()); }

    // The transitions over and the work of the taps done.
    void settle() {
        // Work done in one pass can queue more for the next, hence several passes. The wait for
        // running transitions ends after 2 s and its result is dropped, so a slow transition
        // doesn't fail the test here.
        for (int frame = 0; frame < 5; ++frame) {
            window_.settle();
            settleEventLoop();
        }
        (void)QTest::qWaitFor(
            [this] { return window_.window.findChildren<SharedAxisTransition*>().isEmpty(); },
            2000);
        settleEventLoop();
    }
    // Lets a tip fade in or out.
    void fade() {
        EXPECT_TRUE(waitForStillApp());
        settleEventLoop();
    }
    // The engine created last, so a page must have been opened before this is called.
    FakeMediaEngine& engine() { return *media_.engines.last(); }
    static nlohmann::ordered_json stored(const QString& key) {
        return ConstantStorage::instance(testPreferences()).get(key);
    }
    // One entry for each lit line, taken from its first row, so a line split in two still counts
    // once.
    static QStringList litTexts(const _DetailsDesktopPage& state) {
        QStringList lit;
        for (const DetailsLineItem* item : state.lineItems()) {
            if (item->isLit()) {
                lit << item->textRows().front()->span().text;
            }
        }
        return lit;
    }
    // Opens the study settings from the header.
    void openSettings(_DetailsDesktopPage& state) {
        // Taps the child widget under the centre, as a real click would. childAt() gives null
        // where no child lies, and then the action itself is tapped.
        QWidget* face = state.settingsAction()->childAt(state.settingsAction()->rect().center());
        tapper_.tap(face ? face : state.settingsAction());
        fade();
    }
    void grab(const char* name) {
        // Settles first, so that the picture doesn't catch a transition halfway.
        settle();
        EXPECT_TRUE(saveControlGrab(window_.window, QStringLiteral("rkl_details_") + name));
    }

    ControlsTapper tapper_;
    FakeMediaSetup media_;
    OverlayWindow window_{QSize(1229, 768)};
    NavigatorKey key_;
    // Not owned by a smart pointer; TearDown deletes it while the host and the key still exist.
    NavigatorWrapper* tab_ = nullptr;
    std::unique_ptr<FakeMainTabHost> host_;
    std::vector<RklTestAiDeskTopPageArgs> tests_;
    std::vector<RklrecordDeskTopPageArgs> records_;
};

TEST_F(DetailsDesktopPageTest, TheTextLoadsAndTheAudioStartsAtTheStoredSpeed) {
    // Stored before the page opens, since the speed is expected on the engine without a tap.
    ConstantStorage::instance(testPreferences()).save(PreferenceKeys::rklSpeedMode, 1.5);
    _DetailsDesktopPage& state = open(chapter(2, 3, serve("a.txt", rklTimedText({1, 3, 5}))), 1, 1);
    EXPECT_EQ(state.content()->contentId, "rkl-1-1");
    // Two contents in the first section plus row 1 of the second give index 3.
    EXPECT_EQ(state.contentIndex(), 3);
    ASSERT_EQ(state.lineItems().size(), 3u);
    ASSERT_FALSE(engine().loads.empty());
    EXPECT_EQ(engine().loads.back().location, "http://127.0.0.1:1/rkl-1-1.mp3");
    EXPECT_EQ(engine().rate(), 1.5);
    EXPECT_EQ(state.playerState(), AudioPlayerState::playing);
    // Before any line time nothing is lit; the slider spans the scripted 10 s.
    engine().reachPosition(500);
    EXPECT_TRUE(litTexts(state).isEmpty());
    EXPECT_EQ(state.slider()->maximum(), 10);
    EXPECT_EQ(state.totalText()->span().text, "00:10");
    // Line times are 1000, 3000 and 5000 ms, so 3200 lights the second line. Slider and label work
    // in whole seconds and drop the 200 ms.
    engine().reachPosition(3200);
    EXPECT_EQ(state.lightIndex(), 1);
    EXPECT_EQ(litTexts(state).size(), 1);
    EXPECT_EQ(state.positionText()->span().text, "00:03");
    EXPECT_EQ(state.slider()->value(), 3);
    // Seeking back before the first line unlights every line.
    engine().seek(200);
    EXPECT_EQ(state.lightIndex(), -1);
    EXPECT_TRUE(litTexts(state).isEmpty());
}

TEST_F(DetailsDesktopPageTest, BeforeADurationTheSliderSpansOneSecond) {
    // The script has to be in place before the page opens, because it acts on the engine as that
    // is made.
    media_.engines.script = [](FakeMediaEngine& made) { made.reportDurationOnLoad = false; };
    _DetailsDesktopPage& state = open(chapter(1, 1, serve("a.txt", rklTimedText({1}))));
    EXPECT_EQ(state.slider()->maximum(), 1);
    EXPECT_EQ(state.totalText()->span().text, "00:01");
}

TEST_F(DetailsDesktopPageTest, TheLitLineIsKeptInViewButTheLastLineDoesNotScroll) {
    std::vector<int> seconds;
    for (int i = 0; i < 24; ++i) {
        seconds.push_back(i + 1);
    }
    _DetailsDesktopPage& state = open(chapter(1, 1, serve("long.txt", rklTimedText(seconds))));
    settle();
    QScrollBar* bar = state.lineList()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Lights the first line, which is already in view, so no animation may start.
    engine().reachPosition(1000);
    EXPECT_EQ(state.scrollController().state(), QAbstractAnimation::Stopped);
    // Lights index 10, whose target is 10 * 100 - 300 = 700, or the end of the scroll range if
    // that comes earlier.
    engine().reachPosition(11000);
    ASSERT_EQ(state.scrollController().state(), QAbstractAnimation::Running);
    EXPECT_EQ(state.scrollController().duration(), 300);
    EXPECT_EQ(state.scrollController().endValue().toInt(), std::min(700, bar->maximum()));
    // Back to the top with no animation running, so the last line is well out of view. That it
    // still doesn't scroll can then be due only to its being last.
    state.scrollController().stop();
    bar->setValue(0);
    engine().reachPosition(24000);
    EXPECT_EQ(state.lightIndex(), 23);
    EXPECT_EQ(state.scrollController().state(), QAbstractAnimation::Stopped);
}

TEST_F(DetailsDesktopPageTest, AClickOnALinePlaysFromItsTime) {
    _DetailsDesktopPage& state =
        open(chapter(1, 1, serve("a.txt", QStringLiteral("八百(bā bǎi)") + rklTimedText({2, 4}))));
    const size_t loads = engine().loads.size();
    tapper_.tap(state.lineItems()[2]);
    settleEventLoop();
    // A click loads the audio anew and then seeks, so one more load comes before the seek to 4000.
    EXPECT_EQ(engine().loads.size(), loads + 1);
    ASSERT_FALSE(engine().seeks.empty());
    EXPECT_EQ(engine().seeks.back(), 4000);
    EXPECT_EQ(state.lightIndex(), 2);
    // The untimed line plays from the start.
    tapper_.tap(state.lineItems()[0]);
    settleEventLoop();
    EXPECT_EQ(engine().seeks.back(), 0);
    EXPECT_EQ(state.lightIndex(), 0);
}

TEST_F(DetailsDesktopPageTest, LongLinesShowTwoPairsAndHiddenPinyinLeavesTheTextRows) {
    // Sixteen characters with one pin each: fourteen go to the first pair of rows and two to the
    // second.
    const QString longLine = QStringLiteral("[00:01.00]八百标兵奔北坡炮兵并排北边跑啊呀");
    _DetailsDesktopPage& state = open(chapter(1, 1, serve("a.txt", longLine + rklTimedText({3}))));
    ASSERT_EQ(state.lineItems().size(), 2u);
    EXPECT_EQ(state.lineItems()[0]->textRows().size(), 2u);
    EXPECT_EQ(state.lineItems()[0]->pinyinRows().size(), 2u);
    EXPECT_EQ(state.lineItems()[1]->textRows().size(), 1u);
    // The split line's pinyin is dimmed while it is not lit, in the highlight colour once lit.
    EXPECT_EQ(state.lineItems()[0]->pinyinRows()[0]->span().style.color,
              QColor::fromRgba(0x80203D40));
    // Reaches the split line's time exactly. Both of its parts must change colour together, while
    // the line at 3 s keeps the plain text colour.
    engine().reachPosition(1000);
    EXPECT_EQ(state.lineItems()[0]->pinyinRows()[0]->span().style.color, QColor(0xFF00A1B3));
    EXPECT_EQ(state.lineItems()[0]->textRows()[1]->span().style.color, QColor(0xFF00A1B3));
    EXPECT_EQ(state.lineItems()[1]->textRows()[0]->span().style.color, QColor(0xFF203D40));
    tapper_.tap(state.pinyinSwitch());
    settleEventLoop();
    EXPECT_FALSE(state.showPinyin());
    // Pinyin rows are removed altogether, not left empty, and the split into two text rows stays.
    EXPECT_TRUE(state.lineItems()[0]->pinyinRows().empty());
    EXPECT_EQ(state.lineItems()[0]->textRows().size(), 2u);
}

TEST_F(DetailsDesktopPageTest, TheSettingsStepTheSpeedToggleTheLoopAndSetTheFont) {
    _DetailsDesktopPage& state = open(chapter(1, 1, serve("a.txt", rklTimedText({1}))));
    openSettings(state);
    DetailsStudySetting& setting = *state.studySetting();
    // From 1.0 the next step is 1.5. One tap has to reach the page's state, the engine and the
    // preferences, and the control's label follows.
    tapper_.tap(setting.speedControl());
    EXPECT_EQ(state.speed(), 1.5);
    EXPECT_EQ(engine().rate(), 1.5);
    EXPECT_EQ(stored(PreferenceKeys::rklSpeedMode), 1.5);
    EXPECT_EQ(setting.speedControl()->title(), "语速:偏快");

    tapper_.tap(setting.loopControl());
    EXPECT_EQ(state.repeatMode(), 1);
    EXPECT_EQ(stored(PreferenceKeys::rklRepeatMode), 1);
    EXPECT_EQ(setting.loopControl()->title(), "单篇循环");
    tapper_.tap(setting.loopControl());
    EXPECT_EQ(state.repeatMode(), 0);
    // Looks at the last two toasts alone, in the order of the two taps, so earlier ones don't
    // matter.
    EXPECT_EQ(toasts_.mid(toasts_.size() - 2),
              (QStringList{"已切换为单篇循环", "已切换为列表循环"}));

    const struct {
        int64_t mode;
        qreal text;
        qreal pinyin;
    } fonts[] = {{2, 24, 16}, {1, 20, 12}, {0, 16, 12}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.mode);
        tapper_.tap(setting.fontPart(f.mode));
        settleEventLoop();
        EXPECT_EQ(state.fontMode(), f.mode);
        EXPECT_EQ(stored(PreferenceKeys::rklFontMode), f.mode);
        const DetailsLineItem& item = *state.lineItems().front();
        // The expected size goes through the same font configuration as the page's, so the test
        // doesn't depend on that leaving 24 or 16 as they are.
        EXPECT_EQ(item.textRows()[0]->span().style.fontSize,
                  font_config::textStyle(400, f.text).value("fontSize").toReal());
        EXPECT_EQ(item.pinyinRows()[0]->span().style.fontSize,
                  font_config::textStyle(400, f.pinyin).value("fontSize").toReal());
    }

    // Font and loop are moved off their defaults, and the speed is still 1.5 from the first tap,
    // so the reset has all three to put back.
    tapper_.tap(setting.fontPart(2));
    tapper_.tap(setting.loopControl());
    tapper_.tap(setting.resetButton());
    settleEventLoop();
    // The reset must also reach the engine and the preferences, otherwise the old speed would
    // return with the next page.
    EXPECT_EQ(state.repeatMode(), 0);
    EXPECT_EQ(state.speed(), 1.0);
    EXPECT_EQ(state.fontMode(), 0);
    EXPECT_EQ(engine().rate(), 1.0);
    EXPECT_EQ(stored(PreferenceKeys::rklSpeedMode), 1.0);
    EXPECT_EQ(stored(PreferenceKeys::rklFontMode), 0);
}

TEST_F(DetailsDesktopPageTest, AStoredSpeedOffTheStepsIsKeptShownWithoutLabelAndApplied) {
    ConstantStorage::instance(testPreferences()).save(PreferenceKeys::rklSpeedMode, 1.25);
    _DetailsDesktopPage& state = open(chapter(1, 1, serve("a.txt", rklTimedText({1}))));
    EXPECT_EQ(engine().rate(), 1.25);
    // A speed without a face leaves title and picture empty rather than showing a neighbouring
    // step.
    EXPECT_EQ(state.studySetting()->speedControl()->title(), "");
    EXPECT_EQ(state.studySetting()->speedControl()->picture(), "");
    openSettings(state);
    // The control still takes the tap, but 1.25 has no next step and stays.
    tapper_.tap(state.studySetting()->speedControl());
    EXPECT_EQ(state.speed(), 1.25);
}

TEST_F(DetailsDesktopPageTest, SettingsOpenFromTheHeaderAndConfirmClosesThem) {
    _DetailsDesktopPage& state = open(chapter(2, 3, serve("a.txt", rklTimedText({1, 2}))));
    engine().reachPosition(1500);
    openSettings(state);
    // The page's own flag and the tip controller are two states that have to agree, both on
    // opening and after closing.
    EXPECT_TRUE(state.settingOpen());
    EXPECT_TRUE(state.settingController().isShown());
    grab("settings_open");
    tapper_.tap(state.studySetting()->confirmButton());
    fade();
    EXPECT_FALSE(state.settingOpen());
    EXPECT_FALSE(state.settingController().isShown());
}

TEST_F(DetailsDesktopPageTest, TheStudyPageWithALitLineAndPinyin) {
    // The title has a time tag of its own at 0 s, and the last line mixes short groups with
    // punctuation, which gives the picture uneven rows.
    const QString text = QStringLiteral(
        "[00:00.00]《八百标兵》"
        "[00:01.00]八百(bā bǎi)标兵(biāo bīng)奔北坡(bēn běi pō)，"
        "[00:03.00]炮兵(pào bīng)并排(bìng pái)北边跑(běi biān pǎo)。"
        "[00:05.00]炮兵(pào bīng)怕(pà)把(bǎ)标兵(biāo bīng)碰(pèng)，标兵(biāo "
        "bīng)怕(pà)碰(pèng)炮兵(pào bīng)炮(pào)。");
    _DetailsDesktopPage& state = open(chapter(2, 3, serve("a.txt", text)), 1, 0);
    engine().reachPosition(3500);
    EXPECT_EQ(state.lightIndex(), 1);
    grab("lit_line");
}

TEST_F(DetailsDesktopPageTest, TheSwitcherShowsTheChapterAndAChoiceChangesTheContent) {
    const QString url = serve("a.txt", rklTimedText({1, 2}));
    _DetailsDesktopPage& state = open(chapter(2, 3, url), 1, 1);
    // The tip is shown through its controller; the tap under test is the one on an entry of the
    // list.
    state.contentSwitchController().showTip();
    fade();
    auto* tile = window_.window.findChild<RklChapterExpansionTile*>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->itemKeys()[0].size(), 2u);
    EXPECT_EQ(tile->itemKeys()[1].size(), 3u);
    grab("switcher_open");
    // Counted before the choice, so that exactly one further load can be demanded.
    const size_t loads = engine().loads.size();
    tapper_.tap(tile->itemKeys()[0][1]);
    fade();
    EXPECT_FALSE(state.contentSwitchController().isShown());
    EXPECT_EQ(state.contentIndex(), 1);
    EXPECT_EQ(state.sectionIndex(), 0);
    // Index, section and row are kept side by side and must move together: section 0 row 1 is
    // content 1.
    EXPECT_EQ(state.rowIndex(), 1);
    EXPECT_EQ(stored(PreferenceKeys::rklLastStudyContent), "rkl-0-1");
    waitForLines(state);
    EXPECT_EQ(engine().loads.size(), loads + 1);
    EXPECT_EQ(engine().loads.back().location, "http://127.0.0.1:1/rkl-0-1.mp3");
    // The header has to follow the choice too; the name counts from 1 where the id counts from 0.
    EXPECT_EQ(state.contentSwitchAnchor()->findChild<TextView*>("paperName")->span().text,
              "绕口令0-2");
}

TEST_F(DetailsDesktopPageTest, CompletionReplaysInSingleLoopAndMovesOnInListLoop) {
    // Stored before opening, so the page starts in single loop.
    ConstantStorage::instance(testPreferences()).save(PreferenceKeys::rklRepeatMode, 1);
    _DetailsDesktopPage& state = open(chapter(1, 1, serve("a.txt", rklTimedText({1}))));
    const size_t loads = engine().loads.size();
    engine().complete();
    settleEventLoop();
    // The replay is a fresh load of the same address, not a seek back to the start.
    EXPECT_EQ(engine().loads.size(), loads + 1);
    EXPECT_EQ(engine().loads.back().location, "http://127.0.0.1:1/rkl-0-0.mp3");
    EXPECT_EQ(state.playerState(), AudioPlayerState::playing);

    openSettings(state);
    // One tap takes single loop back to list loop; the settings are closed again before the next
    // completion.
    tapper_.tap(state.studySetting()->loopControl());
    ASSERT_EQ(state.repeatMode(), 0);
    state.settingController().hideTip();
    fade();
    engine().complete();
    settleEventLoop();
    // The chapter has one content in each section, so moving on crosses from the end of section 0
    // to the start of section 1, and the new content is stored as last studied.
    EXPECT_EQ(state.contentIndex(), 1);
    EXPECT_EQ(stored(PreferenceKeys::rklLastStudyContent), "rkl-1-0");
    waitForLines(state);
    EXPECT_EQ(engine().loads.back().location, "http://127.0.0.1:1/rkl-1-0.mp3");
    // At the chapter's end the content stays, back at its start, and nothing more plays.
    const size_t atEnd = engine().loads.size();
    engine().complete();
    settleEventLoop();
    EXPECT_EQ(toasts_.back(), "已经是最后一篇啦!");
    EXPECT_EQ(state.contentIndex(), 1);
    EXPECT_EQ(state.positionMs(), 0);
    // In list loop the end of the chapter stops instead of going round to the first content.
    EXPECT_EQ(engine().loads.size(), atEnd);
}

TEST_F(DetailsDesktopPageTest, ABrokenOrMissingTextToastsAndLeavesThePage) {
    const struct {
        const char* name;
        int status;
        QString text;
    } cases[] = {
        {"a word group left open", 200, QStringLiteral("[00:00.00]八百(bā bǎi")},
        {"a missing text", 404, QStringLiteral("gone")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        // The status is part of the name, so the two rounds use separate addresses and separate
        // scripts.
        const QString url = serve(QStringLiteral("bad-%1.txt").arg(c.status), c.text, c.status);
        // Pushed by hand instead of with open(), which would wait for lines that never come. The
        // toast is the signal to go on.
        DetailsDesktopPageArgs args{chapter(1, 1, url), 0, 0};
        ones().to(DetailsDesktopPageBuilder::pageOf(std::move(args), "DetailsDesktopPage"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !toasts_.isEmpty(); }, 10000));
        settle();
        EXPECT_EQ(toasts_, QStringList{"请检查网络连接!"});
        EXPECT_EQ(top<DetailsDesktopPage>(), nullptr);
        // Just the tab's root is left, so the page has closed itself.
        EXPECT_EQ(depth(), 1);
        // Nothing was started for the page that left.
        for (const auto& engine : media_.engines.created) {
            // Entries can be null, so each is checked before its loads are read.
            if (engine) {
                EXPECT_TRUE(engine->loads.empty());
            }
        }
    }
}

TEST_F(DetailsDesktopPageTest, TheTestAndTheRecordsPauseAndGetTheLinesAndTheContent) {
    ClogTail log;
    _DetailsDesktopPage& state = open(chapter(1, 2, serve("a.txt", rklTimedText({1, 2}))), 1, 1);
    engine().reachPosition(1500);
    tapper_.tap(state.testButton());
    settle();
    ASSERT_EQ(tests_.size(), 1u);
    EXPECT_EQ(tests_[0].lines.size(), 2u);
    // The same content object is handed over, not an equal one.
    EXPECT_EQ(tests_[0].content, state.content());
    EXPECT_EQ(engine().playbackState(), MediaPlaybackState::paused);
    EXPECT_EQ(depth(), 3);
    // A completion under the test only records the state.
    const size_t loads = engine().loads.size();
    engine().complete();
    settleEventLoop();
    EXPECT_EQ(state.playerState(), AudioPlayerState::completed);
    EXPECT_EQ(engine().loads.size(), loads);
    // With another page on top a completion must neither replay nor move on; index 2 is still
    // section 1 row 1 behind one content.
    EXPECT_EQ(state.contentIndex(), 2);

    // Opening the page may already have logged this line, so the test counts from here.
    const int before = log.linesWith("initLastTest: rkl-1-1").size();
    ones().back();
    settle();
    EXPECT_EQ(log.linesWith("initLastTest: rkl-1-1").size(), before);
    // The refresh after returning is delayed. Coming back logs nothing until the hand-driven clock
    // is moved on by 100, and then exactly one line appears.
    advanceAndSettle(media_.scheduler, 100);
    EXPECT_EQ(log.linesWith("initLastTest: rkl-1-1").size(), before + 1);

    // Playing again first, so that the pause seen below comes from the tap on the records and not
    // from the earlier one.
    tapper_.tap(state.playButton());
    settleEventLoop();
    ASSERT_EQ(state.playerState(), AudioPlayerState::playing);
    tapper_.tap(state.recordsLink());
    settle();
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].contentId, "rkl-1-1");
    EXPECT_EQ(records_[0].lines.size(), 2u);
    EXPECT_EQ(records_[0].content, state.content());
    EXPECT_EQ(engine().playbackState(), MediaPlaybackState::paused);
    // Coming back leaves it paused.
    ones().back();
    settle();
    EXPECT_EQ(engine().playbackState(), MediaPlaybackState::paused);
}

TEST_F(DetailsDesktopPageTest, TheMainWindowsPageSwitchPausesAndClosingStops) {
    _DetailsDesktopPage& state = open(chapter(1, 1, serve("a.txt", rklTimedText({1}))));
    ASSERT_EQ(engine().playbackState(), MediaPlaybackState::playing);
    engine().reachPosition(1200);
    // Stands for a switch of page in the main window: the counter changes, and the page is
    // expected to react by pausing.
    desktopNavigatorUpdate().increment();
    settleEventLoop();
    EXPECT_EQ(engine().playbackState(), MediaPlaybackState::paused);
    EXPECT_EQ(state.playerState(), AudioPlayerState::paused);
    // Playback is resumed, so that closing the page has something to stop.
    tapper_.tap(state.playButton());
    settleEventLoop();
    EXPECT_EQ(engine().playbackState(), MediaPlaybackState::playing);
    bool stopped = false;
    // Connected before the page closes, since the engine may no longer be there to ask afterwards.
    // The flag latches, so a later state change can't hide the stop.
    QObject::connect(&engine(), &MediaEngine::stateChanged,
                     [&stopped](MediaPlaybackState playback, MediaProcessingState) {
                         stopped = stopped || playback == MediaPlaybackState::stopped;
                     });
    ones().back();
    settle();
    // Releasing the closed routes lets the page's own clean-up run before the flag is read.
    releaseClosedRoutes();
    settleEventLoop();
    EXPECT_TRUE(stopped);
}

}  // namespace
