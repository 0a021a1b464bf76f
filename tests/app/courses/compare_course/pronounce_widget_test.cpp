/*
 * Checks the widget that shows how to pronounce each letter of a course: its tabs, the tip,
 * picture and sound behind each letter, and how its audio player interacts with the course video.
 * Everything plays on fake engines driven by one manual scheduler, so playback is observed through
 * the engine's state and the audio manager's current request. The video is reached through a
 * global key, which a test fills by hand and the fixture empties again. Letters with an umlaut get
 * special attention, because they occur in two spellings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QFile>
#include <QTest>

#include "base/global_audio_desktop_manager.h"
#include "base/unified_audio_desktop_player.h"
#include "entity/phoneme_tips_model.h"
#include "framework/app_context.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/exam/compare_course/compare_course_table.h"
#include "page/windows/practice/page/compare_course/desktop_compare_video_key.h"
#include "page/windows/practice/page/compare_course/widgets/pronounce_widget.h"
#include "support/audio_test_fakes.h"
#include "support/clog_messages.h"
#include "support/controls_grab.h"
#include "support/test_app_context.h"
#include "widget/text/custom_text.h"
#include "widget/video_player/desktop_video_players.h"

namespace {

// u, U+0308 and e are three code units, whereas the precomposed form below has two. QString
// compares code units, so the two are unequal although they look alike.
const QString kCombiningUe = QStringLiteral("u\u0308e");
const QString kPrecomposedUe = QStringLiteral("\u00fce");
const QString kPrecomposedUn = QStringLiteral("\u00fcn");

// The tips of a course on fake players; the course video, when a test mounts one, on the same
// clock.
class PronounceWidgetTest : public ::testing::Test {
protected:
    PronounceWidgetTest() : manager(setup.engines.factory(), setup.scheduler) {}
    // The key is global and outlives the test, so it must not go on holding a player that lived on
    // the test's stack.
    ~PronounceWidgetTest() override { desktopCompareVideoKey().hold(nullptr); }

    // The widget has no parent, so the returned pointer is its only owner. Advancing by 0 runs
    // what is already due on the scheduler without letting time pass.
    std::unique_ptr<PronounceWidget> tips(const QString& title) {
        auto made = std::make_unique<PronounceWidget>(compare_course::lettersOf(title), false,
                                                      appContext().tasks(), nullptr,
                                                      PronounceAudio{&manager, &setup.scheduler});
        setup.scheduler.advance(0);
        return made;
    }
    // Takes the letters from the pages, not from the tab bar, so it also shows that a page exists
    // for every tab.
    QStringList tabLabels(const PronounceWidget& widget) const {
        QStringList labels;
        for (int index = 0; index < widget.tabController()->length(); ++index) {
            labels << widget.page(index)->letter();
        }
        return labels;
    }
    // Taps the letter button at `index` as a learner does.
    void tapTab(PronounceWidget& widget, int index) {
        // The click goes through the bar itself, so the path from mouse to selected tab is tested
        // as well, which setting the index directly would skip.
        auto* bar = widget.tabBar()->findChild<TabBarWidget*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center().toPoint());
    }

    // Must stay above manager, whose constructor takes the engine factory and scheduler from it;
    // the reverse destruction order also keeps both alive until the manager is gone.
    FakeMediaSetup setup;
    GlobalAudioDesktopManager manager;
};

}  // namespace

TEST_F(PronounceWidgetTest, ACourseGetsATabPerLetterInTitleOrder) {
    struct Case {
        QString title;
        QStringList letters;
    };
    for (const Case& c : {Case{"n-l", {"n", "l"}}, Case{"j-q-x", {"j", "q", "x"}},
                          Case{"ie-" + kCombiningUe, {"ie", kCombiningUe}}}) {
        SCOPED_TRACE(c.title.toStdString());
        auto widget = tips(c.title);
        EXPECT_EQ(widget->tabController()->length(), c.letters.size());
        EXPECT_EQ(tabLabels(*widget), c.letters);
        EXPECT_EQ(widget->selectedIndex(), 0);
    }
}

TEST_F(PronounceWidgetTest,
       ALetterWithUmlautNamesItsFilesWithVAndReadsTheTipOfThePrecomposedLetter) {
    struct Case {
        QString letter;
        QString fileLetter;
        QString tipKey;
    };
    // Both spellings of üe lead to the same file letter, ve, and to the same precomposed tip key;
    // ün becomes vn. "zh" is the control case that passes through unchanged.
    for (const Case& c :
         {Case{kCombiningUe, "ve", kPrecomposedUe}, Case{kPrecomposedUe, "ve", kPrecomposedUe},
          Case{kPrecomposedUn, "vn", kPrecomposedUn}, Case{"zh", "zh", "zh"}}) {
        SCOPED_TRACE(c.letter.toStdString());
        PronounceTabView page(0, {c.letter}, appContext().tasks(),
                              PronounceAudio{&manager, &setup.scheduler});
        EXPECT_EQ(page.audioPath(), "assets/audio/compare_course/raw/" + c.fileLetter + ".mp3");
        EXPECT_EQ(page.picturePath(),
                  "assets/image/compare_course/pronounce/" + c.fileLetter + ".jpg");
        const auto tip = pronunciationTipMap().value(c.tipKey);
        ASSERT_TRUE(tip.has_value());
        // The shown text is the stored tip with eight tabs in front as indentation.
        EXPECT_EQ(page.tipText(), QString(8, u'\t') + *tip);
        const QList<ImageItem*> images = page.findChildren<ImageItem*>();
        const auto picture = std::find_if(images.begin(), images.end(), [&](ImageItem* image) {
            return image->source() == page.picturePath();
        });
        ASSERT_NE(picture, images.end());
        EXPECT_EQ((*picture)->state(), ImageItem::State::ready) << "its picture is packaged";
    }
}

TEST_F(PronounceWidgetTest, EveryLetterOfEveryCourseHasItsTipPictureAndSound) {
    for (const QString& title : compare_course::courseTitles()) {
        for (const QString& letter : compare_course::lettersOf(title)) {
            SCOPED_TRACE(letter.toStdString());
            const QString file = PronounceTabView::fileLetterOf(letter);
            EXPECT_TRUE(pronunciationTipMap().value(PronounceTabView::tipLetterOf(letter)));
            EXPECT_TRUE(QFile::exists(":/assets/image/compare_course/pronounce/" + file + ".svg"));
            EXPECT_TRUE(QFile::exists(":/assets/audio/compare_course/raw/" + file + ".mp3"));
        }
    }
}

TEST_F(PronounceWidgetTest, OtherLettersStartAgainAtTheFirstTabAndTheSameLettersKeepTheTab) {
    auto widget = tips("j-q-x");
    tapTab(*widget, 2);
    ASSERT_EQ(widget->selectedIndex(), 2);
    PronounceTabView* third = widget->page(2);

    // An equal list in a new object must not count as a change. If it did, the tab would jump from
    // 2 back to 0 and the pages would be rebuilt.
    widget->setLetters(compare_course::lettersOf("j-q-x"));  // a fresh split of the same title
    EXPECT_EQ(widget->selectedIndex(), 2);
    EXPECT_EQ(widget->tabController()->index(), 2);
    EXPECT_EQ(widget->page(2), third) << "the letters' pages stay alive";

    // Index 2 does not exist with two letters, so widget and controller both have to return to 0.
    // The tap afterwards shows that the new tabs still drive the selection.
    widget->setLetters(compare_course::lettersOf("n-l"));
    EXPECT_EQ(widget->selectedIndex(), 0);
    EXPECT_EQ(widget->tabController()->index(), 0);
    EXPECT_EQ(tabLabels(*widget), (QStringList{"n", "l"}));
    tapTab(*widget, 1);
    EXPECT_EQ(widget->selectedIndex(), 1);
}

TEST_F(PronounceWidgetTest, PlayingTheStandardReadingPausesTheCourseVideoFirst) {
    CompareVideoDesktopPlayer video(testPreferences(), QStringLiteral("https://a.example/n-l.mp4"),
                                    16, {}, nullptr, setup.environment());
    setup.scheduler.advance(0);
    // Taken now, while the video's engine is the latest one made; the reading's player may add
    // another, and last() would then return that one.
    FakeMediaEngine& videoEngine = *setup.engines.last();
    ASSERT_TRUE(videoEngine.isPlaying());
    desktopCompareVideoKey().hold(&video);
    auto widget = tips("n-l");

    // The capture encloses the tap alone, so the play request found in the log belongs to it. Page
    // 1 of n-l is l, hence l.mp3.
    testing::internal::CaptureStdout();
    widget->page(1)->player()->onTap();
    const std::vector<std::string> logged = clogMessages(testing::internal::GetCapturedStdout());

    EXPECT_FALSE(videoEngine.isPlaying());
    ASSERT_TRUE(manager.currentRequest());
    EXPECT_EQ(manager.currentRequest()->url, "assets/audio/compare_course/raw/l.mp3");
    EXPECT_TRUE(manager.currentRequest()->isFromAssets);
    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        "UnifiedAudioDesktopPlayer onPlayRequest "
                        "assets/audio/compare_course/raw/l.mp3"),
              logged.end());
}

TEST_F(PronounceWidgetTest, WithoutAMountedVideoTheReadingStillPlays) {
    {
        // The player is destroyed at the end of this block while the key still refers to it. The
        // key must then report no player, so that the tap below has nothing to pause and simply
        // plays.
        CompareVideoDesktopPlayer gone(testPreferences(),
                                       QStringLiteral("https://a.example/n-l.mp4"), 16, {}, nullptr,
                                       setup.environment());
        desktopCompareVideoKey().hold(&gone);
    }
    EXPECT_EQ(desktopCompareVideoKey().currentPlayer(), nullptr);
    auto widget = tips("n-l");
    widget->page(0)->player()->onTap();
    ASSERT_TRUE(manager.currentRequest());
    EXPECT_EQ(manager.currentRequest()->url, "assets/audio/compare_course/raw/n.mp3");
}

TEST_F(PronounceWidgetTest, TheHeadingIsTheTipsAboveTheTabsOrTheDiagramBelowThem) {
    for (const bool diagram : {false, true}) {
        SCOPED_TRACE(diagram);
        PronounceWidget widget(compare_course::lettersOf("z-zh"), diagram, appContext().tasks(),
                               nullptr, PronounceAudio{&manager, &setup.scheduler});
        widget.resize(520, 520);
        widget.show();
        // Positions are valid only after the layout has run, which takes a shown widget and a turn
        // of the event loop.
        QCoreApplication::processEvents();
        QList<const CustomText*> headings;
        for (const CustomText* text : widget.findChildren<CustomText*>()) {
            if (text->span().text.startsWith(QStringLiteral("发音"))) {
                headings << text;
            }
        }
        ASSERT_EQ(headings.size(), 1);
        EXPECT_EQ(headings[0]->span().text, diagram ? "发音图解" : "发音技巧");
        const auto* bar = widget.findChild<TabBarWidget*>();
        // Both positions are mapped to the widget, since y values are comparable only in the same
        // coordinates. y grows downwards, so a greater value means the heading stands below the
        // tabs.
        const int headingTop = headings[0]->mapTo(&widget, QPoint(0, 0)).y();
        const int barTop = bar->mapTo(&widget, QPoint(0, 0)).y();
        EXPECT_EQ(headingTop > barTop, diagram);
    }
}

TEST_F(PronounceWidgetTest, GrabOfTheTips) {
    auto widget = tips("ie-" + kCombiningUe);
    widget->resize(520, 520);
    widget->show();
    // Selects the tab of the combining üe, so the saved picture includes that spelling.
    tapTab(*widget, 1);
    EXPECT_TRUE(saveControlGrab(*widget, QStringLiteral("compare_course_pronounce_tips")));
}

TEST_F(PronounceWidgetTest, APlayerOnAPictureWithAnAtInItsNameIsStyledWithoutComplaint) {
    // Static because the message handler is a plain function pointer, so the lambda cannot capture
    // anything. The list survives repeated runs in one process and is therefore cleared first.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) {
                warnings << text;
            }
        });
    UnifiedAudioDesktopPlayer::Fields fields;
    // The @ is part of the file name but also has a meaning in style sheet syntax, so the path has
    // to reach the style sheet in a form that Qt's parser accepts.
    fields.backgroundImage =
        QStringLiteral("assets/image/compare_course/result/zcjy_ic_myrecord_unread@3x.png");
    fields.label = QStringLiteral("我的读音");
    UnifiedAudioDesktopPlayer player(std::move(fields), appContext().tasks(), nullptr, &manager,
                                     setup.scheduler);
    player.show();
    QCoreApplication::processEvents();
    // The earlier handler is restored before the check, so later messages take their usual way
    // even if the expectation fails.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.filter(QStringLiteral("Could not parse stylesheet")).isEmpty())
        << warnings.join(u'\n').toStdString();
}
