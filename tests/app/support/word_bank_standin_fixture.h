#pragma once

#include <QCoroTask>
#include <QString>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"

// The word bank against the stand-in: the providers installed, the compute worker running,
// storage on the stand-in's bucket and a fresh database.
class WordBankStandinTest : public HttpStandinTest {
protected:
    static inline const QString kBucket = QStringLiteral("zeltest");

    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        OssUtils::setSettings({server().baseUrl(), kBucket, QStringLiteral("cn-hangzhou")});
    }
};
