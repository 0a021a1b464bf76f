#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QStringList>

#include "entity/kt_online_param_model.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/train_engine.h"

// An engine the test answers by hand: each stop of a recording waits until the test answers or
// fails it, and each evaluation of a file answers what `fileAnswer` gives.
class ScriptedTrainEngine : public TrainEngine {
public:
    ~ScriptedTrainEngine() override { answerAll(QString()); }

    void startRecord(const QString& refText, const QString& /*savePath*/, int type) override {
        references << refText;
        types.push_back(type);
    }

    QCoro::Task<EngineReply> stopRecord() override {
        auto promise = std::make_shared<QPromise<EngineReply>>();
        promise->start();
        waiting_.push_back(promise);
        QFuture<EngineReply> answered = promise->future();
        co_return co_await answered;
    }

    QCoro::Task<std::optional<QString>> startPath(QString path, QString refText,
                                                  int type) override {
        fileEvaluations << QStringLiteral("%1|%2|%3").arg(path, refText).arg(type);
        co_return fileAnswer();
    }

    QCoro::Task<> cancelRecord() override {
        ++cancels;
        co_return;
    }

    QString getAudioOnlineUrl() const override { return QString(); }

    // How many stops wait for their answer.
    int stopsWaiting() const { return int(waiting_.size()); }

    // Answers the oldest stop still waiting with the engine's raw text.
    void answer(const QString& raw) {
        settle(
            [&raw](QPromise<EngineReply>& promise) { promise.addResult(EngineReply::read(raw)); });
    }

    // The oldest stop still waiting throws.
    void fail() {
        settle([](QPromise<EngineReply>& promise) {
            promise.setException(
                std::make_exception_ptr(std::runtime_error("the engine did not stop")));
        });
    }

    void answerAll(const QString& raw) {
        while (!waiting_.empty()) {
            answer(raw);
        }
    }

    // An evaluation run over this engine with the built-in scoring parameters.
    static EvaluationRun runOver(std::shared_ptr<ScriptedTrainEngine> engine) {
        return EvaluationRun(std::move(engine),
                             [] { return std::make_shared<const KtOnlineParamModel>(); });
    }

    QStringList references;
    std::vector<int> types;
    int cancels = 0;
    std::function<std::optional<QString>()> fileAnswer = [] { return std::nullopt; };
    QStringList fileEvaluations;

private:
    void settle(const std::function<void(QPromise<EngineReply>&)>& outcome) {
        if (waiting_.empty()) {
            return;
        }
        const std::shared_ptr<QPromise<EngineReply>> promise = waiting_.front();
        waiting_.erase(waiting_.begin());
        outcome(*promise);
        promise->finish();
    }

    std::vector<std::shared_ptr<QPromise<EngineReply>>> waiting_;
};
