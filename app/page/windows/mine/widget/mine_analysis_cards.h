#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "entity/ai_paper.h"
#include "entity/exam_score_total_info_entity.h"

class DelayScheduler;
struct MineDesktopModel;

// The four analysis cards of the personal centre. A card with a load state runs `onRetry` from
// its retry button and its animation on `delays`.

// "成绩曲线": the ten newest of `machineResults` (newest first) on the score curve.
QWidget* mineScoreCurveCard(const std::vector<AiPaper>& machineResults);
// "声调分析": the four tones' rings.
QWidget* mineToneCard(const MineDesktopModel& model, std::function<void()> onRetry,
                      DelayScheduler& delays);
// "发音分析": the radar of the five error categories' averages.
QWidget* minePronunciationCard(const ExamScoreTotalInfoEntity& totals);
// "任务统计": the rose of the task counts.
QWidget* mineTaskCard(const MineDesktopModel& model, std::function<void()> onRetry,
                      DelayScheduler& delays);

// The score curve's entries of the ten newest papers, newest first.
QList<QVariantMap> mineScoreCurveEntries(const std::vector<AiPaper>& machineResults);
