#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "constant/exam_grade_images.h"
#include "entity/ai_paper.h"
#include "entity/train_ai_paper.h"
#include "entity/train_data.h"
#include "new/enums/desktop_load_status.h"

// The learner's records: mock exams and trainings, newest first, the training statistics and
// the number of frequently misread words. Successive states share their lists. Fields in
// declaration order.
struct MachineExamResultRecordModel {
    // A record list was published since the last `clear`.
    bool dataLoaded = false;
    DesktopLoadStatus trainRecordLoadStatus = DesktopLoadStatus::loading;
    // False while an online load of the mock exams runs.
    bool dbSyncCompleted = true;
    // How the last load of the mock-exam list ended: online, or from the database.
    DesktopLoadStatus machineRecordLoadStatus = DesktopLoadStatus::loading;
    // The badge of each grade.
    std::map<QString, QString> examGradeImages = examGradeImageTable();
    // The label of a mock exam by its `roomType`.
    std::map<int64_t, QString> roomTypeNames = {
        {1, QStringLiteral("快速测试")},
        {2, QStringLiteral("全真测试")},
        {3, QStringLiteral("仿真考场")},
    };
    std::shared_ptr<std::vector<AiPaper>> machineResultList =
        std::make_shared<std::vector<AiPaper>>();
    // `trainType` 1.
    std::shared_ptr<std::vector<TrainAiPaper>> basicTrainResultList =
        std::make_shared<std::vector<TrainAiPaper>>();
    // `trainType` 2.
    std::shared_ptr<std::vector<TrainAiPaper>> intensityResultList =
        std::make_shared<std::vector<TrainAiPaper>>();
    std::optional<TrainData> trainData;
    std::optional<int> wrongWordCount;
};
