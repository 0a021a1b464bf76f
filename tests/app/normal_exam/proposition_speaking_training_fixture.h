#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoroTask>
#include <QPromise>
#include <QTest>

#include <nlohmann/json.hpp>

#include "channel/engine_messenger.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "lib_base/lib_base.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/model/course_list_model.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_page.h"
#include "new/route/route_page.h"
#include "new/utils/session_services.h"
#include "plugins/screen_wake_lock.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/empty_tab_navigation.h"
#include "support/normal_exam_services.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "support/scripted_train_engine.h"
#include "support/standin_learner.h"
#include "support/test_app_context.h"
#include "utils/ai_paper_utils.h"

// The training page on the stand-in: the application's root navigator for the dialogs, the
// main window's first tab (an empty root) for the page, fake players and a scripted evaluation
// on one hand-driven clock that also runs the application's delays.
class PropositionSpeakingTrainingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinRoot(context_, server_);
        signInLearner(context_, QStringLiteral("123"));
        ASSERT_TRUE(AppDatabase::instance().startFresh());

        ASSERT_TRUE(navigation_.show(QSize(1229, 768)));
        chapter_ = speakingChapter();
        // Tests use topic(0) and topic(1), and the checked access in topic() would throw if the
        // chapter held fewer than two.
        ASSERT_GE(chapter_.contents.size(), 2u);
    }

    void TearDown() override {
        navigation_.close();
        // Evaluations still open are answered before the wait, since a task hanging on one would
        // keep the running count above zero until the 10 s are over.
        engine->answerAll(QString());
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    // The stand-in's speaking course's first chapter, as its course detail answers it.
    CourseListDataChapters speakingChapter() const {
        const QString address = server_.baseUrl().toString() +
                                QStringLiteral(
                                    "/nuvoPay/zelTestBaseCourse/v2/getBaseCourseDetail.do"
                                    "?courseId=ne-base-1");
        // waitFor() spins a local event loop until the coroutine ends, so the reply can arrive
        // although SetUp is not a coroutine itself.
        const QString body = QCoro::waitFor(AiPaperUtils::getRawStringByUrl(address, 1));
        // parse() throws on a body that is not JSON, so a bad answer fails the test here and not
        // later with an empty page.
        const CourseListModel model =
            CourseListModel::fromJson(nlohmann::ordered_json::parse(body.toStdString()));
        for (const CourseListData& course : model.data) {
            // The course's speaking part, its text type 3.
            if (course.txtType == 3 && !course.chapters.empty()) {
                return course.chapters.front();
            }
        }
        // With no matching course an empty chapter goes back, and the size check in SetUp stops
        // the test.
        return {};
    }
    // The reference points into the fixture's own chapter, so tests that want to alter a topic
    // copy it first.
    const CourseListDataChaptersContents& topic(int index) const {
        return chapter_.contents.at(size_t(index));
    }

    RecordingEvaluationServices recordingServices() {
        RecordingEvaluationServices made;
        made.scheduler = clock_.get();
        made.tasks = &appContext().tasks();
        made.wakeLock = &wakeLock_;
        // Hands out the member by reference at each call; the services capture this fixture and
        // must not be used after it is gone.
        made.evaluationRun = [this]() -> const EvaluationRun& { return evaluationRun; };
        made.showTip = [](DialogTipOptions) {
            // The promise is finished before its future is returned, so a caller awaiting the tip
            // goes on at once. Left unfinished, it would give a cancelled future when destroyed
            // here.
            QPromise<void> closed;
            closed.start();
            closed.finish();
            return closed.future();
        };
        made.closeTip = [] {};
        made.leavePage = [] {};
        return made;
    }

    // Opens the route with `topic` as its content, on the fakes, once its detail tab stands.
    PropositionSpeakingTrainingPage* open(const CourseListDataChaptersContents& content) {
        PropositionSpeakingTrainingServices services;
        services.engines = engines.factory();
        services.recording = recordingServices();
        services.libBase = &libBase_;
        auto* page =
            new PropositionSpeakingTrainingPage(testNormalExamServices(), std::move(services));
        const QVariantMap arguments{{QStringLiteral("content"), QVariant::fromValue(content)},
                                    {QStringLiteral("primaryIndex"), 0},
                                    {QStringLiteral("secondaryIndex"), 1}};
        navigation_.tab().push(std::make_unique<Route>(
            RouteSettings{RouteTables::tabRouteName(0) + PropositionSpeakingRoutes::kTraining,
                          arguments},
            page));
        // The page counts as open once both tab contents exist. This is an EXPECT, so the page is
        // still returned when the wait fails.
        EXPECT_TRUE(runUntil([page] { return page->state().contentWidget.size() == 2; }));
        return page;
    }

    // Runs the clock on and lets the event loop deliver what fell due.
    void run(qint64 ms) { advanceAndSettle(*clock_, ms); }

    Navigator& tabNavigator() const { return navigation_.tab(); }
    template <class Page>
    Page* topTabPage() const {
        return navigation_.topPage<Page>();
    }
    // Runs the clock on in small steps until `done` holds; false after 5 s.
    bool runUntil(const std::function<bool()>& done) { return advanceUntil(*clock_, done); }
    // Finds the first visible widget of the type anywhere below the root navigator. Hidden ones
    // are passed over and null means none, which lets tests poll for a dialog both coming and
    // going.
    template <class T>
    T* shownOnRoot() const {
        for (T* found : navigation_.root().findChildren<T*>()) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }

    // Declaration order matters: the context and its delays take the clock in their initializers,
    // and evaluationRun takes the engine, so clock and engine must be declared ahead of them.
    std::shared_ptr<FakeMediaScheduler> clock_ = std::make_shared<FakeMediaScheduler>();
    TestAppContext context_{std::make_unique<MediaClockDelays>(*clock_), nullptr, clock_};
    StandinServer server_;
    FakeMediaEngines engines;
    std::shared_ptr<ScriptedTrainEngine> engine = std::make_shared<ScriptedTrainEngine>();
    EvaluationRun evaluationRun = ScriptedTrainEngine::runOver(engine);
    ControlsTapper tapper;
    EmptyTabNavigation navigation_;

private:
    ScreenWakeLock wakeLock_;
    runtime::EngineMessenger messenger_;
    MethodChannelLibBase libBase_{messenger_};
    CourseListDataChapters chapter_;
};
