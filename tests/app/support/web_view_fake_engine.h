#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "lib_webview/web_engines.h"

// An engine that records what it is asked and whose page the test plays.
class FakeWebEngine : public WebEngineController {
public:
    bool failInitialize = false;
    QStringList loadedUrls;
    QStringList scripts;
    // The pages the view went through, the one shown last.
    QStringList history;
    int backs = 0;
    bool disposed = false;

    QCoro::Task<void> initialize() override {
        if (failInitialize) {
            throw WebEngineError("engine unavailable");
        }
        surface_ = new QWidget();
        co_return;
    }
    QCoro::Task<void> loadUrl(QString url) override {
        if (!surface_) {
            throw WebEngineError("not initialised");
        }
        if (!isOpenableWebAddress(url)) {
            throw WebEngineError("refused");
        }
        loadedUrls << url;
        history << url;
        co_return;
    }
    QCoro::Task<QVariant> executeScript(QString script) override {
        scripts << script;
        co_return QVariant();
    }
    QCoro::Task<void> goBack() override {
        if (!surface_) {
            throw WebEngineError("not initialised");
        }
        ++backs;
        if (history.size() > 1) {
            history.removeLast();
            emit urlChanged(history.last());
        }
        co_return;
    }
    bool canGoBack() const override { return surface_ && history.size() > 1; }
    // The page followed a link to `url`.
    void navigate(const QString& url) {
        history << url;
        emit urlChanged(url);
    }
    void dispose() override {
        disposed = true;
        delete surface_.data();
    }
    QWidget* surface() const override { return surface_.data(); }

private:
    QPointer<QWidget> surface_;
};

// Makes every web view of a test use fake engines; the last one made is at hand.
class FakeWebEngines {
public:
    FakeWebEngines() {
        setWebEngineControllerFactory([this]() -> std::unique_ptr<WebEngineController> {
            auto engine = std::make_unique<FakeWebEngine>();
            engine->failInitialize = failNext;
            made.push_back(engine.get());
            return engine;
        });
    }
    ~FakeWebEngines() { setWebEngineControllerFactory({}); }

    FakeWebEngine& last() const { return *made.back(); }

    bool failNext = false;
    std::vector<QPointer<FakeWebEngine>> made;
};
