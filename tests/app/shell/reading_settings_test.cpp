/*
 * Checks the reading settings from the speed helpers up to the sheets that hold the panels. A
 * speed chosen in ArticleReadingSetting or ERSetting goes into the ArticleReadingModel, into the
 * preference store and on to a player's engine, so the tests look in these places after a tap or
 * typed text. ArticleReadingSetting works on the passage speed and loop, ERSetting on those of the
 * words, under separate keys. Engines and schedulers are fakes whose time a test moves by hand.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "common/provider/word_follow_provider.h"
#include "framework/app_context.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/article_audio_key.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/article_audio_player.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/bottom_sheet/top_word_follow_sheet.h"
#include "widget/video_player/article_video_player.h"

namespace {

TEST(ReadingSpeedTextTest, FormatterWritesAtMostTwoDecimalsWithoutTrailingZeros) {
    // 1.005 has no exact double and lies just below, so two decimals give 1.00, and trimming
    // leaves 1. Zeros go only after the decimal point, which is why 10 stays 10.
    const struct {
        double speed;
        const char* text;
    } cases[] = {{1.0, "1"},   {1.5, "1.5"}, {0.75, "0.75"}, {2.0, "2"}, {1.2, "1.2"},
                 {0.4, "0.4"}, {2.5, "2.5"}, {1.005, "1"},   {10, "10"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatArticleReadingSpeed(c.speed), QString::fromLatin1(c.text)) << c.speed;
    }
}

// Two rules apply in turn. The filter decides by form what the field may hold: digits, one point
// and at most two decimals, so 1.234 is refused. The range then decides what takes effect, 0.4 to
// 2.5 with both ends included, so 2.51 may be typed but yields nothing. An empty text and a lone
// point must be let through, as a number being typed or deleted can pass through them.
TEST(ReadingSpeedTextTest, FilterAndRangeDecideWhatATypedSpeedDoes) {
    const struct {
        const char* text;
        bool typeable;
        std::optional<double> applied;
    } cases[] = {
        {"2.5", true, 2.5}, {"2.51", true, {}},   {"3", true, {}},       {"0.4", true, 0.4},
        {"0.39", true, {}}, {"1.234", false, {}}, {"", true, {}},        {".", true, {}},
        {"1.", true, 1.0},  {".5", true, 0.5},    {"1..2", false, {}},   {"1,5", false, {}},
        {"-1", false, {}},  {"1e0", false, {}},   {"01.25", true, 1.25}, {"0", true, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(acceptsArticleReadingSpeedText(text), c.typeable) << c.text;
        if (c.typeable) {
            EXPECT_EQ(customArticleReadingSpeed(text), c.applied) << c.text;
        }
    }
}

// The steps run 1, 1.5, 2, 0.75 and back to 1, with indexes 0 to 3. A speed that is no step, such
// as 1.2, has index -1 and goes on to 1, while its band still follows from its size: 1.99 shares
// the band of 1.5, and 2 is already in the next.
TEST(ReadingSpeedTextTest, BandsAndStepsFollowTheSpeed) {
    const struct {
        double speed;
        const char* band;
        double next;
        int index;
    } cases[] = {{0.75, "偏慢", 1.0, 3}, {0.4, "偏慢", 1.0, -1}, {1.0, "正常", 1.5, 0},
                 {1.2, "正常", 1.0, -1}, {1.5, "偏快", 2.0, 1},  {1.99, "偏快", 1.0, -1},
                 {2.0, "特快", 0.75, 2}, {2.5, "特快", 1.0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(articleReadingSpeedBand(c.speed), QString::fromUtf8(c.band)) << c.speed;
        // Comparing doubles exactly works here because 0.75, 1, 1.5 and 2 have exact binary forms.
        EXPECT_EQ(nextArticleReadingSpeed(c.speed), c.next) << c.speed;
        EXPECT_EQ(articleReadingSpeedIndex(c.speed), c.index) << c.speed;
    }
}

// A fresh reading state and preference store, an article player under the article audio key
// whose speed starts at an odd value, and the speeds that reach the video noted.
class ReadingSettingsTest : public ::testing::Test {
protected:
    // The container must be in place before provider() is used, and the player must exist before
    // engine() can take the last engine made. The odd rate is set last, after the player's start,
    // so that the start cannot overwrite it.
    ReadingSettingsTest() {
        installProviderContainer();
        provider().setState({});
        player_ = std::make_unique<ArticleAudioPlayer>(
            QStringLiteral("c1"), QStringLiteral("https://content.example/c1.mp3"),
            ArticleAudioPlayer::shortArticle, std::function<void()>{}, nullptr,
            media_.environment());
        media_.scheduler.advance(2500);
        articleAudioKey().hold(player_.get());
        engine().setRate(kUntouchedRate);
    }

    // This lies below the smallest accepted speed of 0.4, so a panel has no way to set it, and
    // finding it later shows that no speed reached this engine.
    static constexpr double kUntouchedRate = 0.3;

    static ArticleReadingProvider& provider() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    static SpUtil& preferences() { return testPreferences(); }
    FakeMediaEngine& engine() { return *media_.engines.last(); }
    static QString toast() {
        const auto& entry = toastUtils().current();
        return entry ? entry->message : QString();
    }
    // The keys arrive one at a time, and the panel reacts to each text on the way: 2.5 is first 2,
    // then 2 with a point. What a test finds stored at the end is the last text that was in range.
    static void type(QLineEdit* field, const QString& text) {
        field->clear();
        QTest::keyClicks(field, text);
    }

    TestAppContext context_;
    ControlsTapper tapper_;
    FakeMediaSetup media_;
    // Declared after media_ and so destroyed before it, since the player is built on that
    // environment.
    std::unique_ptr<ArticleAudioPlayer> player_;
};

TEST_F(ReadingSettingsTest, WithNothingStoredThePassageShowsNormalSpeedAndATapStepsToOneAndAHalf) {
    // The third argument tells whether the panel serves the video page; the last is run by the
    // confirm button.
    ArticleReadingSetting panel(appContext().tasks(), testPreferences(), false, {});
    EXPECT_EQ(panel.speedControl()->headline(), "1x");
    EXPECT_EQ(panel.speedControl()->title(), "语速：正常");
    EXPECT_EQ(panel.getSpeedIndex(), 0);

    tapper_.tap(panel.speedControl());
    EXPECT_EQ(preferences().getDouble("speedValue2"), 1.5);
    EXPECT_EQ(engine().rate(), 1.5);
    EXPECT_EQ(panel.speedControl()->headline(), "1.5x");
    EXPECT_EQ(panel.speedControl()->title(), "语速：偏快");
    // The custom field keeps the text it opened with.
    EXPECT_EQ(panel.customSpeedRow()->field()->text(), "1");
}

TEST_F(ReadingSettingsTest, AStoredCustomSpeedShowsAndTheNextTapGoesBackToTheFirstStep) {
    // The speed is stored before the panel is made, because the panel takes its headline and field
    // text from the store as it opens.
    preferences().putDouble("speedValue2", 1.2);
    ArticleReadingSetting panel(appContext().tasks(), testPreferences(), false, {});
    EXPECT_EQ(panel.speedControl()->headline(), "1.2x");
    EXPECT_EQ(panel.speedControl()->title(), "语速：正常");
    EXPECT_EQ(panel.getSpeedIndex(), -1);
    EXPECT_EQ(panel.customSpeedRow()->field()->text(), "1.2");

    tapper_.tap(panel.speedControl());
    EXPECT_EQ(preferences().getDouble("speedValue2"), 1.0);
    EXPECT_EQ(engine().rate(), 1.0);
}

TEST_F(ReadingSettingsTest, TypedSpeedsInRangeAreStoredAndAppliedAndOthersChangeNothing) {
    ArticleReadingSetting panel(appContext().tasks(), testPreferences(), false, {});
    QLineEdit* field = panel.customSpeedRow()->field();
    type(field, "2.5");
    EXPECT_EQ(preferences().getDouble("speedValue2"), 2.5);
    EXPECT_EQ(engine().rate(), 2.5);

    // Typing 2.51 applies 2 and then 2.5 before its last digit is ignored, 3 is above the range,
    // and 0.39 is below it at every key, so the store ends at 2.5 each time.
    for (const char* ignored : {"2.51", "3", "0.39"}) {
        type(field, ignored);
        EXPECT_EQ(field->text(), ignored);
        EXPECT_EQ(preferences().getDouble("speedValue2"), 2.5) << ignored;
    }
    // The field refuses the 4 as a third decimal; 1, 1.2 and 1.23 were applied on the way, and the
    // last one stays.
    type(field, "1.234");
    EXPECT_EQ(field->text(), "1.23");
    EXPECT_EQ(preferences().getDouble("speedValue2"), 1.23);

    EXPECT_EQ(engine().rate(), 1.23);
    // The odd rate is put back so that a speed sent by the clear button would show. An empty field
    // has no speed to apply, so store, model and engine keep what they had.
    engine().setRate(kUntouchedRate);
    tapper_.tap(panel.customSpeedRow()->clearButton());
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(preferences().getDouble("speedValue2"), 1.23);
    EXPECT_EQ(provider().state().speedValue, 1.23);
    EXPECT_EQ(engine().rate(), kUntouchedRate);
}

TEST_F(ReadingSettingsTest, OnTheVideoPageTheLoopIsLeftOutAndSpeedsReachTheVideo) {
    // The video gets its own set of fakes, which keeps its engine apart from the audio one behind
    // engine().
    FakeMediaSetup videoMedia;
    ArticleVideoPlayer video(testPreferences(), QStringLiteral("https://content.example/c1.mp4"),
                             nullptr, videoMedia.environment());
    videoMedia.scheduler.advance(300);
    FakeMediaEngine& videoEngine = *videoMedia.engines.last();
    ASSERT_TRUE(videoEngine.isPlaying());

    ArticleReadingSetting panel(appContext().tasks(), testPreferences(), true, {});
    EXPECT_EQ(panel.loopControl(), nullptr);
    tapper_.tap(panel.speedControl());
    EXPECT_EQ(videoEngine.rate(), 1.5);
    type(panel.customSpeedRow()->field(), "0.8");
    EXPECT_EQ(provider().state().speedValue, 0.8);
    EXPECT_EQ(videoEngine.rate(), 0.8);
    EXPECT_EQ(engine().rate(), kUntouchedRate);
    // The reset applies its speed through the audio setter.
    tapper_.tap(panel.resetButton());
    EXPECT_EQ(engine().rate(), 1.0);
}

TEST_F(ReadingSettingsTest, LoopAndMarkSwitchesAreAppliedAndStoredAtOnce) {
    ArticleReadingSetting panel(appContext().tasks(), testPreferences(), false, {});
    EXPECT_EQ(panel.loopControl()->title(), "列表循环");
    tapper_.tap(panel.loopControl());
    EXPECT_EQ(toast(), "已切换到单篇循环");
    EXPECT_TRUE(provider().state().loopSingleArticle);
    EXPECT_TRUE(preferences().getBool("loopSingleArticle"));
    EXPECT_EQ(panel.loopControl()->title(), "单篇循环");
    tapper_.tap(panel.loopControl());
    EXPECT_EQ(toast(), "已切换到列表循环");
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(preferences().getBool("loopSingleArticle", true));

    // Each row ties a switch to its preference key and to the model flag, held as a pointer to
    // member. endMark has to stay last, because the toast checked after the loop is the one its
    // click raises.
    const struct {
        ArticleReadingSetting::Switch which;
        const char* key;
        bool ArticleReadingModel::*flag;
    } switches[] = {
        {ArticleReadingSetting::Switch::sub, "isShowSub", &ArticleReadingModel::isShowSub},
        {ArticleReadingSetting::Switch::modulation, "isShowModulation",
         &ArticleReadingModel::isShowModulation},
        {ArticleReadingSetting::Switch::accent, "isShowAccent", &ArticleReadingModel::isShowAccent},
        {ArticleReadingSetting::Switch::wrong, "isShowWrong", &ArticleReadingModel::isShowWrong},
        {ArticleReadingSetting::Switch::endMark, "isShowEndMark",
         &ArticleReadingModel::isShowEndMark},
    };
    for (const auto& s : switches) {
        // A fresh panel starts with these switches off, so one click turns each on; the model, the
        // store and the box itself must agree at once.
        panel.switchOf(s.which)->click();
        EXPECT_TRUE(provider().state().*s.flag) << s.key;
        EXPECT_TRUE(preferences().getBool(s.key)) << s.key;
        EXPECT_TRUE(panel.switchOf(s.which)->isChecked()) << s.key;
    }
    EXPECT_EQ(toast(), "短文仅展示400字内容");
    panel.switchOf(ArticleReadingSetting::Switch::endMark)->click();
    EXPECT_EQ(toast(), "短文展示全部内容");
    EXPECT_FALSE(preferences().getBool("isShowEndMark", true));
}

TEST_F(ReadingSettingsTest, TheFourHundredCharacterSwitchShowsOnlyWhileTheLimitCanBeSwitched) {
    ArticleReadingModel limited;
    limited.isShow400Switch = false;
    provider().setState(limited);
    ArticleReadingSetting panel(appContext().tasks(), testPreferences(), false, {});
    // Children of a hidden widget do not count as visible, so without show() the checks could not
    // tell the cards apart. The wrong card serves as the comparison.
    panel.show();
    EXPECT_FALSE(panel.switchCard(ArticleReadingSetting::Switch::endMark)->isVisible());
    EXPECT_TRUE(panel.switchCard(ArticleReadingSetting::Switch::wrong)->isVisible());
    ArticleReadingModel open = provider().state();
    open.isShow400Switch = true;
    // The panel that is already open follows the model, so the card appears without a new one
    // being made.
    provider().setState(open);
    EXPECT_TRUE(panel.switchCard(ArticleReadingSetting::Switch::endMark)->isVisible());
}

TEST_F(ReadingSettingsTest, ResetsRestoreTheDefaultsInTheModelAndTheStore) {
    // Model and store are both filled with values other than the defaults, since a reset has to
    // write to each of them.
    preferences().putDouble("speedValue2", 2);
    preferences().putBool("loopSingleArticle", true);
    preferences().putInt("fontStyleTypeArticleIndex", 2);
    preferences().putDouble("wordsReadingSpeed2", 0.75);
    preferences().putBool("wordsReadingLoop", true);
    preferences().putInt("fontStyleTypeWordWordIndex", 1);
    ArticleReadingModel changed;
    changed.speedValue = 2;
    changed.speedValueWithWords = 0.75;
    changed.loopSingleArticle = true;
    changed.loopSingleWordWord = true;
    provider().setState(changed);

    bool confirmed = false;
    ArticleReadingSetting passage(appContext().tasks(), testPreferences(), false,
                                  [&] { confirmed = true; });
    tapper_.tap(passage.resetButton());
    const ArticleReadingModel& model = provider().state();
    EXPECT_EQ(model.speedValue, 1);
    EXPECT_FALSE(model.loopSingleArticle);
    // A reset turns all five marks on, although a fresh panel shows them off, which is why the
    // limit toast is expected below.
    EXPECT_TRUE(model.isShowSub && model.isShowModulation && model.isShowAccent &&
                model.isShowWrong && model.isShowEndMark);
    for (const char* key :
         {"isShowSub", "isShowModulation", "isShowAccent", "isShowWrong", "isShowEndMark"}) {
        EXPECT_TRUE(preferences().getBool(key)) << key;
    }
    EXPECT_FALSE(preferences().getBool("loopSingleArticle", true));
    EXPECT_EQ(preferences().getInt("fontStyleTypeArticleIndex", -1), 0);
    EXPECT_EQ(preferences().getDouble("speedValue2"), 1);
    EXPECT_EQ(toast(), "短文仅展示400字内容");
    // Resetting must not count as confirming; the callback belongs to the other button.
    EXPECT_FALSE(confirmed);
    tapper_.tap(passage.confirmButton());
    EXPECT_TRUE(confirmed);

    ERSetting words(appContext().tasks(), testPreferences(), {});
    tapper_.tap(words.resetButton());
    EXPECT_EQ(provider().state().speedValueWithWords, 1);
    EXPECT_FALSE(provider().state().loopSingleWordWord);
    EXPECT_FALSE(preferences().getBool("wordsReadingLoop", true));
    EXPECT_EQ(preferences().getInt("fontStyleTypeWordWordIndex", -1), 0);
    EXPECT_EQ(preferences().getDouble("wordsReadingSpeed2"), 1);
}

TEST_F(ReadingSettingsTest, TheWordPanelStepsTheModelsWordSpeedAndItsLoop) {
    ArticleReadingModel model;
    // Only the model is given the 2, so the headline shows that this panel reads its speed from
    // there. Index 2 is the step before 0.75, which the tap then applies.
    model.speedValueWithWords = 2;
    provider().setState(model);
    ERSetting panel(appContext().tasks(), testPreferences(), {});
    EXPECT_EQ(panel.speedControl()->headline(), "2x");
    EXPECT_EQ(panel.speedControl()->title(), "语速：特快");
    EXPECT_EQ(panel.getSpeedIndex(), 2);
    tapper_.tap(panel.speedControl());
    EXPECT_EQ(provider().state().speedValueWithWords, 0.75);
    EXPECT_EQ(preferences().getDouble("wordsReadingSpeed2"), 0.75);
    EXPECT_EQ(engine().rate(), 0.75);

    type(panel.customSpeedRow()->field(), "1.1");
    EXPECT_EQ(provider().state().speedValueWithWords, 1.1);
    EXPECT_EQ(preferences().getDouble("wordsReadingSpeed2"), 1.1);
    // The passage speed stays as it was.
    EXPECT_EQ(preferences().getDouble("speedValue2"), 1);

    tapper_.tap(panel.loopControl());
    EXPECT_TRUE(provider().state().loopSingleWordWord);
    EXPECT_TRUE(preferences().getBool("wordsReadingLoop"));
    EXPECT_EQ(toast(), "已切换到单篇循环");
    EXPECT_EQ(panel.loopControl()->title(), "单篇循环");
}

TEST_F(ReadingSettingsTest, TheLegendsButtonClosesOnlyTheLegendAndLeavesTheSettingsAsTheyWere) {
    OverlayWindow w{QSize(1000, 768)};
    auto* panel = new ArticleReadingSetting(appContext().tasks(), testPreferences(), false, {});
    DialogOptions settings;
    settings.tag = QStringLiteral("reading_settings");
    showDialogKX(panel, settings);
    w.settleShows();
    // Accent is changed first so that closing the legend has a setting it could lose.
    tapper_.tap(panel->switchOf(ArticleReadingSetting::Switch::accent));
    const bool accent = provider().state().isShowAccent;
    tapper_.tap(panel->legendControl());
    // The tags are read only after the new dialog has settled, and they list the lower dialog
    // first.
    w.settleShows();
    ASSERT_EQ(w.openTags(), (QStringList{"reading_settings", "mark_explain"}));
    ASSERT_TRUE(saveControlGrab(w.window, "mark_explain"));
    auto* understood = w.window.findChild<QWidget*>(QStringLiteral("understoodButton"));
    ASSERT_NE(understood, nullptr);
    tapper_.tap(understood);
    w.settleShows();
    EXPECT_EQ(w.openTags(), QStringList{"reading_settings"});
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->switchOf(ArticleReadingSetting::Switch::accent)->isChecked(), accent);
    EXPECT_EQ(provider().state().isShowAccent, accent);
    w.dismissAll();
}

TEST_F(ReadingSettingsTest, PanelsAreGrabbedForALook) {
    ArticleReadingSetting passage(appContext().tasks(), testPreferences(), false, {});
    // The panel stands alone here, so it gets a fixed width and the height it asks for. The test
    // checks that the image is saved, not what it shows.
    passage.resize(360, passage.sizeHint().height());
    ASSERT_TRUE(saveControlGrab(passage, "article_reading_setting"));
    ArticleReadingSetting video(appContext().tasks(), testPreferences(), true, {});
    video.resize(360, video.sizeHint().height());
    ASSERT_TRUE(saveControlGrab(video, "article_reading_setting_video"));
    ERSetting words(appContext().tasks(), testPreferences(), {});
    words.resize(360, words.sizeHint().height());
    ASSERT_TRUE(saveControlGrab(words, "er_setting"));
}

class ReadingSettingsSheetTest : public RootNavigatorWindowTest {
protected:
    ReadingSettingsSheetTest() { installProviderContainer(); }
    TestAppContext context_;
    ControlsTapper tapper_;
};

TEST_F(ReadingSettingsSheetTest, TheSettingStatusHoldsWhileEitherPanelIsOpen) {
    open({1024, 800});
    ArticleReadingProvider& reading = globalProvider().readNotifier(articleReadingProvider);
    // The future finishes when the sheet has closed, and the status is held by the provider, so
    // both can be checked after the panel is gone.
    QFuture<void> closed =
        TopArticleReadingSheet::show(appContext().tasks(), testPreferences(), basePage(), false);
    animations_.advance(300);
    EXPECT_TRUE(reading.state().isExpandedSetting);
    auto* panel = topPage()->findChild<ArticleReadingSetting*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(saveControlGrab(*window_, "top_article_reading_sheet"));
    tapper_.tap(panel->confirmButton());
    animations_.advance(300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(closed.isFinished());
    EXPECT_FALSE(reading.state().isExpandedSetting);
    EXPECT_EQ(routeCount(), 1);

    // The word sheet reports through the state of WordFollowProvider, although its ERSetting keeps
    // the speed in ArticleReadingModel.
    WordFollowProvider& words = globalProvider().readNotifier(wordFollowProvider);
    QFuture<void> wordsClosed = TopWordFollowSheet::show(appContext().controls(), basePage());
    animations_.advance(300);
    EXPECT_TRUE(words.state().isExpandedSetting);
    ASSERT_NE(topPage()->findChild<ERSetting*>(), nullptr);
    // This sheet is closed by a click near the top of the window instead of the confirm button,
    // and its status must fall back just the same.
    clickWindow({500, 20});
    animations_.advance(300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wordsClosed.isFinished());
    EXPECT_FALSE(words.state().isExpandedSetting);
}

}  // namespace
