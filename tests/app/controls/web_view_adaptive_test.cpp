/*
 * Checks how the adaptive web view picks its height, first as a plain function and then through
 * the whole widget. The function takes the current height, whether a report was taken before and
 * the new report, and returns a height only when the view should change. The widget tests replace
 * the engine, the delays and the poll timer with fakes, so page events are emitted by hand and
 * time moves only when a test says so. In those tests a page address has to arrive before height
 * or image messages have any effect.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <optional>

#include "lib_webview/adaptive_webview_win.h"
#include "support/manual_delay_scheduler.h"
#include "support/user_session_fakes.h"
#include "support/web_view_fake_engine.h"

using namespace std::chrono_literals;

namespace {

// Builds the JSON text a page posts to report its height: an object with the channel name and a
// one-element data array. The value may be a text or a number, because the view accepts both.
QString heightMessage(const QJsonValue& first) {
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"channel", "HEIGHT_CHANNEL"}, {"data", QJsonArray{first}}})
            .toJson(QJsonDocument::Compact));
}

}  // namespace

TEST(AdaptiveWebviewHeight, FollowsReportsWithAFloorOf500AndIgnoresSmallChanges) {
    struct Step {
        const char* what;
        std::optional<qreal> reported;  // none: not a number
        qreal heightAfter;
    };
    // The steps build on each other, so their order matters. 803 differs from 800 by 3 and is
    // dropped, which leaves 800 as the height to compare with; 806 then differs by 6 and is taken.
    // Had 803 been stored, 806 would be only 3 away and would be dropped too.
    const Step steps[] = {
        {"300 is raised to the floor", 300, 500},
        {"800 is taken", 800, 800},
        {"803 is within 5 of 800", 803, 800},
        {"806 is taken", 806, 806},
        {"0 changes nothing", 0, 806},
        {"a negative report changes nothing", -20, 806},
        {"not a number goes back to 500", std::nullopt, 500},
        {"not a number again is within 5 of 500", std::nullopt, 500},
    };
    qreal height = 500;
    bool received = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // An empty result means "keep the height", so both the height and the received flag change
        // only when a value comes back.
        if (const std::optional<qreal> next =
                adaptiveWebviewHeight(height, received, step.reported)) {
            height = *next;
            received = true;
        }
        EXPECT_EQ(height, step.heightAfter);
    }
}

// The tolerance of 5 starts with the second report. With nothing received yet, 502 replaces 500
// although it is 2 away; once a report was taken, the same 502 is ignored. In the last call the
// missing number stands for 500, again only 2 away from 502.
TEST(AdaptiveWebviewHeight, TheFirstReportIsAppliedEvenCloseTo500) {
    EXPECT_EQ(adaptiveWebviewHeight(500, false, 502), std::optional<qreal>(502));
    EXPECT_EQ(adaptiveWebviewHeight(500, false, 300), std::optional<qreal>(500));
    EXPECT_EQ(adaptiveWebviewHeight(500, true, 502), std::nullopt);
    EXPECT_EQ(adaptiveWebviewHeight(502, true, std::nullopt), std::nullopt);
}

class AdaptiveWebviewFakeEngineTest : public ::testing::Test {
protected:
    // Has to run before engine() or post() is used, since building the view is what makes the
    // engine they reach for. Emplacing again would destroy the former view first.
    AdaptiveWebviewWin& makeView() {
        view_.emplace(QStringLiteral("https://pages.example/course.html"),
                      AdaptiveWebviewWin::Timers{&delays_, ManualTimer::factory(&poll_)});
        return *view_;
    }
    FakeWebEngine& engine() { return engines_.last(); }
    void post(const QString& message) { emit engine().webMessage(message); }

    // Members are destroyed in reverse order, so the view goes first, while the engines, the delay
    // scheduler and the poll pointer handed to it still exist. Keep view_ last.
    FakeWebEngines engines_;
    ManualDelayScheduler delays_;
    // Filled in by the timer factory when the view asks for its poll timer; null until then.
    ManualTimer* poll_ = nullptr;
    std::optional<AdaptiveWebviewWin> view_;
};

TEST_F(AdaptiveWebviewFakeEngineTest, TheFirstAddressInjectsTheScriptOnceAndStartsThePoll) {
    AdaptiveWebviewWin& view = makeView();
    EXPECT_EQ(engine().loadedUrls, QStringList{"https://pages.example/course.html"});
    EXPECT_EQ(view.height(), 500);
    EXPECT_FALSE(view.isPageLoaded());

    emit engine().urlChanged(QString());  // an empty address is not a page yet
    EXPECT_FALSE(view.isPageLoaded());
    emit engine().urlChanged(QStringLiteral("https://pages.example/course.html"));
    ASSERT_TRUE(view.isPageLoaded());
    ASSERT_EQ(engine().scripts.size(), 1);
    EXPECT_TRUE(engine().scripts[0].contains("window.fixedHeight"));
    ASSERT_NE(poll_, nullptr);
    EXPECT_EQ(poll_->interval(), 1s);

    emit engine().urlChanged(QStringLiteral("https://pages.example/next.html"));
    EXPECT_EQ(engine().scripts.size(), 1);  // no second injection

    // One injected script plus two polls makes three, so index 2 below is the script of the second
    // poll.
    poll_->fire();
    poll_->fire();
    ASSERT_EQ(engine().scripts.size(), 3);
    EXPECT_TRUE(engine().scripts[2].contains("HEIGHT_CHANNEL"));
    EXPECT_FALSE(engine().scripts[2].contains("fixedHeight"));  // the poll measures regardless
}

TEST_F(AdaptiveWebviewFakeEngineTest, HeightMessagesResizeTheViewAndMalformedOnesAreDropped) {
    AdaptiveWebviewWin& view = makeView();
    post(heightMessage("1200"));  // before the page is seen nobody listens
    EXPECT_EQ(view.height(), 500);
    emit engine().urlChanged(QStringLiteral("https://pages.example/course.html"));

    post(heightMessage("1200"));
    EXPECT_EQ(view.height(), 1200);
    for (const QString& malformed : {QStringLiteral("not json"), QStringLiteral("[1, 2]"),
                                     QStringLiteral(R"({"channel":"HEIGHT_CHANNEL","data":[]})"),
                                     QStringLiteral(R"({"channel":"HEIGHT_CHANNEL","data":"700"})"),
                                     QStringLiteral(R"({"channel":"OTHER","data":["700"]})")}) {
        post(malformed);
        EXPECT_EQ(view.height(), 1200) << malformed.toStdString();
    }
    post(heightMessage(900));  // a number works as well as its text
    EXPECT_EQ(view.height(), 900);
    // The text parses to no usable height, so it acts like "not a number" and brings the view from
    // 900 back to 500, whereas the malformed messages above left the height alone.
    post(heightMessage("inf"));
    EXPECT_EQ(view.height(), 500);
}

TEST_F(AdaptiveWebviewFakeEngineTest, AnImageMessageMeasuresOnce100MsLater) {
    makeView();
    emit engine().urlChanged(QStringLiteral("https://pages.example/course.html"));
    // Counted after the address arrived, so the script injected for the page is not mistaken for
    // the measurement.
    const qsizetype before = engine().scripts.size();
    post(QStringLiteral(R"({"channel":"IMAGE_LOAD_CHANNEL","data":["image_loaded"]})"));
    delays_.advance(99ms);
    EXPECT_EQ(engine().scripts.size(), before);
    delays_.advance(1ms);
    ASSERT_EQ(engine().scripts.size(), before + 1);
    EXPECT_TRUE(engine().scripts.last().contains("HEIGHT_CHANNEL"));
    // Another second shows that the delay runs once and does not repeat. The poll is a separate
    // manual timer, so advancing the delays does not fire it.
    delays_.advance(1s);
    EXPECT_EQ(engine().scripts.size(), before + 1);
}

TEST_F(AdaptiveWebviewFakeEngineTest, AnEngineThatFailsLeavesTheViewAt500AndDisposalFreesIt) {
    // Set before the view is built, because the view makes its engine while it is being
    // constructed.
    engines_.failNext = true;
    AdaptiveWebviewWin& view = makeView();
    EXPECT_EQ(view.height(), 500);
    EXPECT_TRUE(engine().loadedUrls.isEmpty());
    // A QPointer turns null when its object is destroyed, so it can be tested after the view is
    // gone, where a plain pointer would dangle.
    QPointer<FakeWebEngine> engine = engines_.made.back();
    view_.reset();
    EXPECT_TRUE(engine.isNull());  // the view owned it and disposed it on the way
}
