/*
 * Loads the regional paper sets once, keeps one of them selected and caches the learner's average
 * scores for display. Both initData and changeRegion publish a loading state, pick a set, await
 * the scores and then publish the end state, turning a std::exception into loadError. Each step
 * copies the current state, edits the copy and hands it to setState. The list itself sits behind a
 * shared pointer, so filling it reaches every copy of the state.
 */
#include "page/exam/machine_exam/area_paper/area_paper_provider.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "service/exam_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"

const Provider<AreaPaperProvider> areaPaperProvider{
    [](ProviderContainer&) { return std::make_unique<AreaPaperProvider>(); }};

namespace {

std::vector<std::pair<QString, double>> areaPaperAverages(const std::vector<AiPaper>& records) {
    return AiPaperUtils::calculateAverageScores(records);
}

// The set of the province, else the first set; an empty list throws.
const RegionData& areaPaperSetOf(const std::vector<RegionData>& sets, const QString& province) {
    if (sets.empty()) {
        throw std::runtime_error("the regional paper list is empty");
    }
    // A set without a province compares as an empty name, so an empty `province` picks the first
    // such set before the fallback applies.
    const auto named = std::find_if(sets.begin(), sets.end(), [&](const RegionData& set) {
        return set.province.value_or(QString()) == province;
    });
    return named != sets.end() ? *named : sets.front();
}

}  // namespace

QCoro::Task<void> AreaPaperProvider::initData(QString province) {
    AreaPaperModel loading = state();
    loading.isLoading = true;
    loading.loadError = false;
    setState(std::move(loading));
    bool failed = false;
    try {
        if (state().regionList->empty()) {
            co_await initAreaPaper();
        }
        // Copied again after the await, so a tab or region change made during the fetch is not
        // overwritten by the older copy.
        AreaPaperModel selected = state();
        selected.currentRegionData = areaPaperSetOf(*state().regionList, province);
        selected.currentTabIndex = 0;
        setState(std::move(selected));
        co_await _precomputeScores();
    } catch (const std::exception& error) {
        clog(QStringLiteral("AreaPaperProvider initData failed: ") +
             QString::fromUtf8(error.what()));
        failed = true;
    }
    AreaPaperModel done = state();
    done.isLoading = false;
    // The flag was cleared at the start, so the "or" keeps a failure that an overlapping call
    // recorded meanwhile.
    done.loadError = done.loadError || failed;
    setState(std::move(done));
}

QCoro::Task<void> AreaPaperProvider::changeRegion(QString region) {
    // A second call is dropped, not queued; the flag is cleared after the catch, so a failed
    // change does not block later ones.
    if (isChangingRegion_) {
        co_return;
    }
    isChangingRegion_ = true;
    bool failed = false;
    try {
        AreaPaperModel selected = state();
        // Nothing is fetched here: with an empty list this throws before setState, and the call
        // ends in loadError with the old selection kept.
        selected.currentRegionData = areaPaperSetOf(*state().regionList, region);
        selected.isLoading = true;
        selected.loadError = false;
        setState(std::move(selected));
        co_await _precomputeScores();
    } catch (const std::exception& error) {
        clog(QStringLiteral("AreaPaperProvider changeRegion failed: ") +
             QString::fromUtf8(error.what()));
        failed = true;
    }
    isChangingRegion_ = false;
    AreaPaperModel done = state();
    done.isLoading = false;
    done.loadError = done.loadError || failed;
    setState(std::move(done));
}

void AreaPaperProvider::changeTabIndex(int index) {
    AreaPaperModel next = state();
    next.currentTabIndex = index;
    setState(std::move(next));
}

QCoro::Task<void> AreaPaperProvider::initAreaPaper() {
    const auto reply = co_await ExamService::getAllAreaPaperList();
    if (!reply || !reply->json().is_array()) {
        throw std::runtime_error("the regional paper list request failed");
    }
    // Read whole before it replaces the list: a bad set leaves the old list as it was.
    std::vector<RegionData> sets;
    for (const auto& set : reply->json()) {
        sets.push_back(RegionData::fromJson(set));
    }
    *mutableState().regionList = std::move(sets);
}

QCoro::Task<void> AreaPaperProvider::_precomputeScores() {
    // A copy, so the calculation owns its records while the coroutine is suspended.
    std::vector<AiPaper> records =
        *globalProvider().read(machineExamResultRecordProvider).machineResultList;
    auto scores =
        co_await ComputeManager::instance().compute(&areaPaperAverages, std::move(records));
    AreaPaperModel next = state();
    next.cachedScores = std::move(scores);
    setState(std::move(next));
}
