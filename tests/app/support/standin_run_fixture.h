#pragma once

#include <memory>

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "http/network_session.h"
#include "main/app_init.h"
#include "support/manual_delay_scheduler.h"
#include "support/oss_standin_suite.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"

// The learner and the storage bucket of most runs.
inline const QString kRunUserId = QStringLiteral("123");
inline const QString kRunBucket = QStringLiteral("zeltest");

// A signed-in learner's run on the suite's stand-in: a fresh context whose delayed steps the
// test moves on by hand, the page models and providers of start-up, the local folders, a fresh
// database and the storage client on the stand-in's bucket, with the stand-in's log emptied.
class StandinRunTest : public OssStandinSuite {
protected:
    StandinRunTest(const QString& userId, QString bucket)
        : context(ownedScheduler(scheduler)), bucket_(std::move(bucket)) {
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(userId);
        context.useNetworkSession(session);
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
    }

    void SetUp() override {
        ASSERT_TRUE(server->isRunning());
        OssStandinSuite::SetUp();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        OssUtils::setSettings({server->baseUrl(), bucket_, QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        ASSERT_TRUE(server->reset());
    }

    // Where in the stand-in's log the first request to `path` stands, -1 when it has none.
    qsizetype requestIndex(const QString& path) const {
        const QJsonArray all = server->requests();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].toObject()["path"].toString() == path) {
                return i;
            }
        }
        return -1;
    }
    // The JSON body of the last request to `path`, empty when it has none.
    QJsonObject lastPostedBody(const QString& path) const {
        const QJsonArray posted = server->requests(path);
        if (posted.isEmpty()) {
            return {};
        }
        return QJsonDocument::fromJson(posted.last().toObject()["body"].toString().toUtf8())
            .object();
    }

    ManualDelayScheduler* scheduler = nullptr;
    TestAppContext context;

private:
    QString bucket_;
};
