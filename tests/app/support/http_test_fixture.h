#pragma once

#include <chrono>
#include <memory>

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QUrlQuery>

#include "framework/service_settings.h"
#include "http/http.h"
#include "http/network_session.h"
#include "standin_server.h"
#include "support/installed_ui_presenter.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"

// Points the test context's settings and both stacks' clients at one stand-in server per suite,
// with short time limits, and records the toasts shown.
class HttpStandinTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new StandinServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server_->isRunning());
        ASSERT_TRUE(server_->reset());
        settings_.apiBase = base();
        settings_.otherApiBase = base();
        settings_.contentBase = base();
        settings_.testServerBase = base();
        settings_.makerWebUrl = QStringLiteral("https://www.kavro.example/");
        useSettings(settings_);
        session_ = std::make_shared<FixedNetworkSession>();
        session_->setUserId(QStringLiteral("123"));
        TestAppContext::current().useNetworkSession(session_);
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toasts_ << entry.message; });
    }

    void TearDown() override {}

    void useSettings(const ServiceSettings& settings) {
        TestAppContext::current().useSettings(settings, clientLimits_);
    }

    // A test that counts the requests of a screen that sends many at once waits for its
    // answers as long as the program does: an answer late by more than the short limit, as on
    // a loaded machine, is asked for again and counted twice.
    void waitForAnswersAsTheProgramDoes() { clientLimits_ = HttpClientLimits(); }

    static QString base() { return server_->baseUrl().toString(); }
    static StandinServer& server() { return *server_; }

    // The last request the stand-in saw for the path.
    static QJsonObject lastRequest(const QString& path) {
        const QJsonArray seen = server_->requests(path);
        return seen.isEmpty() ? QJsonObject() : seen.last().toObject();
    }
    static QUrlQuery queryOf(const QJsonObject& request) {
        return QUrlQuery(request.value(QStringLiteral("query")).toString());
    }
    static QString headerOf(const QJsonObject& request, const QString& lowerName) {
        return request.value(QStringLiteral("headers")).toObject().value(lowerName).toString();
    }

    ServiceSettings settings_;
    std::shared_ptr<FixedNetworkSession> session_;
    QStringList toasts_;

private:
    // Short, so that a test of a late or lost answer ends soon.
    static HttpClientLimits shortLimits() {
        using namespace std::chrono_literals;
        HttpClientLimits limits;
        limits.connectTimeout = 2s;
        limits.receiveTimeout = 400ms;
        limits.retryDelays = {10ms};
        return limits;
    }

    HttpClientLimits clientLimits_ = shortLimits();
    InstalledOverlayPresenter presenter_;
    QObject toastContext_;
    static inline StandinServer* server_ = nullptr;
};
