#include <gtest/gtest.h>

#include <memory>

#include <QDBusConnection>
#include <QFile>
#include <QTest>

#include "fake_session_bus.h"
#include "platform/desktop_touch_keyboard.h"
#include "platform/screen_saver_inhibit.h"
#include "platform/sleep_resume_watch.h"

namespace {

using host::platform::DesktopTouchKeyboard;
using host::platform::ScreenSaverInhibit;
using host::platform::SleepResumeWatch;

const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kLogin1Manager = QStringLiteral("org.freedesktop.login1.Manager");

// The lines of the host's log that hold `text`.
int hostLogLinesWith(const QString& text) {
    QFile log(QStringLiteral("app_log.txt"));
    if (!log.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return static_cast<int>(QString::fromUtf8(log.readAll()).count(text));
}

// The desktop's services on a private session bus: a fake of each, or none at all.
class DesktopDbusServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.isRunning()) {
            GTEST_SKIP() << "dbus-daemon did not start";
        }
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("client")); }

    QDBusConnection client() const { return bus.connect(QStringLiteral("client")); }

    void emitPrepareForSleep(bool start) {
        bus.emitSignal(kLogin1Path, kLogin1Manager, QStringLiteral("PrepareForSleep"), {start});
    }

    // Connected after the watch, the tally hears each of these signals after the watch did.
    bool tallySleepSignals(FakeSignalTally& tally) const {
        return client().connect(QString(), kLogin1Path, kLogin1Manager,
                                QStringLiteral("PrepareForSleep"), &tally,
                                SLOT(hear(QDBusMessage)));
    }

    // The bus goes first, its services' thread with it.
    std::unique_ptr<FakeScreenSaver> screenSaver = std::make_unique<FakeScreenSaver>();
    std::unique_ptr<FakeOnboard> onboard = std::make_unique<FakeOnboard>();
    FakeSessionBus bus;
};

TEST_F(DesktopDbusServicesTest, TheScreenStaysOnWhileHeldAndIsReleasedAfter) {
    ASSERT_TRUE(bus.offer(QStringLiteral("org.freedesktop.ScreenSaver"),
                          QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaver.get()));
    {
        ScreenSaverInhibit inhibit(client());
        inhibit.hold();
        inhibit.hold();
        ASSERT_TRUE(QTest::qWaitFor([&] { return inhibit.isHeld(); }, 5000));
        EXPECT_EQ(screenSaver->inhibits, 1);
        inhibit.release();
        EXPECT_FALSE(inhibit.isHeld());
        ASSERT_TRUE(QTest::qWaitFor([&] { return screenSaver->releases == 1; }, 5000));
        EXPECT_EQ(screenSaver->lastReleased, 41u);

        // Held again, it is released when it goes.
        inhibit.hold();
        ASSERT_TRUE(QTest::qWaitFor([&] { return inhibit.isHeld(); }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenSaver->releases == 2; }, 5000));
    EXPECT_EQ(screenSaver->lastReleased, 42u);

    // Released before the service answered: the hold it gets is given back at once.
    ScreenSaverInhibit early(client());
    early.hold();
    early.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenSaver->releases == 3; }, 5000));
    EXPECT_FALSE(early.isHeld());
}

TEST_F(DesktopDbusServicesTest, AWakeFromSleepIsToldOnceAndGoingToSleepIsNot) {
    ASSERT_TRUE(bus.own(QStringLiteral("org.freedesktop.login1")));
    int resumes = 0;
    SleepResumeWatch watch(client(), [&resumes] { ++resumes; });
    FakeSignalTally tally;
    ASSERT_TRUE(tallySleepSignals(tally));
    emitPrepareForSleep(true);
    emitPrepareForSleep(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tally.heard == 2; }, 10000));
    EXPECT_EQ(resumes, 1);
}

TEST_F(DesktopDbusServicesTest, OnboardIsShownAndHiddenOverItsInterface) {
    ASSERT_TRUE(bus.offer(QStringLiteral("org.onboard.Onboard"),
                          QStringLiteral("/org/onboard/Onboard/Keyboard"), onboard.get()));
    DesktopTouchKeyboard keyboard([this] { return client(); });
    EXPECT_TRUE(keyboard.showKeyboard());
    keyboard.minimiseKeyboard();
    keyboard.closeKeyboard();
    EXPECT_EQ(onboard->shown, 1);
    EXPECT_EQ(onboard->hidden, 2);
}

// With none of the services on the bus, nothing is held, told or shown, and each missing
// service is logged once however often it is asked for.
TEST_F(DesktopDbusServicesTest, AbsentServicesChangeNothingAndAreLoggedOnce) {
    const int screenSaverLines = hostLogLinesWith("org.freedesktop.ScreenSaver unavailable");
    const int onboardLines = hostLogLinesWith("org.onboard.Onboard unavailable");
    const int logindLines = hostLogLinesWith("org.freedesktop.login1 unavailable");

    ScreenSaverInhibit inhibit(client());
    inhibit.hold();
    inhibit.hold();
    int resumes = 0;
    SleepResumeWatch watch(client(), [&resumes] { ++resumes; });
    FakeSignalTally tally;
    ASSERT_TRUE(tallySleepSignals(tally));
    emitPrepareForSleep(false);
    DesktopTouchKeyboard keyboard([this] { return client(); });
    EXPECT_FALSE(keyboard.showKeyboard());
    EXPECT_FALSE(keyboard.showKeyboard());
    keyboard.closeKeyboard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tally.heard == 1; }, 10000));

    EXPECT_FALSE(inhibit.isHeld());
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(hostLogLinesWith("org.freedesktop.ScreenSaver unavailable"), screenSaverLines + 1);
    EXPECT_EQ(hostLogLinesWith("org.onboard.Onboard unavailable"), onboardLines + 1);
    EXPECT_EQ(hostLogLinesWith("org.freedesktop.login1 unavailable"), logindLines + 1);
}

}  // namespace
