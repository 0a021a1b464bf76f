#include "common/manager/evaluation_manager.h"

#include <QDebug>

#include "framework/app_context.h"

EvaluationManager& EvaluationManager::instance() {
    return AppContext::current("The evaluation manager").evaluation();
}

void EvaluationManager::start(const EvaluationRequest& request) {
    if (request.refText.isEmpty() && request.audioPath.isEmpty()) {
        qDebug().noquote() << QStringLiteral("请传入音频或文本");
    }
}
