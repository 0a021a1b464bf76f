#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/rx.h"
#include "new/component/score_report/score_cells_card.h"
#include "new/model/test_result_model.h"
#include "new/model/test_word_result_model.h"

enum class RegularCourseResultLoad { loading, loaded, failed };

// The state of the regular-course result page.
struct RegularCourseResultState {
    QString id;
    RegularCourseResultLoad load = RegularCourseResultLoad::loading;
    std::optional<TestResultData> result;
    QString speedLevel;
    std::optional<TestWordResultModel> wordResult;
    // The ring's gradient; empty hides the ring.
    QList<QColor> colors;
    QStringList tip;
    // Drawn once per page, when the result first arrives.
    std::optional<int64_t> numberOfDefeatedPlayers;
    QString evaluate;
    Rx<bool> isFold{false};
    Rx<bool> showFeedback{false};
    std::vector<ScoreCell> scoreWidgets;
};
