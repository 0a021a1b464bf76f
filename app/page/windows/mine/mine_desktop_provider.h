#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "framework/global_providers.h"
#include "new/enums/desktop_load_status.h"
#include "new/model/mine_desktop_store.h"
#include "utils/desktop_load_guard.h"

struct ShellServices;

// The cards of the personal centre whose loads are told apart.
enum class MineDesktopCard { points, comments, tasks, weekScores, tones, basicRecords };

// Loads the personal centre's figures. Every load publishes its card's `loading`, waits at most
// 12 s and publishes `success` or `error`; only the newest load of a card applies its reply.
class MineDesktopProvider : public MineDesktopStore {
public:
    MineDesktopProvider(MineDesktopModel initial, const ShellServices& services)
        : MineDesktopStore(std::move(initial)), services_(services) {}

    // What the personal centre's cards work with.
    const ShellServices& services() const { return services_; }

    // The six loads together; `overviewLoadStatus` is `success` when all six succeeded.
    QCoro::Task<void> loadDesktopData();
    QCoro::Task<void> getDuxuePoints(int64_t tabIndex);
    QCoro::Task<void> getPointDetail(int64_t tabIndex, int64_t pageNum = 1);
    QCoro::Task<void> refreshPoint();
    // `refreshPoint` for an award the service took: one at a time, since a second one would
    // drop the first's replies, and once more when asked again meanwhile.
    QCoro::Task<void> refreshPointAfterAward();
    // 0 the ranking, 1 the history's first page; other indices do nothing. Not awaited.
    void changePointTabIndex(int64_t index);
    QCoro::Task<void> getDuxueComment(int64_t tabIndex, int64_t page);
    void changeMessageTabIndex(int64_t tabIndex);
    // Loads a further page of the current tab unless comments are loading, the page is not
    // beyond the current one or every comment is loaded.
    void changeMessagePageNum(int64_t page);
    QCoro::Task<void> getCountTaskStatus();
    QCoro::Task<void> getWeekDailyMaxScores();
    QCoro::Task<void> getToneAvgScores();
    // Also stores the records in the local tables and fetches their result files in the
    // background.
    QCoro::Task<void> getBasicTestRecord(
        std::optional<QString> courseIdPrefix = std::nullopt) override;
    // True only when the service confirmed the delete; the state is not changed.
    QCoro::Task<bool> deleteBasicTestRecord(QString id) override;
    // Back to the first state, published, with every load in flight dropped: the next learner
    // never sees this one's figures.
    void clear();

private:
    using Update = std::function<void(MineDesktopModel&)>;

    const ShellServices& services_;
    using Status = DesktopLoadStatus MineDesktopModel::*;

    QCoro::Task<void> guardedLoad(MineDesktopCard card, Status status, QString label,
                                  QCoro::Task<Update> request);
    void publish(const Update& update);

    QCoro::Task<Update> _getDuxuePoints(int64_t tabIndex);
    QCoro::Task<Update> _getPointDetail(int64_t tabIndex, int64_t pageNum);
    QCoro::Task<Update> _getDuxueComment(int64_t tabIndex, int64_t page);
    QCoro::Task<Update> _getCountTaskStatus();
    QCoro::Task<Update> _getWeekDailyMaxScores();
    QCoro::Task<Update> _getToneAvgScores();
    QCoro::Task<Update> _getBasicTestRecord(std::optional<QString> courseIdPrefix);

    DesktopLoadGuard<MineDesktopCard> loads_;
    bool awardRefreshRunning_ = false;
    bool awardRefreshAgain_ = false;
};

extern const Provider<MineDesktopProvider> mineDesktopProvider;
