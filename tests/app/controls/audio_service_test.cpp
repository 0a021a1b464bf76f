/*
 * Tests audio playback and the microphone level meter without sound hardware or real time.
 * AudioService gets its players from FakeMediaEngines, which keeps what it created, so a test can
 * read back the loads and calls that reached an engine. BaseMicroMeter runs on a fake scheduler
 * and a scripted list of volumes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/base_audio_service.h"
#include "base/base_micro_meter.h"
#include "lib_audio_record/audio_player_controller.h"
#include "support/audio_test_fakes.h"

namespace {

// Turns an exception from the task into text; failure stays empty if the task succeeds. A QCoro
// coroutine starts running when called, so callers can check the text straight away as long as the
// task does not suspend. The pointed-to optional must outlive the task.
QCoro::Task<> captureFailure(QCoro::Task<> task, std::optional<QString>* failure) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        *failure = QString::fromUtf8(error.what());
    }
}

class AudioServiceTest : public ::testing::Test {
protected:
    AudioServiceTest() : service(engines.factory()) {}

    // Must stay above service, since members are built in this order and service takes its factory
    // from engines.
    FakeMediaEngines engines;
    AudioService service;
};

TEST_F(AudioServiceTest, PlayOutsideItsLifetimeFails) {
    std::optional<QString> failure;
    captureFailure(service.play(), &failure);
    EXPECT_EQ(failure, "AudioService not initialized or disposed");

    service.initialize();
    service.dispose();
    // Clearing the first message keeps it from satisfying the second check.
    failure.reset();
    captureFailure(service.play(), &failure);
    EXPECT_EQ(failure, "AudioService not initialized or disposed");
}

TEST_F(AudioServiceTest, LoadPlaysAtOnceAndStopsThePreviousSound) {
    // No initialize() comes first: load creates the engine itself. The true marks an asset, whose
    // path gains the assets/ prefix.
    service.load(QStringLiteral("audio/ding.mp3"), true);
    FakeMediaEngine& engine = *engines.last();
    EXPECT_EQ(engine.loads.back(),
              (MediaSource{MediaSource::Kind::asset, QStringLiteral("assets/audio/ding.mp3")}));
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(service.duration(), 10000);

    service.load(QStringLiteral("https://a.example/word.mp3"));
    // The second load clears and reuses the same engine, which also keeps the reference above
    // valid.
    EXPECT_EQ(engines.created.size(), 1u);
    EXPECT_TRUE(engine.calls.contains("clear"));
    EXPECT_EQ(engine.loads.back().kind, MediaSource::Kind::url);
    EXPECT_TRUE(engine.isPlaying());
}

TEST_F(AudioServiceTest, FailedLoadReachesOnErrorAndTheCaller) {
    // Initializing first creates the engine, so that it can be told to fail before the load
    // reaches it.
    service.initialize();
    engines.last()->loadMode = FakeMediaEngine::LoadMode::fail;
    QStringList reported;
    service.onError = [&](const QString& error) { reported << error; };
    std::optional<QString> failure;
    captureFailure(service.load(QStringLiteral("https://a.example/x.mp3")), &failure);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(reported, QStringList{*failure});
    EXPECT_FALSE(engines.last()->isPlaying());
}

TEST_F(AudioServiceTest, LoadAfterDisposeStartsANewPlayer) {
    service.initialize();
    service.dispose();
    service.load(QStringLiteral("https://a.example/x.mp3"));
    EXPECT_EQ(engines.created.size(), 2u);
    EXPECT_TRUE(service.isInitialized());
    EXPECT_TRUE(engines.last()->isPlaying());
}

TEST(AudioPlayerControllerSource, KindComesFromSchemeOrAssetRoot) {
    struct Case {
        QString path;
        MediaSource::Kind kind;
    };
    // The last three show that the start of the path decides: assets/ or http further in does not
    // count, nor does a drive letter's colon make a scheme.
    for (const Case& c : {Case{"assets/audio/a.mp3", MediaSource::Kind::asset},
                          Case{"https://a.example/a.mp3", MediaSource::Kind::url},
                          Case{"https://a.example/assets/a.mp3", MediaSource::Kind::url},
                          Case{"/data/http_cache/a.mp3", MediaSource::Kind::file},
                          Case{"C:\\records\\a.wav", MediaSource::Kind::file}}) {
        EXPECT_EQ(AudioPlayerController::classify(c.path).kind, c.kind) << c.path.toStdString();
    }
}

TEST(MicroMeterLevel, ScalesTheVolumeBetweenAFloorAndACeiling) {
    struct Case {
        double volume;
        double level;
    };
    // The level is volume / 100 * 1.1, held between 0.055 and 0.98. Volume 89 gives 0.979, while
    // 90 would give 0.99 and is cut to 0.98.
    for (const Case& c : {Case{0, 0.055}, Case{-3, 0.055}, Case{5, 0.055}, Case{50, 0.55},
                          Case{89, 0.979}, Case{90, 0.98}, Case{100, 0.98}}) {
        EXPECT_NEAR(BaseMicroMeter::levelOf(c.volume), c.level, 1e-9) << c.volume;
    }
}

// Each call uses up one entry, so the list must not be empty when the meter asks.
QCoro::Task<double> scriptedVolume(std::vector<double>* volumes) {
    const double next = volumes->front();
    volumes->erase(volumes->begin());
    co_return next;
}

TEST(MicroMeterPolling, AsksEveryFiftyMsAndStopsWhenGone) {
    FakeMediaScheduler scheduler;
    std::vector<double> volumes{0, 40, 80, 100};
    std::vector<double> levels;
    auto meter = std::make_unique<BaseMicroMeter>([&] { return scriptedVolume(&volumes); },
                                                  [&](double level) { levels.push_back(level); },
                                                  nullptr, scheduler);
    scheduler.advance(49);
    EXPECT_TRUE(levels.empty());
    // The clock now stands at 150 ms, so polls at 50, 100 and 150 have read 0, 40 and 80, giving
    // levels 0.055, 0.44 and 0.88.
    scheduler.advance(101);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_NEAR(levels[1], 0.44, 1e-9);
    EXPECT_NEAR(meter->level(), 0.88, 1e-9);

    meter.reset();
    scheduler.advance(500);
    // The unread 100 proves that no poll ran after the meter was destroyed.
    EXPECT_EQ(volumes.size(), 1u);
}

}  // namespace
