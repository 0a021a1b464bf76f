/*
 * Tests the desktop panel that plays a video for each weak sound, with a tab per sound, on fake
 * media parts in place of real playback. The panel builds its tabs and its player only after the
 * first frame, and only when it has a width and a height. Choosing another tab replaces the
 * player, while the tab already selected leaves it alone. The tests therefore run the event loop
 * by hand between a step and its check.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "config/size_extension.h"
#include "framework/service_settings.h"
#include "lib_base/widgets/tap_target.h"
#include "page/exam/machine_exam/machine_result/desktop/machine_exam_weakness_word_desktop.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "widget/video_player/desktop_video_players.h"

namespace {

// Opens panels on the fake media setup and taps their tabs. The provider container is installed in
// the constructor, before a test can create a panel.
class WeaknessWordDesktopTest : public testing::Test {
protected:
    WeaknessWordDesktopTest() { installProviderContainer(); }

    // A shown panel of the dialog's size, past its first frame.
    std::unique_ptr<MachineExamWeaknessWordDesktop> open(const QStringList& names,
                                                         QSize size = dialogSize()) {
        auto panel = std::make_unique<MachineExamWeaknessWordDesktop>(testPreferences(), names,
                                                                      media.environment());
        panel->resize(size);
        panel->show();
        QCoreApplication::processEvents();
        return panel;
    }

    static QSize dialogSize() {
        return {SizeExtension::setWidthPx(MachineExamWeaknessWordDesktop::kVideoWidth),
                SizeExtension::setWidthPx(MachineExamWeaknessWordDesktop::kVideoHeight)};
    }

    static void tapTab(MachineExamWeaknessWordDesktop& panel, int index) {
        // For an index out of range, value() gives a null pointer, so a wrong index ends in a
        // failed assertion and not in a crash.
        auto* tab = qobject_cast<TapTarget*>(panel.tabButtons().value(index));
        ASSERT_NE(tab, nullptr) << index;
        tab->tap();
        QCoreApplication::processEvents();
        // processEvents does not carry out deletions requested with deleteLater, so they are sent
        // here by hand. Without this the old player would still exist when a test checks that it
        // is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Must outlive the panels that use its environment. The tests keep their panels in local
    // variables, which are destroyed before the fixture's members.
    FakeMediaSetup media;
};

TEST_F(WeaknessWordDesktopTest, ASoundsVideoLiesInTheCommonVoiceFolderWithUUmlautWrittenV) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"ü", "v.mp4"}, {"lü", "lv.mp4"}, {"zh", "zh.mp4"}, {"ing", "ing.mp4"}};
    for (const auto& c : cases) {
        // Only the letter ü is rewritten, so "lü" becomes lv.mp4 while "zh" keeps its name.
        const QString url = MachineExamWeaknessWordDesktop::videoUrlOf(QString::fromUtf8(c.name));
        EXPECT_EQ(url, serviceSettings().contentBase + "zel/voice/common/" + c.file) << c.name;
        // The stand-in content host serves a video of every sound.
        EXPECT_TRUE(
            QFileInfo::exists(QStringLiteral(SONARA_STANDIN_MEDIA "/zel/voice/common/") + c.file))
            << c.file;

        auto panel = open({QString::fromUtf8(c.name)});
        ASSERT_NE(panel->player(), nullptr) << c.name;
        EXPECT_EQ(panel->player()->url(), url) << c.name;
    }
}

TEST_F(WeaknessWordDesktopTest, ANameThatIsNoFileNameGetsNoPlayer) {
    // The name would lead out of the video folder, so no address is opened for it. Its tab still
    // shows, which keeps the tabs in step with the list of names.
    auto panel = open({QStringLiteral("../zh")});
    EXPECT_EQ(panel->player(), nullptr);
    EXPECT_EQ(panel->tabButtons().size(), 1);
}

TEST_F(WeaknessWordDesktopTest, OneNameShowsOneTabOverTheBottomOfItsVideo) {
    auto panel = open({QStringLiteral("zh")});
    ASSERT_EQ(panel->tabButtons().size(), 1);
    ASSERT_NE(panel->tabStrip(), nullptr);
    EXPECT_EQ(panel->tabStrip()->geometry().bottom(), panel->rect().bottom());
    EXPECT_EQ(panel->tabStrip()->height(), SizeExtension::setWidthPx(95));
    ASSERT_NE(panel->player(), nullptr);
    // The player fills the whole dialog, so the strip covers the lower edge of the video and takes
    // no space from it.
    EXPECT_EQ(panel->player()->size(), dialogSize());
}

TEST_F(WeaknessWordDesktopTest, EachChoiceOfAnotherTabMakesANewPlayer) {
    auto panel = open({QStringLiteral("zh"), QStringLiteral("ang"), QStringLiteral("ü")});
    ASSERT_EQ(panel->tabButtons().size(), 3);
    // A QPointer turns null when its object is deleted, which is how the test sees below that the
    // first player was really destroyed.
    QPointer<WeaknessWordVideoDesktopPlayer> first = panel->player();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(saveControlGrab(*panel, QStringLiteral("machine_exam_weakness_word_desktop")));

    tapTab(*panel, 2);
    QPointer<WeaknessWordVideoDesktopPlayer> second = panel->player();
    EXPECT_EQ(panel->selectedIndex(), 2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->url(), serviceSettings().contentBase + "zel/voice/common/v.mp4");
    EXPECT_EQ(first, nullptr);  // the old player is gone

    tapTab(*panel, 0);
    ASSERT_NE(panel->player(), nullptr);
    EXPECT_NE(panel->player(), second.data());
    EXPECT_EQ(panel->player()->url(), serviceSettings().contentBase + "zel/voice/common/zh.mp4");

    // The selected tab again keeps the video that plays.
    QPointer<WeaknessWordVideoDesktopPlayer> third = panel->player();
    tapTab(*panel, 0);
    EXPECT_EQ(panel->player(), third.data());
}

TEST_F(WeaknessWordDesktopTest, NothingShowsBeforeTheFirstFrame) {
    auto panel = std::make_unique<MachineExamWeaknessWordDesktop>(
        testPreferences(), QStringList{"zh"}, media.environment());
    panel->resize(dialogSize());
    EXPECT_FALSE(panel->isReady());
    panel->show();
    // Showing the panel is not enough: the content appears once the event loop has run, so code
    // that asks for the player right after show() gets null.
    EXPECT_FALSE(panel->isReady());
    EXPECT_EQ(panel->player(), nullptr);
    EXPECT_TRUE(panel->tabButtons().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isReady());
    EXPECT_NE(panel->player(), nullptr);
}

TEST_F(WeaknessWordDesktopTest, APanelWithoutWidthOrHeightMakesNoPlayer) {
    for (const QSize size : {QSize(0, 558), QSize(324, 0), QSize(0, 0)}) {
        // A new setup for each size, so that the list of created engines belongs to this panel
        // alone.
        FakeMediaSetup fresh;
        auto panel = std::make_unique<MachineExamWeaknessWordDesktop>(
            testPreferences(), QStringList{"zh"}, fresh.environment());
        panel->resize(size);
        panel->show();
        QCoreApplication::processEvents();
        // Moves the fake scheduler on, so that a player merely put off until later would show up
        // in the checks below.
        fresh.scheduler.advance(1000);
        EXPECT_TRUE(panel->isReady());
        EXPECT_EQ(panel->player(), nullptr) << size.width() << "x" << size.height();
        EXPECT_TRUE(panel->tabButtons().isEmpty());
        EXPECT_TRUE(fresh.engines.created.empty());

        // The panel counts as ready even without a size, so the first usable size creates the
        // player at once, with no further pass of the event loop.
        panel->resize(dialogSize());
        EXPECT_NE(panel->player(), nullptr);
    }
}

}  // namespace
