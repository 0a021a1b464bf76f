#include "page/windows/mine/mine_desktop_provider.h"

#include <nlohmann/json.hpp>

#include "service/exam_service.h"

QCoro::Task<bool> MineDesktopProvider::deleteBasicTestRecord(QString id) {
    const std::optional<QString> reply = co_await ExamService::deleteBasicRecords(id);
    if (!reply) {
        co_return false;
    }
    const nlohmann::json answer = nlohmann::json::parse(reply->toStdString(), nullptr, false);
    const auto code = answer.is_object() ? answer.find("code") : answer.end();
    co_return answer.is_object() && code != answer.end() && code->is_number() &&
        code->get<double>() == 200;
}

const Provider<MineDesktopProvider> mineDesktopProvider{
    [](ProviderContainer&) { return std::make_unique<MineDesktopProvider>(MineDesktopModel{}); }};
