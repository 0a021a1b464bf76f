/*
 * Answers every call with an empty QString; no argument affects the result, and the paper passed
 * by reference stays unchanged.
 */
#include "page/exam/basic_train/basic_train_sub_type_score.h"

QString processSubTypeScore(TrainAiPaper& paper, const std::vector<DyeWordPin>& pins, int subType,
                            const QString& combinePy,
                            const std::optional<TrainTypeModelEntity>& entity) {
    (void)paper;
    (void)pins;
    (void)subType;
    (void)combinePy;
    (void)entity;
    return QString();
}
