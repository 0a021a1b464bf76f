#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"
#include "support/audio_test_fakes.h"
#include "support/installed_ui_presenter.h"
#include "support/normal_exam_services.h"
#include "support/pinned_score_train_engine.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"
#include "widget/video_player/article_video_player.h"

// A line of marks, each a character with its reading or a punctuation mark without one.
inline LineContentEntity articleVideoLine(std::vector<std::pair<const char*, const char*>> marks) {
    DyeWordPinList pins;
    for (const auto& [word, pinyin] : marks) {
        pins.push_back(std::make_shared<DyeWordPin>(
            DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QString::fromUtf8(pinyin))));
    }
    return LineContentEntity::wordPins(std::move(pins));
}

// The short article of the video: two paragraphs of two sentences, one every 2 s of an 8 s video.
inline ArticleReadingModel articleVideoState() {
    ArticleReadingModel model;
    model.textType = 2;
    model.currentStudyMode = ArticleStudyMode::videoMode;
    model.videoUrl = QStringLiteral("https://v.example/t.mp4");
    model.paragraph = std::make_shared<ArticleParagraphs>(ArticleParagraphs{
        {articleVideoLine({{"春", "chūn"}, {"天", "tiān"}, {"。", ""}}),
         articleVideoLine({{"花", "huā"}, {"开", "kāi"}, {"了", "le"}, {"。", ""}})},
        {articleVideoLine({{"小", "xiǎo"}, {"鸟", "niǎo"}, {"叫", "jiào"}, {"，", ""}}),
         articleVideoLine({{"天", "tiān"}, {"晴", "qíng"}, {"。", ""}})},
    });
    model.originalParagraphs = model.paragraph;
    using std::chrono::milliseconds;
    model.timeStamps = {milliseconds(0), milliseconds(2000), milliseconds(4000),
                        milliseconds(6000)};
    return model;
}

// The video page's reading state on that article: the teacher's video mounted on a fake engine,
// the panel registered, the scored engine pinned, and the application's delays on the same
// hand-driven clock as the video.
class ArticleVideoTest : public ::testing::Test {
protected:
    static constexpr qint64 kVideoMs = 8000;

    void SetUp() override {
        installProviderContainer();
        setupServiceLocator(getIt());
        reading().setState(articleVideoState());
        test().setEngine(engine_);
        media_.engines.script = [](FakeMediaEngine& engine) { engine.durationOnLoad = kVideoMs; };
        // The panel's own video layer holds the one player, on the fake engines.
        panel_ = std::make_unique<ArticleVideoDraggablePanelWidget>(
            testNormalExamServices().tasks, testPreferences(), nullptr, nullptr, nullptr,
            media_.environment());
        player_ = reading().videoKey();
        advanceAndSettle(media_.scheduler, 300);
        ASSERT_TRUE(player_);
        ASSERT_TRUE(reading().isPlaying());
    }
    // The page's video goes while the rest of the screen stays.
    void removePlayer() { delete player_.data(); }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    static ArticleReadingTestProvider& test() {
        return globalProvider().readNotifier(articleReadingTestProvider);
    }
    static const ArticleReadingModel& state() { return reading().state(); }
    // The first engine is the video's; the sentence card's own-recording player comes later.
    FakeMediaEngine& video() { return *media_.engines.at(0); }
    static QString toast() {
        const auto& entry = toastUtils().current();
        return entry ? entry->message : QString();
    }

    // The work registered for after the next frame runs.
    void nextFrame() { advanceAndSettle(media_.scheduler, 0); }
    void advance(qint64 ms) { advanceAndSettle(media_.scheduler, ms); }
    // The video reaches `ms` and the player's next position tick reports it.
    void tickAt(qint64 ms) {
        video().reachPosition(ms);
        advance(50);
    }
    // Changes the state without the provider's reactions.
    static void given(const ArticleReadingModelChanges& changes) {
        reading().setState(copyWith(state(), changes));
    }
    template <class T>
    static T waitFor(QCoro::Task<T> task) {
        return QCoro::waitFor(std::move(task));
    }

    FakeMediaSetup media_;
    TestAppContext context_{std::make_unique<MediaClockDelays>(media_.scheduler)};
    InstalledOverlayPresenter presenter_;
    std::shared_ptr<PinnedScoreTrainEngine> engine_ = std::make_shared<PinnedScoreTrainEngine>();
    QPointer<ArticleVideoPlayer> player_;
    std::unique_ptr<ArticleVideoDraggablePanelWidget> panel_;
};
