#pragma once

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>

#include "database/db_helper.h"
#include "entity/dye_word_pin.h"
#include "entity/train_ai_paper.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "main/app_init.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/basic_train/basic_train_result_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/exam_home_fixture.h"
#include "support/route_test_pages.h"
#include "utils/file_utils.h"

// A finished basic run of three groups and the learner's run before it of the same kind, as
// the local database holds them after the run.
inline constexpr char kResultPaperId[] = "123_1765800000000";
inline constexpr double kResultScore = 85.256;
inline constexpr double kResultLastScore = 70.5;

inline TrainAiPaper resultPaper(int64_t trainType = 1, double score = kResultScore) {
    TrainAiPaper paper;
    paper.id = QString::fromLatin1(kResultPaperId);
    paper.userId = QStringLiteral("123");
    paper.trainType = trainType;
    paper.wordType = 1;
    // Recent, so the record card opens its result; one stamp for the whole test run.
    static const int64_t recent = QDateTime::currentMSecsSinceEpoch() - 60000;
    paper.timeStamp = recent;
    paper.subCount = 3;
    paper.overCount = 3;
    paper.localState = 2;
    paper.duration = 3661;
    paper.score = score;
    paper.wrongCount = 2;
    paper.correctCount = 5;
    paper.scoreType = QStringLiteral("1");
    paper.scoreSubType = QStringLiteral("综合");
    paper.ev = QStringLiteral(R"([{"n":"zh","sc":72},{"n":"sh","sc":55.5},{"n":"ch","sc":90}])");
    return paper;
}

inline TrainAiPaper earlierPaper() {
    TrainAiPaper paper = resultPaper();
    paper.id = QStringLiteral("123_1765700000000");
    paper.timeStamp = *resultPaper().timeStamp - 86400000;
    paper.score = kResultLastScore;
    return paper;
}

inline DyeWordPin resultPin(const char* word, const char* pinyin, int64_t sub, const char* dye,
                            int64_t correct) {
    DyeWordPin pin;
    pin.paperId = QString::fromLatin1(kResultPaperId);
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    pin.sub = sub;
    pin.dye = QString::fromLatin1(dye);
    pin.pinDye = QStringLiteral("000");
    pin.correct = correct;
    pin.score = 80;
    pin.type = QStringLiteral("1");
    return pin;
}

// Two words read wrongly, one eliminated earlier wrong word, over three groups.
inline std::vector<DyeWordPin> resultPins() {
    return {resultPin("知道", "zhī,dào", 0, "00", 1), resultPin("吃饭", "chī,fàn", 0, "20", 0),
            resultPin("上山", "shàng,shān", 1, "01", 0), resultPin("诗", "shī", 1, "0", 0),
            resultPin("中", "zhōng", 2, "0", 0)};
}

// The result pages against the stand-in, on a tab navigator inside the test window, with the
// players on fake engines.
class BasicTrainResultPagesTest : public ExamHomeStandinTest {
protected:
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        FileUtils::initFileLocalPath();
        setupServiceLocator(getIt());
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key_});
        tab_ = showExamTestTab(key_, window.page);
        ones().clearPageNames();
    }

    void TearDown() override {
        closeDialogs();
        delete tab_;
        releaseClosedRoutes();
        host_.reset();
        ones().clearPageNames();
        waitForTasks();
        ExamHomeStandinTest::TearDown();
    }

    static void seedRun() {
        DBHelper::insertAll(appContext().database(),
                            std::vector<TrainAiPaper>{earlierPaper(), resultPaper()});
        DBHelper::insertAll(appContext().database(), resultPins());
    }

    Navigator* navigator() const { return tab_->navigator(); }
    void popToRoot() {
        while (navigator()->canPop()) {
            navigator()->pop();
        }
        ones().clearPageNames();
        releaseClosedRoutes();
    }

    // The page on top when it is a `Page`, waiting for the push to land.
    template <class Page>
    Page* waitForTop() const {
        Page* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                const Route* route = navigator()->currentRoute();
                if (route && route->page()) {
                    page = qobject_cast<Page*>(route->page());
                    if (!page) {
                        page = route->page()->findChild<Page*>();
                    }
                }
                return page != nullptr;
            },
            5000);
        return shown ? page : nullptr;
    }

    // Lets the loads of the page end and its sections follow them.
    void settlePage() {
        waitForTasks();
        window.settleShows();
        QCoreApplication::processEvents();
    }

    static BasicTrainResultProvider& resultProvider() {
        return globalProvider().readNotifier(basicTrainResultProvider);
    }

    // Publishes the result model with `change` applied.
    template <class Change>
    static void publish(Change change) {
        BasicTrainResultModel next = resultProvider().state().copy();
        change(next);
        resultProvider().setState(std::move(next));
        QCoreApplication::processEvents();
    }

    // Saves a grab of the window as build/tests/controls/<name>.png.
    void grab(const QString& name) {
        window.settleShows();
        EXPECT_TRUE(saveControlGrab(window.window, name));
    }

    FakeMediaSetup media;
    ControlsTapper tapper;

private:
    NavigatorKey key_;
    std::unique_ptr<FakeMainTabHost> host_;
    NavigatorWrapper* tab_ = nullptr;
};
