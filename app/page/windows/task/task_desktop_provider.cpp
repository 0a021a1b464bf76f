#include "page/windows/task/task_desktop_provider.h"

#include <array>

#include "service/task_service.h"

const Provider<TaskDesktopProvider> taskDesktopProvider{
    [](ProviderContainer&) { return std::make_unique<TaskDesktopProvider>(); }};

QCoro::Task<std::optional<JsonValue>> TaskDesktopProvider::taskSingleComment(QString id,
                                                                             int recordType) {
    std::array<QString, 4> ids;
    if (recordType >= 1 && recordType <= 4) {
        ids[recordType - 1] = id;
    }
    return TaskService::taskSingleComment(ids[0], ids[1], ids[2], ids[3]);
}

QCoro::Task<std::optional<JsonValue>> TaskDesktopProvider::taskCompletionReminder(int64_t subItemId,
                                                                                  int progressRate,
                                                                                  double score) {
    return TaskService::taskCompletionReminder(QString::number(subItemId), progressRate, score);
}
