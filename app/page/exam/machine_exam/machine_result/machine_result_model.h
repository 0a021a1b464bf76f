#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QPointF>
#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/wrong_word.h"
#include "entity/zel_test_duxue_tasks_model.h"
#include "utils/score_result/ai_paper_phoneme_sub_class.h"
#include "utils/score_result/letters.h"

// The analysed result of one finished mock machine exam, shown by the result pages. The four
// part lists and the synthetic averages are shared with the provider that fills them and with
// every published copy, so emptying one empties all. Fields in declaration order.
struct MachineResultModel {
    bool dataLoaded = false;
    bool loadError = false;
    int currentTabIndex = 0;
    std::shared_ptr<DyeWordPinList> wordPins = std::make_shared<DyeWordPinList>();
    std::shared_ptr<DyeWordPinList> termPins = std::make_shared<DyeWordPinList>();
    // After the pause marks are combined.
    std::shared_ptr<DyeWordPinList> articlePins = std::make_shared<DyeWordPinList>();
    std::vector<LineContentEntity> articleLines;
    std::shared_ptr<DyeWordPinList> topicPins = std::make_shared<DyeWordPinList>();
    std::vector<LineContentEntity> topicLines;
    std::shared_ptr<AiPaper> aiPaper = std::make_shared<AiPaper>();
    std::shared_ptr<std::vector<double>> syntheticAvgScores =
        std::make_shared<std::vector<double>>();
    // Score-chart points: x the category index, y the score.
    std::vector<QPointF> currentTestSpots;
    std::vector<QPointF> previousTestSpots;
    QStringList problemSummaries;
    QString consonantProblemSummary;
    bool showWeakConsonantHint = false;
    DyeWordPinList weaknessWords;
    DyeWordPinList wrongWords;
    std::vector<Letters> smLetters;
    std::vector<Letters> ymLetters;
    std::vector<AiPaperPhonemeSubClass> smPronounceAnalysis;
    std::vector<AiPaperPhonemeSubClass> ymPronounceAnalysis;
    std::vector<AiPaperPhonemeSubClass> tonePronounceAnalysis;
    int speed1 = 0;
    int speed2 = 0;
    int speed3 = 0;
    int speed4 = 0;
    QString speedEvaluate;
    int volume1 = 0;
    int volume2 = 0;
    int volume3 = 0;
    int volume4 = 0;
    QString volumeEvaluate;
    bool hasWrongWord = false;
    std::optional<WrongWord> wrongWord;
    bool hasTaskComment = false;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> taskComment;
};
