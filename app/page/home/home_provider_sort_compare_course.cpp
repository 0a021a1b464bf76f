// The home's weak-sound ranking over the word results of the newest mock exams.
#include <exception>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include <QPointer>

#include "lib_webview/web_engine_controller.h"
#include "new/model/machine_exam_result_record_model.h"
#include "page/home/home_provider.h"
#include "page/home/weak_sound_ranking.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"

namespace {

// The ranking reads the word results of this many of the newest mock exams.
constexpr std::size_t kRankedResults = 2;

// The marks of one result's word-result file: fetched here (the request does not hold up the
// event loop), read on the compute worker. A file that cannot be had adds no marks.
QCoro::Task<std::vector<DyeWordPin>> rankingMarksOf(std::optional<QString> address) {
    if (!address || !isHttpWebAddress(*address)) {
        co_return std::vector<DyeWordPin>{};
    }
    const QString text = co_await AiPaperUtils::getRawStringByUrl(address);
    if (text.trimmed().isEmpty()) {
        co_return std::vector<DyeWordPin>{};
    }
    QString failure;
    try {
        auto reading =
            ComputeManager::instance().compute(&weak_sound_ranking::readWordResultMarks, text);
        weak_sound_ranking::WordResultMarks read = co_await std::move(reading);
        if (read.error) {
            clog(QStringLiteral("sortCompareCourse: invalid word result: ") + *read.error);
        }
        co_return std::move(read.marks);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(QStringLiteral("sortCompareCourse: failed to load word result: ") + failure);
    co_return std::vector<DyeWordPin>{};
}

HomeModel withRanking(HomeModel model, weak_sound_ranking::Result ranking) {
    model.allSortedScores = std::move(ranking.allSortedScores);
    model.currentCompareCourseSort = std::move(ranking.currentCompareCourseSort);
    model.trainPageCompareCourseSort = std::move(ranking.trainPageCompareCourseSort);
    model.trainPagePronunciationSort = std::move(ranking.trainPagePronunciationSort);
    return model;
}

}  // namespace

QCoro::Task<void> HomeProvider::sortCompareCourse() {
    const uint64_t ranking = ++rankingGeneration_;
    // Until the ranking publishes, a rebuild shows every pair in course order.
    mutableState().currentCompareCourseSort = home_catalogue::compareCourseKeys();
    const std::vector<AiPaper>& results = *records_.state().machineResultList;
    if (results.empty()) {
        setState(withRanking(state(), {}));
        co_return;
    }
    std::vector<QCoro::Task<std::vector<DyeWordPin>>> loads;
    for (std::size_t i = 0; i < results.size() && i < kRankedResults; ++i) {
        loads.push_back(rankingMarksOf(results[i].wordResult));
    }
    const QPointer<QObject> alive(alive_.get());
    std::vector<DyeWordPin> marks;
    for (QCoro::Task<std::vector<DyeWordPin>>& load : loads) {
        std::vector<DyeWordPin> fileMarks = co_await std::move(load);
        marks.insert(marks.end(), std::make_move_iterator(fileMarks.begin()),
                     std::make_move_iterator(fileMarks.end()));
    }
    if (!alive || ranking != rankingGeneration_) {
        co_return;
    }
    setState(withRanking(state(), weak_sound_ranking::rank(marks)));
}
