// The home's week of mock-exam scores, read from the local database.
#include <algorithm>
#include <exception>

#include "common/provider/home_provider.h"
#include "database/ai_paper_dao.h"
#include "entity/ai_paper.h"

void HomeProvider::getCurrentWeekMachineRecords(const Clock& clock) {
    std::vector<std::vector<AiPaper>> week;
    try {
        week = AiPaperDao().getMachineAiPaperByWeek(clock);
    } catch (const std::exception&) {
        return;
    }
    HomeModel next = state();
    // The copied state still holds the previous scores, and the loop appends, so they have to go
    // first.
    next.currentWeekMachineScores.clear();
    for (const std::vector<AiPaper>& day : week) {
        // Starting from 0 covers a day without papers; papers of 71.5 and 80 leave 80 for their
        // day.
        double best = 0;
        for (const AiPaper& paper : day) {
            best = std::max(best, paper.score);
        }
        next.currentWeekMachineScores.push_back(best);
    }
    setState(std::move(next));
}
