// The home's mock-exam totals, from the maker's service.
#include <exception>
#include <optional>

#include <QPointer>

#include "generated/json/base/json_value.h"
#include "new/utils/user_util.h"
#include "page/home/home_provider.h"
#include "service/exam_service.h"
#include "utils/clog.h"

QCoro::Task<void> HomeProvider::getExamScore() {
    if (UserUtil::user().userId.isEmpty()) {
        co_return;
    }
    // Taken before the wait, because the provider can be destroyed while the request runs; alive_
    // dies with it and empties this pointer, so no member is touched afterwards.
    const QPointer<QObject> alive(alive_.get());
    const std::optional<JsonValue> data = co_await ExamService::getMachineExamScoreTotalInfo();
    // The request layer has logged a failed request.
    if (!alive || !data) {
        co_return;
    }
    try {
        // The answer is converted before it is assigned, so one that throws leaves the old totals
        // whole.
        mutableState().examScoreTotalInfoEntity = ExamScoreTotalInfoEntity::fromMap(data->json());
    } catch (const std::exception& error) {
        clog(QStringLiteral("getExamScore: unreadable totals: ") + QString::fromUtf8(error.what()));
    }
}
