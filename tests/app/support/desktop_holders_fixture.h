#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "standin_server.h"
#include "support/manual_delay_scheduler.h"
#include "support/provider_container.h"
#include "support/standin_learner.h"
#include "support/standin_paths.h"
#include "support/test_app_context.h"

// The stand-in paths the personal-centre and task holders load from.
struct PersonalCentrePaths {
    static inline const QString tone = QStringLiteral("/zelTestDuxue/student/toneAvgScores");
    static inline const QString ranking = QStringLiteral("/zelTestSocial/Ranks/duxuePoints.do");
    static inline const QString history = QStringLiteral("/zelTestDuxue/student/pointDetails");
    static inline const QString comments = QStringLiteral("/nuvoPay/zelTestDuxueCommentsPC.do");
    static inline const QString taskCounts = QStringLiteral("/zelTestDuxue/task/countTaskStatusPC");
    static inline const QString& basicRecords = kBaseCourseRecordsPath;
};

// The stand-in paths of the desktop task pages: the task list, a sub-item's comment and its
// records.
struct TaskDesktopPaths {
    static inline const QString tasks = QStringLiteral("/nuvoPay/zelTestDuxueTasksPC.do");
    static inline const QString comment = QStringLiteral("/nuvoPay/zelTestDuxueScoreCommentPC.do");
    static inline const QString records =
        QStringLiteral("/nuvoPay/zelTestDuxueTaskDetailRecordsPC.do");
};

// The personal-centre and task holders' tests: a context whose time limits run on a scheduler
// the test moves by hand, both API hosts and the content host on the test's own stand-in, and
// a learner signed in.
class DesktopHoldersTest : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinRoot(context_, server_);
        signIn(QStringLiteral("123"));
    }

    // Every coroutine the holders started has ended (late replies included).
    void TearDown() override { EXPECT_TRUE(settled()); }

    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    void signIn(const QString& userId) { signInLearner(context_, userId); }

    // A reply in the maker's envelope.
    static QByteArray envelope(const Json& data, int code = 200) {
        return QByteArray::fromStdString(
            Json{{"success", code == 200}, {"code", code}, {"msg", "msg"}, {"data", data}}.dump());
    }

    bool script(const QString& path, const Json& data, int delayMs = 0) {
        return server_.script(StandinServer::Script(path).body(envelope(data)).delayMs(delayMs));
    }

    QUrlQuery lastQuery(const QString& path) const {
        const QJsonArray seen = server_.requests(path);
        return QUrlQuery(seen.isEmpty() ? QString()
                                        : seen.last().toObject().value("query").toString());
    }

    ManualDelayScheduler* scheduler_ = nullptr;
    TestAppContext context_{ownedScheduler(scheduler_)};
    StandinServer server_;
};
