#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_subject.h"
#include "entity/zel_test_duxue_tasks_model.h"
#include "framework/rx.h"
#include "generated/json/base/json_value.h"
#include "new/component/score_report/score_cells_card.h"
#include "utils/article_paragraphs.h"
#include "utils/score_result/ai_paper_phoneme_6v.h"

// The state of the result page of one proposition-speaking paper: the paper with its
// mock-exam context from the arguments, then what the page shows of it.
struct PropositionSpeakingResultState {
    std::optional<AiPaper> aiPaper;
    int64_t taskId = 0;
    QString parentTaskId;
    bool byTask = false;
    std::optional<TestSubject> testSubject;
    std::optional<int> machineChapterIndex;
    bool machineIsFastExam = false;
    bool machineUsePoint = false;
    std::optional<std::vector<JsonValue>> machineTestContent;
    std::optional<std::vector<JsonValue>> machineTestData;
    std::optional<std::vector<DyeWordPinList>> machineDyeWordPinData;
    std::optional<int> machineSingleTestIndex;
    std::optional<QString> machineArticleTitle;

    // Set by the page's first load; until then the head shows no figures.
    std::optional<int64_t> numberOfDefeatedPlayers;
    QString speedLevel;
    QStringList tip;
    std::vector<ScoreCell> scoreWidgets;
    QString evaluate;
    DyeWordPinList marks;
    ArticleParagraphs pa;
    // The ring's gradient; empty hides the ring.
    QList<QColor> colors;
    AiPaperPhoneme6V aiPaperPhoneme6V;
    Rx<bool> scoreCollapsed{false};
    Rx<bool> showFeedback{false};
    bool hasComment = false;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> taskComment;
};
