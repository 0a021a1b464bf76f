#include "common/manager/evaluation_manager.h"

#include <QDebug>

EvaluationManager& EvaluationManager::instance() {
    static EvaluationManager manager;
    return manager;
}

void EvaluationManager::start(const EvaluationRequest& request) {
    if (request.refText.isEmpty() && request.audioPath.isEmpty()) {
        qDebug().noquote() << QStringLiteral("请传入音频或文本");
    }
}
