#pragma once

#include <cstdint>
#include <memory>

#include <QCoroTask>
#include <QObject>

#include "framework/global_providers.h"
#include "new/model/home_store.h"
#include "utils/clock.h"

struct HomeServices;
struct MachineExamResultRecordModel;

// The learner's dashboard figures for the life of the process: the mock-exam totals, this
// week's best mock-exam scores, the frequent-word totals and the weak-sound ranking. Most of
// the app reaches this header, so the members are defined apart by what they use (the home_*
// files beside it) and this module includes none of them.
class HomeProvider : public HomeStore {
public:
    // `records` is the mock-exam record store the ranking reads its results from.
    HomeProvider(const HomeServices& services, HomeModel initial,
                 const StateNotifier<MachineExamResultRecordModel>& records,
                 const Clock& clock = Clock::system());

    // Starts the totals, the study courses, the ranking and the week, in this order, without
    // waiting for any of them.
    void initHomeData();
    // Stores the learner's totals into the current state without publishing; a failed request
    // or an unreadable answer keeps the totals shown. Nothing happens without a learner.
    QCoro::Task<void> getExamScore();
    // Writes each day's best mock-exam score of this week (fraction dropped) into the day
    // list, then publishes; a failed read (logged by the database) publishes nothing.
    void getCurrentWeekMachineRecords() override;
    // Copies the frequent-word store's count and shares; nothing happens without a learner.
    void updateFrequentWordData();
    void refreshPage();
    // At logout: the figures back to their start values (the ranked pairs and the refresh
    // counter stay), the frequent-word and practice stores cleared, and the local database
    // closed and then deleted. A ranking still running publishes nothing.
    void clearData();
    // Ranks the weak sounds of the two newest mock-exam results and publishes the ranking.
    // Only the newest ranking started publishes.
    QCoro::Task<void> sortCompareCourse();

private:
    const HomeServices& services_;
    const StateNotifier<MachineExamResultRecordModel>& records_;
    const Clock& clock_;
    uint64_t rankingGeneration_ = 0;
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();
};

extern const Provider<HomeProvider> homeProvider;
