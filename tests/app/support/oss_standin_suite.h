#pragma once

#include <exception>
#include <optional>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QTimer>

#include "framework/service_settings.h"
#include "http/http.h"
#include "standin_server.h"
#include "support/test_app_context.h"
#include "utils/oss_utils.h"

// An object read back from its public address, the way a learner's browser would.
struct PublicObject {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

inline PublicObject fetchPublicObject(const QString& url) {
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    PublicObject fetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         reply->readAll(), reply->rawHeader("content-type")};
    reply->abort();
    delete reply;
    return fetched;
}

// Starts the storage client on the stand-in's credentials; false when it could not.
inline QCoro::Task<bool> initStandinStorageClient() {
    try {
        co_await OssUtils::initClient();
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

// One stand-in for the suite, with the API and content addresses pointed at it: the held
// credentials outlive a test, and the server keeps the ones it handed out across resets.
class OssStandinSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new StandinServer; }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    // Every test's context reaches the suite's stand-in.
    void SetUp() override {
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server->baseUrl().toString();
        // The content host, which serves the bucket's objects at their keys.
        settings.contentBase = server->baseUrl().toString();
        TestAppContext::current().useSettings(settings);
    }

    static inline StandinServer* server = nullptr;
};
