/*
 * Offers the application context's speech engine behind the TrainEngine interface, so that
 * training code can be handed an engine without reaching for the context itself. The calls are
 * passed straight on, and their results and tasks come back unchanged.
 */
#include "utils/test/context_train_engine.h"

#include "framework/app_context.h"
#include "utils/test/test_engine_utils.h"

namespace {

// Holds no state and asks appContext() on each call, so it follows whichever engine the context
// has at that moment. An object may be made before the context is ready, but not used before then.
class ContextTrainEngine : public TrainEngine {
public:
    void startRecord(const QString& refText, const QString& savePath, int type) override {
        appContext().testEngine().startRecord(refText, savePath, type);
    }
    QCoro::Task<bool> startRecordChecked(QString refText, QString savePath, int type) override {
        return appContext().testEngine().startRecordChecked(std::move(refText), std::move(savePath),
                                                            type);
    }
    QCoro::Task<EngineReply> stopRecord() override {
        return appContext().testEngine().stopRecord();
    }
    QCoro::Task<std::optional<QString>> startPath(QString path, QString refText,
                                                  int type) override {
        return appContext().testEngine().startPath(std::move(path), std::move(refText), type);
    }
    QCoro::Task<> cancelRecord() override { return appContext().testEngine().cancelRecord(); }
    QCoro::Task<QString> stopWindows() override { return appContext().testEngine().stopWindows(); }
    QString getAudioOnlineUrl() const override {
        return appContext().testEngine().getAudioOnlineUrl();
    }
    double getVolumeValue() const override { return appContext().testEngine().getVolumeValue(); }
};

}  // namespace

std::shared_ptr<TrainEngine> contextTrainEngine() {
    // Each call makes a new object, yet all of them drive the same underlying engine, so a
    // recording started through one can be stopped through another.
    return std::make_shared<ContextTrainEngine>();
}
