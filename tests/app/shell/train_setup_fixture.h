#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QStringList>

#include "service/online_args/online_param_provider.h"
#include "widget/bottom_sheet/train_setup_counts.h"

// Word counts a test sets by hand. With `hold` on, every query waits at its exclusions until the
// test releases it, so answers can arrive in any order.
class FakeTrainSetupCounts : public TrainSetupWordCounts {
public:
    // By initial or final, for the sub-type and the single-item counts; 0 when not set.
    std::map<QString, int64_t> byPhoneme;
    // The syllable counts of single characters and of longer words.
    int64_t combinedCharacters = 0;
    int64_t combinedWords = 0;
    bool hold = false;
    // The initials and finals asked about, in order.
    QStringList asked;

    // Lets the `index`th held query go on (oldest first).
    void release(std::size_t index) {
        held_.at(index)->finish();
        QCoreApplication::processEvents();
    }
    std::size_t heldCount() const { return held_.size(); }

    QCoro::Task<TestWordDao::Exclusions> exclusions() override {
        if (hold) {
            auto gate = std::make_shared<QPromise<void>>();
            gate->start();
            held_.push_back(gate);
            QFuture<void> opened = gate->future();
            co_await opened;
        }
        TestWordDao::Exclusions none;
        co_return none;
    }
    QCoro::Task<int64_t> countBySubTypeAndSy(QString, QString subType,
                                             const TestWordDao::Exclusions&) override {
        asked << subType;
        co_return answerFor(subType);
    }
    QCoro::Task<int64_t> countBySmOrYm(QString phoneme, const TestWordDao::Exclusions&) override {
        asked << phoneme;
        co_return answerFor(phoneme);
    }
    QCoro::Task<int64_t> countByCombinePy(QString, std::vector<int> lengths,
                                          const TestWordDao::Exclusions&) override {
        const std::vector<int> characters{1};
        co_return lengths == characters ? combinedCharacters : combinedWords;
    }

private:
    int64_t answerFor(const QString& phoneme) const {
        const auto found = byPhoneme.find(phoneme);
        return found != byPhoneme.end() ? found->second : 0;
    }

    std::vector<std::shared_ptr<QPromise<void>>> held_;
};

// The remote training settings as the remote parameters would hold them; none for absent.
inline void useRemoteTrainSetting(std::optional<int64_t> showPinDefault,
                                  std::optional<int64_t> playAutoDefault) {
    OnlineParamModel model = globalProvider().read(onlineParamProvider);
    if (showPinDefault || playAutoDefault) {
        TrainSettingEntity setting;
        setting.showPinDefault = showPinDefault.value_or(0);
        setting.playAutoDefault = playAutoDefault.value_or(0);
        model.train_setting = setting;
    } else {
        model.train_setting.reset();
    }
    globalProvider().readNotifier(onlineParamProvider).setState(std::move(model));
}

// Runs the rebuilds and the steps deferred after them.
inline void settleTrainSetup() {
    for (int turn = 0; turn < 6; ++turn) {
        QCoreApplication::processEvents();
    }
}
