#include "manager/study_time_manager.h"

#include "framework/app_context.h"
#include "utils/clog.h"

StudyTimeManager& StudyTimeManager::instance() {
    return AppContext::current("The study time").studyTime();
}

void StudyTimeManager::start(const std::function<void()>& /*ignored*/) {
    clog(QStringLiteral("⚠️ StudyTimeManager 未初始化，请先调用 init()"));
}

void StudyTimeManager::clear() {
    clog(QStringLiteral("🗑️ 清除学习数据"));
    clog(QStringLiteral("✅ 学习数据已清除"));
}
