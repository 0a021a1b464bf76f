/*
 * Runs a GlobalAudioDesktopManager against fake engines and a scheduler whose clock moves when a
 * test advances it, so timeouts are checked to the millisecond without waiting. The fixture's
 * listener turns what the manager announces into a list of records, which the tests compare with
 * the expected order. Plays that finish at once go through the fixture's helper; those held by a
 * load or a timer keep their result in the test itself. Scripts set an engine's behaviour ahead of
 * its creation, while an engine that exists is changed directly.
 */
#include <gtest/gtest.h>

#include "base/global_audio_desktop_manager.h"
#include "support/audio_test_fakes.h"

namespace {

struct Notification {
    QString url;  // empty: no request
    bool isPlaying;
    friend bool operator==(const Notification&, const Notification&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Notification; a failed comparison then prints readable pairs instead of raw bytes.
void PrintTo(const Notification& n, std::ostream* os) {
    *os << "(" << (n.url.isEmpty() ? "none" : n.url.toStdString()) << ", " << n.isPlaying << ")";
}

// Wraps safeSeek in a task with a value, so that storeTaskResult can show whether it has finished.
// The manager is held by reference and must outlive the coroutine.
QCoro::Task<bool> seekDone(GlobalAudioDesktopManager& manager, qint64 target) {
    co_await manager.safeSeek(target);
    co_return true;
}

class DesktopManagerTest : public ::testing::Test {
protected:
    DesktopManagerTest() : manager(setup.engines.factory(), setup.scheduler) {
        // Copies the url, so a record stays valid whatever later happens to the request. A null
        // request is stored as an empty url.
        manager.addListener([this](const AudioDesktopPlayRequest* request, bool playing) {
            notifications.push_back({request ? request->url : QString(), playing});
        });
    }

    static GlobalAudioDesktopManager::Request request(const QString& url) {
        auto made = std::make_shared<AudioDesktopPlayRequest>();
        made->url = url;
        made->sourceType = AudioSourceType::correct;
        return made;
    }

    // For plays that finish without the clock moving: the result is read as soon as the task is
    // started, and nullopt means it is still pending. Tests with a pending play store the result
    // in a variable of their own that lives long enough.
    std::optional<bool> play(GlobalAudioDesktopManager::Request r) {
        std::optional<bool> result;
        storeTaskResult(manager.play(std::move(r)), &result);
        return result;
    }

    // The first engine created, so a play or init() has to come before the call.
    FakeMediaEngine& engine() { return *setup.engines.at(0); }

    // Must be declared before manager, which is constructed from its factory and scheduler and has
    // to be destroyed before them.
    FakeMediaSetup setup;
    GlobalAudioDesktopManager manager;
    std::vector<Notification> notifications;
};

TEST_F(DesktopManagerTest, ReplacingARequestTellsTheNewOneStoppedThenPlaying) {
    ASSERT_EQ(play(request("https://a.example/a.mp3")), true);
    notifications.clear();

    ASSERT_EQ(play(request("https://a.example/b.mp3")), true);

    const QString b = "https://a.example/b.mp3";
    // All three records name b, so the request is swapped before the first of them goes out. A
    // listener can't take the first true as the start of b, because a stop still follows.
    EXPECT_EQ(notifications, (std::vector<Notification>{{b, true}, {b, false}, {b, true}}));
    EXPECT_EQ(manager.currentRequest()->url, b);
    // The request was made without a length; the manager writes the engine's 10000 ms into it.
    EXPECT_EQ(manager.currentRequest()->totalDuration, 10000);
}

TEST_F(DesktopManagerTest, EmptyClipIsRefusedWithoutTouchingAnything) {
    ASSERT_EQ(play(request("https://a.example/a.mp3")), true);
    notifications.clear();
    auto clip = request("https://a.example/clip.mp3");
    clip->start = 2000;
    // Start equals end, so the clip is 2000 - 2000 = 0 ms long.
    clip->end = 2000;

    EXPECT_EQ(play(clip), false);
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(manager.currentRequest()->url, "https://a.example/a.mp3");
}

TEST_F(DesktopManagerTest, PlayWhileLoadingIsRefusedAndTheFirstGoesOn) {
    // Has to be set before play(), as the load begins inside that call. With hold, the load stays
    // open until finishLoad().
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::hold; };
    std::optional<bool> first;
    storeTaskResult(manager.play(request("https://a.example/a.mp3")), &first);
    EXPECT_FALSE(first.has_value());

    EXPECT_EQ(play(request("https://a.example/b.mp3")), false);
    engine().finishLoad();

    EXPECT_EQ(first, true);
    EXPECT_EQ(manager.currentRequest()->url, "https://a.example/a.mp3");
    EXPECT_TRUE(engine().isPlaying());
}

TEST_F(DesktopManagerTest, FailedLoadAnswersFalseAndLaterRequestsPlay) {
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::fail; };
    EXPECT_EQ(play(request("https://a.example/broken.mp3")), false);
    EXPECT_FALSE(manager.isLoading());
    // A request whose load failed stays the current one.
    EXPECT_EQ(manager.currentRequest()->url, "https://a.example/broken.mp3");

    engine().loadMode = FakeMediaEngine::LoadMode::succeed;
    EXPECT_EQ(play(request("https://a.example/a.mp3")), true);
}

TEST_F(DesktopManagerTest, StopTellsEveryListenerNothingPlays) {
    int otherCalls = 0;
    manager.addListener([&](const AudioDesktopPlayRequest* r, bool playing) {
        EXPECT_EQ(r, nullptr);
        EXPECT_FALSE(playing);
        ++otherCalls;
    });
    manager.init();
    manager.stop();
    // A single call across init() and stop() shows that init() by itself announces nothing.
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(notifications.back(), (Notification{QString(), false}));
}

TEST_F(DesktopManagerTest, CompletionIsHandledOncePerRunAndResumePlaysAgain) {
    auto r = request("https://a.example/a.mp3");
    int completions = 0;
    r->onComplete = [&] { ++completions; };
    ASSERT_EQ(play(r), true);

    engine().complete();
    // The position equals the full length again, which must not count as a second end of the same
    // run.
    engine().reachPosition(10000);  // a later poll at the end
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(notifications.back(), (Notification{r->url, false}));
    // The finished request stays current, which lets resume() start it again without a new play().
    EXPECT_EQ(manager.currentRequest(), r);

    manager.resume();
    EXPECT_TRUE(engine().isPlaying());
    engine().complete();
    EXPECT_EQ(completions, 2);
}

TEST_F(DesktopManagerTest, ClipEndPausesAndRewindsWithoutCompletion) {
    auto clip = request("https://a.example/a.mp3");
    clip->end = 3000;
    int completions = 0;
    clip->onComplete = [&] { ++completions; };
    ASSERT_EQ(play(clip), true);

    engine().reachPosition(2900);
    EXPECT_TRUE(engine().isPlaying());
    // The end is inclusive: 2900 plays on, while exactly 3000 stops. The rewind goes to 0 because
    // this clip has no start.
    engine().reachPosition(3000);
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_EQ(engine().seeks.back(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(manager.isPlaying());
}

TEST_F(DesktopManagerTest, ClipStartSeeksAfterTenMilliseconds) {
    auto clip = request("https://a.example/a.mp3");
    clip->start = 3000;
    std::optional<bool> result;
    storeTaskResult(manager.play(clip), &result);
    EXPECT_TRUE(engine().seeks.empty());

    setup.scheduler.advance(10);
    EXPECT_EQ(engine().seeks, std::vector<qint64>{3000});
    EXPECT_EQ(result, true);  // the seek's own position event arrived
}

TEST_F(DesktopManagerTest, SafeSeekGivesUpAfterHalfASecond) {
    manager.init();
    // Without a position report after the seek, only the timeout can end the wait. It ends
    // normally, at 499 + 1 = 500 ms, and not with an error.
    engine().reportSeek = false;
    std::optional<bool> done;
    storeTaskResult(seekDone(manager, 5000), &done);
    setup.scheduler.advance(499);
    EXPECT_FALSE(done.has_value());
    setup.scheduler.advance(1);
    EXPECT_EQ(done, true);
}

TEST_F(DesktopManagerTest, DurationProbeIsCachedAndFailuresAreNot) {
    // The outer optional tells whether the task has finished, the inner one whether a length was
    // found.
    auto first = std::optional<std::optional<qint64>>();
    storeTaskResult(manager.getAudioDuration("https://a.example/a.mp3"), &first);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, 10000);
    const size_t engines = setup.engines.created.size();

    auto again = std::optional<std::optional<qint64>>();
    storeTaskResult(manager.getAudioDuration("https://a.example/a.mp3"), &again);
    EXPECT_EQ(*again, 10000);
    // No further engine was created, so the second answer came from the cache.
    EXPECT_EQ(setup.engines.created.size(), engines);
    EXPECT_EQ(manager.getCachedDuration("https://a.example/a.mp3"), 10000);
}

TEST_F(DesktopManagerTest, DurationThatNeverComesIsNoneAfterThreeSeconds) {
    manager.init();
    // A marker value that shows what the probe does to the manager's total: a timeout clears it,
    // whereas a failed load leaves it at 42.
    manager.setTotalDuration(42);
    setup.engines.script = [](FakeMediaEngine& e) { e.reportDurationOnLoad = false; };
    auto result = std::optional<std::optional<qint64>>();
    storeTaskResult(manager.getAudioDuration("https://a.example/silent.mp3"), &result);
    setup.scheduler.advance(2999);
    EXPECT_FALSE(result.has_value());
    setup.scheduler.advance(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_EQ(manager.totalDuration(), std::nullopt);
    EXPECT_EQ(manager.getCachedDuration("https://a.example/silent.mp3"), std::nullopt);
}

TEST_F(DesktopManagerTest, DurationOfABrokenSourceIsNoneAndKeepsTheTotal) {
    manager.init();
    manager.setTotalDuration(42);
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::fail; };
    auto result = std::optional<std::optional<qint64>>();
    storeTaskResult(manager.getAudioDuration("https://a.example/broken.mp3"), &result);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_EQ(manager.totalDuration(), 42);
}

struct SourceCase {
    QString url;
    bool isFromAssets;
    bool isFromDevice;
    MediaSource expected;
};

class DesktopManagerSourceTest : public DesktopManagerTest,
                                 public ::testing::WithParamInterface<SourceCase> {};

TEST_P(DesktopManagerSourceTest, ClassifiesBySchemeOrAssetFlag) {
    auto r = request(GetParam().url);
    r->isFromAssets = GetParam().isFromAssets;
    r->isFromDevice = GetParam().isFromDevice;
    ASSERT_EQ(play(r), true);
    ASSERT_EQ(engine().loads.size(), 1u);
    EXPECT_EQ(engine().loads[0], GetParam().expected);
}

// The upper-case HTTP case shows that the scheme is matched without regard to case, and
// records/http_a.mp3 that "http" inside a name does not make a url. Each location reaches the
// engine unchanged.
INSTANTIATE_TEST_SUITE_P(
    Sources, DesktopManagerSourceTest,
    ::testing::Values(
        SourceCase{"https://a.example/a.mp3",
                   false,
                   false,
                   {MediaSource::Kind::url, "https://a.example/a.mp3"}},
        SourceCase{"HTTP://a.example/a.mp3",
                   false,
                   false,
                   {MediaSource::Kind::url, "HTTP://a.example/a.mp3"}},
        SourceCase{"/tmp/rec/a.mp3", false, false, {MediaSource::Kind::file, "/tmp/rec/a.mp3"}},
        SourceCase{
            "records/http_a.mp3", false, true, {MediaSource::Kind::file, "records/http_a.mp3"}},
        SourceCase{
            "assets/audio/a.mp3", true, false, {MediaSource::Kind::asset, "assets/audio/a.mp3"}},
        // An address with ":/" inside but no known scheme is not a local path.
        SourceCase{"ftp://a.example/a.mp3",
                   false,
                   false,
                   {MediaSource::Kind::url, "ftp://a.example/a.mp3"}}));

TEST_F(DesktopManagerTest, EmptyUrlFailsThePlay) {
    EXPECT_EQ(play(request(QString())), false);
}

TEST(AudioSourceTypeTest, PrintsTypeAndValueName) {
    EXPECT_EQ(audioSourceTypeName(AudioSourceType::mineAll), "AudioSourceType.mineAll");
    EXPECT_EQ(audioSourceTypeName(AudioSourceType::message), "AudioSourceType.message");
}

}  // namespace
