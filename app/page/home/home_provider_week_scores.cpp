// The home's week of mock-exam scores, read from the local database.
#include <algorithm>
#include <cmath>
#include <exception>

#include "database/ai_paper_dao.h"
#include "entity/ai_paper.h"
#include "generated/json/base/dart_number.h"
#include "page/home/home_provider.h"
#include "page/home/home_services.h"

void HomeProvider::getCurrentWeekMachineRecords() {
    std::vector<std::vector<AiPaper>> week;
    try {
        week = AiPaperDao(services_.database).getMachineAiPaperByWeek(clock_);
    } catch (const std::exception&) {
        return;
    }
    // Into the shared day list: every copy of the state that holds it sees the new values.
    WeekScores& days = *mutableState().currentWeekMachineRecords;
    for (std::size_t day = 0; day < week.size() && day < days.size(); ++day) {
        int64_t best = 0;
        for (const AiPaper& paper : week[day]) {
            if (std::isfinite(paper.score)) {
                best = std::max(best, dart::truncateToInt(paper.score));
            }
        }
        days[day] = best;
    }
    setState(state());
}
