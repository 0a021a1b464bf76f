/*
 * Takes a training setup from its chosen words to an open page. The words come as copies out of
 * the frequent-word store, can be cut to the lowest-scored ones and shuffled, and go with the
 * panel's switch values into a page builder. Those values are read when the builder is made,
 * before the delay that precedes opening the page begins.
 */
#include "widget/bottom_sheet/train_setup_start.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/vodu_vodez.h"
#include "new/base/page_builders/intensive_train_test_desktop_page_builder.h"
#include "new/model/frequent_word_store.h"
#include "widget/bottom_sheet/train_setup_state.h"

namespace {

constexpr std::chrono::milliseconds kSetupAfterPanelClosed{100};

}  // namespace

std::vector<TestWord> getRandomElements(std::vector<TestWord> list, int n,
                                        const RandomSource& random) {
    std::sort(list.begin(), list.end(),
              [](const TestWord& a, const TestWord& b) { return a.score < b.score; });
    // A negative n, or one at least the list's size, keeps the whole list, and 0 empties it. Five
    // words with n = 3 keep the three lowest scores.
    if (n >= 0 && static_cast<std::size_t>(n) < list.size()) {
        list.resize(static_cast<std::size_t>(n));
    }
    // Fisher-Yates over the injected chance.
    for (std::size_t i = list.size(); i > 1; --i) {
        // With i = 4 and a draw of 0.6 the product 2.4 becomes index 2. The cap at i - 1 keeps the
        // index inside the part not yet shuffled even if the product reaches i.
        const auto j = std::min(static_cast<std::size_t>(random.nextDouble() * i), i - 1);
        std::swap(list[i - 1], list[j]);
    }
    return list;
}

std::vector<TestWord> trainSetupIntensiveWords(IntensiveTrainType type, bool collectOtherwise) {
    const FrequentWordModel& words = frequentWordStore().state();
    if (type == IntensiveTrainType::frequent) {
        return words.testWords;
    }
    // `frequent` has already returned, so collectOtherwise can't change its list.
    if (type == IntensiveTrainType::collect || collectOtherwise) {
        return words.collectAll;
    }
    return {};
}

PageBuilder intensiveTrainPageOf(const TrainSetupState& state, IntensiveTrainType type,
                                 const QString& label, std::vector<TestWord> words,
                                 std::optional<int64_t> taskId) {
    IntensiveTrainTestDesktopPageArgs args;
    args.intensiveTrainType = type;
    args.title = label + QStringLiteral("强化训练");
    args.wordsList = std::make_shared<std::vector<TestWord>>(std::move(words));
    args.showPinyin = state.trainShowPy.value();
    args.autoPlay = state.trainAutoPlay.value();
    args.vsResult = state.trainVsResult.value();
    args.resultShowTime = state.trainResultShowTime.value();
    args.taskId = taskId;
    return IntensiveTrainTestDesktopPageBuilder::pageOf(
        std::move(args), QStringLiteral("IntensiveTrainTestDesktopPage"));
}

void openTrainPageAfterClose(DelayScheduler& delays, TrainSetupState& state, PageBuilder page) {
    // The builder is moved into the callback, which keeps it alive through the delay.
    delays.schedule(kSetupAfterPanelClosed, &state, [page = std::move(page)] { ones().to(page); });
}
