/*
 * Sends the result of a training run rebuilt from its paper and words rather than from a live
 * provider. A basic run is regrouped by group number and sent as it is. An intensive run first has
 * its cached recordings matched to its words and merged into one file, and is stored locally only
 * after the send succeeds. Both build a `BasicTrainPendingUpload` and return whether it was sent.
 */
#include "page/exam/basic_train/unfinished_train_upload.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QString>
#include <QStringList>

#include "framework/global_providers.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/basic_train_test_model.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/test/basic_train_run_store.h"

namespace unfinished_train_upload {

namespace {

constexpr auto kTrainResultFolder = "zeltest/train/result/";

}  // namespace

QCoro::Task<bool> sendBasicRun(const TrainAiPaper& paper, std::vector<DyeWordPin> words,
                               std::optional<int64_t> taskId) {
    BasicTrainTestModel::PinGroups groups(static_cast<size_t>(paper.overCount));
    for (const DyeWordPin& word : words) {
        const int64_t sub = word.sub.value_or(0);
        // With `overCount` 3, words of groups 0 to 2 are kept and one of group 3 is left out; a
        // word without a group number counts as group 0. The test also keeps the index inside
        // `groups`.
        if (sub >= 0 && sub < paper.overCount) {
            groups[static_cast<size_t>(sub)].push_back(std::make_shared<DyeWordPin>(word));
        }
    }
    BasicTrainPendingUpload upload = BasicTrainPendingUpload::recordOf(
        paper, BasicTrainRunStore::wordsFileOf(groups, paper.overCount), taskId);
    co_return co_await BasicTrainPendingUploads::send(std::move(upload));
}

QCoro::Task<bool> sendIntensiveRun(AppDatabase& database, TrainAiPaper& paper,
                                   std::vector<DyeWordPin> testedWords,
                                   std::optional<int64_t> taskId) {
    // No cached recordings gives an empty map: every path is then empty and the run is sent
    // without audio.
    const std::map<QString, QString> recordings =
        IntensiveTrainTestProvider::getCachedAudioUrls(paper.id).value_or(
            std::map<QString, QString>());
    DyeWordPinList tested;
    QStringList paths;
    for (const DyeWordPin& word : testedWords) {
        const auto found =
            recordings.find(word.word.value_or(QString()) + u'_' + word.pinyin.value_or(QString()));
        // A word without a recording still adds an empty path, so that `paths` and `tested` stay
        // aligned by index for the calls below.
        paths << (found != recordings.end() ? found->second : QString());
        tested.push_back(std::make_shared<DyeWordPin>(word));
    }
    IntensiveTrainTestProvider::dedupeDyeWordPins(tested, paths);
    // Looked up after the duplicates are dropped, so it describes the lists that are really
    // merged.
    const bool recorded = std::any_of(paths.begin(), paths.end(),
                                      [](const QString& path) { return !path.isEmpty(); });
    const bool online = globalProvider().read(onlineParamProvider).KT_test_online.value_or(false);
    // The spans are on the words before their file is written.
    const QString merged =
        co_await IntensiveTrainTestProvider::mergeRecordings(tested, paths, online);
    // An empty result is normal when nothing was recorded; with recordings it stops the run before
    // anything is sent.
    if (recorded && merged.isEmpty()) {
        throw std::runtime_error("the recordings could not be merged");
    }
    // Set before `recordOf`, which builds the record from the paper.
    if (recorded) {
        paper.auFormat = QStringLiteral("mp3");
    }
    BasicTrainPendingUpload upload = BasicTrainPendingUpload::recordOf(
        paper, IntensiveTrainTestProvider::wordsFileOf(tested), taskId);
    if (recorded) {
        upload.recordings.push_back(
            {QString::fromLatin1(kTrainResultFolder) + paper.id + QStringLiteral(".mp3"), merged,
             QString()});
    }
    // Returning here skips both the local store and the clearing of the cache, so the cached data
    // is not dropped for an unsent run.
    if (!co_await BasicTrainPendingUploads::send(std::move(upload))) {
        co_return false;
    }
    // Sent: a failure to store it here leaves the run counted as sent.
    try {
        IntensiveTrainTestProvider::storeRun(database, paper, tested);
    } catch (const std::exception& error) {
        clog(QStringLiteral("uploadUnfinishedTrain error: ") + QString::fromUtf8(error.what()));
    }
    // Comes last because the merge depends on the cached recordings; it also runs when storing
    // failed, as the run has already been sent.
    IntensiveTrainTestProvider::clearCachedData(paper.id);
    co_return true;
}

}  // namespace unfinished_train_upload
