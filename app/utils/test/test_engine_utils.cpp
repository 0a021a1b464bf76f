/*
 * Forwards recording calls to the speech channel and picks the scoring parameters for the calling
 * thread. Stopping fetches the channel's result and reads that raw text into an EngineReply.
 */
#include "utils/test/test_engine_utils.h"

#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "utils/compute_manager.h"

QString engineTypeText(EngineType type) {
    switch (type) {
        case EngineType::chapter:
            break;
    }
    return QStringLiteral("EngineType.chapter");
}

std::shared_ptr<const KtOnlineParamModel> TestEngineUtils::engineModel() {
    // A compute worker takes its own copy here, so this call does not go through the service
    // locator on that thread.
    if (isComputeWorkerThread()) {
        return getIsolateEngineModel();
    }
    return getIt().get<OnlineParamModel>().engineModel;
}

void TestEngineUtils::startRecord(const QString& refText, const QString& savePath, int type) {
    // The channel takes the type before the path, the reverse of this signature. Whether the
    // recorder runs is not passed back here, unlike in startRecordChecked().
    appContext().tasks().start(channel_.start(refText, type, savePath));
}

QCoro::Task<bool> TestEngineUtils::startRecordChecked(QString refText, QString savePath, int type) {
    co_return co_await channel_.start(refText, type, savePath);
}

QCoro::Task<EngineReply> TestEngineUtils::stopRecord() {
    const QString raw = co_await _stopKtRecord();
    co_return EngineReply::read(raw);
}

QCoro::Task<QString> TestEngineUtils::_stopKtRecord() {
    co_return co_await channel_.getResult();
}

QCoro::Task<> TestEngineUtils::cancelRecord() {
    co_await channel_.cancelCurrentEvaluation();
}

double TestEngineUtils::_getKtVolumeValue() const {
    return channel_.getVolumeValue();
}
