#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/base/page_builders/basic_train_test_desktop_page_builder.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/basic_train/widget/basic_train_desktop_run_card.h"
#include "page/windows/practice/page/basic_train/basic_train_test_desktop_page.h"
#include "support/basic_train_word_store.h"
#include "support/event_loop_settle.h"
#include "support/normal_exam_services.h"
#include "support/oss_standin_suite.h"
#include "support/pinned_score_train_engine.h"
#include "support/shown_texts.h"
#include "support/test_app_context.h"
#include "training/basic_train_result/basic_train_result_pages_fixture.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/controls_state.h"
#include "widget/dialog/train/train_dialogs.h"

// The desktop test page over the global run on the test window's tab navigator: the stand-in's
// API, content host and storage, the seeded word store with the outline, the run's own word
// selection and model readings, the engine stand-in's scoring with pinned scores, the players
// on fake engines and the page's count-downs on their clock. The result page is a stand-in
// that keeps what it was opened with.
class BasicTrainDesktopPageTest : public BasicTrainResultPagesTest {
protected:
    void SetUp() override {
        BasicTrainResultPagesTest::SetUp();
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.baseUrl().toString();
        TestAppContext::current().useSettings(settings);
        OssUtils::setSettings(
            {server.baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        basic_train_word_store::seed();
        // The setup dialog counts the words of the store.
        appContext().controls().state.trainSettingDialog().wordCounts.reset();
        testPreferences().putBool(PreferenceKeys::basicTrainIntroTipShowed, true);
        // The setup dialog's switches: pinyin shown, the model reading played by itself.
        testPreferences().putBool(PreferenceKeys::trainShowPinDefault, true);
        testPreferences().putBool(PreferenceKeys::trainPlayAudioDefault, true);

        run().setEngine(engine);
        run().setClock([this] { return nowMs; });
        run().setGroupSources({});
        run().setFinishSteps(desktopBasicTrainFinishSteps(trainingServices()));
        BasicTrainTestDesktopPageBuilder::set(
            [this](const BasicTrainTestDesktopPageArgs& args) -> QWidget* {
                return new BasicTrainTestDesktopPage(args, testNormalExamServices(),
                                                     media.environment());
            });
        BasicTrainResultDesktopPageBuilder::set(
            [this](const BasicTrainResultDesktopPageArgs& args) -> QWidget* {
                opened = args;
                auto* page = new QLabel(QStringLiteral("训练结果"));
                page->setObjectName(QStringLiteral("resultStandIn"));
                return page;
            });
    }

    void TearDown() override {
        closeDialogs();
        popToRoot();
        settleOnMediaClock();
        run().setEngine(nullptr);
        run().setClock({});
        registerBasicTrainTestDesktopPage(
            composeNormalExamServices(TestAppContext::current().context()));
        BasicTrainResultPagesTest::TearDown();
    }

    static BasicTrainTestProvider& run() {
        return globalProvider().readNotifier(basicTrainTestProvider);
    }
    static const BasicTrainTestModel& model() { return run().state(); }
    // The training's card of the page: its words, its player and its action area.
    static BasicTrainDesktopRunCard* runOf(BasicTrainTestDesktopPage* page) {
        return page->findChild<BasicTrainDesktopRunCard*>();
    }

    // The page of a run opened as the task page opens one, once its first group is loaded.
    BasicTrainTestDesktopPage* open(BasicTrainTestDesktopPageArgs args = {}) {
        ones().to(BasicTrainTestDesktopPageBuilder::pageOf(
            std::move(args), QStringLiteral("BasicTrainTestDesktopPage")));
        return waitForGroup();
    }

    BasicTrainTestDesktopPage* waitForGroup() {
        auto* page = waitForTop<BasicTrainTestDesktopPage>();
        EXPECT_TRUE(QTest::qWaitFor([] { return model().audioPrepared; }, 10000));
        settle();
        advance(0);
        return page;
    }

    void settle() {
        window.settleShows();
        settleEventLoop();
    }

    // The players' loads wait on the media clock: it moves on until no task waits.
    void settleOnMediaClock() {
        for (int turn = 0; turn < 200 && appContext().tasks().running() != 0; ++turn) {
            advance(500);
            QTest::qWait(10);
        }
    }

    // The page's count-downs, frames and players wait on the media clock: what falls due is
    // delivered, with the overlay's transitions, and no real time is waited.
    void advance(qint64 ms) {
        advanceAndSettle(media.scheduler, ms);
        window.settle();
    }
    void seconds(int count) {
        for (int second = 0; second < count; ++second) {
            advance(1000);
        }
    }

    void waitForState(TrainStatus status) {
        ASSERT_TRUE(
            QTest::qWaitFor([status] { return model().currentTrainState == status; }, 10000))
            << trainStatusName(model().currentTrainState).toStdString();
        settle();
    }

    // The button pressed and the preparation over: the recording runs.
    void startRecording(BasicTrainTestDesktopPage* page) {
        tapper.tap(runOf(page)->actionArea()->button());
        ASSERT_EQ(model().currentTrainState, TrainStatus::preparing);
        waitForState(TrainStatus::processing);
    }

    // One attempt with every character pinned to `score`, stopped by the button once 15 s
    // went by.
    void read(BasicTrainTestDesktopPage* page, int score) {
        engine->attempts.push_back(PinnedScoreTrainEngine::uniform(score));
        startRecording(page);
        nowMs += 15001;
        tapper.tap(runOf(page)->actionArea()->button());
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                return model().currentTrainState != TrainStatus::analyzing &&
                       model().currentTrainState != TrainStatus::processing;
            },
            10000));
        settle();
    }

    // Shows the current group in `status`: the run's loaded words, scored as `score` with the
    // first pin marked wrong.
    void show(TrainStatus status, int wrongState = 0, double score = 0) {
        BasicTrainTestModel next = model().copyWith();
        next.currentTrainState = status;
        next.wrongState = wrongState;
        next.currentSubScore = score;
        const auto& pins = *next.dyeWornPinList;
        if (status == TrainStatus::finished && !pins.empty() && !pins.back().empty()) {
            DyeWordPinList scored;
            for (const auto& pin : pins.back()) {
                auto copy = std::make_shared<DyeWordPin>(*pin);
                copy->dye = QString(copy->word.value_or(QString()).size(), u'0');
                scored.push_back(copy);
            }
            scored.front()->dye = QString(scored.front()->word.value_or(QString()).size(), u'2');
            BasicTrainTestModel::PinGroups groups = pins;
            groups.back() = scored;
            next.dyeWornPinList = std::make_shared<BasicTrainTestModel::PinGroups>(groups);
        }
        run().setState(std::move(next));
        settle();
    }

    QStringList openTags() const {
        QStringList tags;
        for (const DialogOverlay::DialogInfo& info : window.overlay->dialogs()) {
            if (!info.closing) {
                tags.append(info.tag);
            }
        }
        return tags;
    }

    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
    int64_t nowMs = 1'765'800'000'000;
    std::optional<BasicTrainResultDesktopPageArgs> opened;
};
