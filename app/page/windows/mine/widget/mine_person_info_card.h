#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "entity/count_task_status_entity.h"

class CustomText;

// What the learner's figures are made of, gathered from the holders that keep them.
struct MinePersonSources {
    int machineExamCount = 0;
    std::optional<double> predictedScore;
    CountTaskStatusEntity taskCounts{0, 0, 0, 0};
    int64_t point = 0;
    int64_t signNum = 0;
    int64_t studySeconds = 0;
};

// One tile: "-" stands for a figure of 0 or none, the unit still follows.
struct MinePersonFigure {
    QString title;
    QString value;
    QString unit;
    QString icon;
    bool numberFont = true;  // the grade is text
};

// The "个人数据" card: the learner's seven figures side by side.
class MinePersonInfoCard : public QWidget {
    Q_OBJECT
public:
    explicit MinePersonInfoCard(const MinePersonSources& sources, QWidget* parent = nullptr);
    // A card of the same tiles under another title.
    MinePersonInfoCard(const QString& title, const std::vector<MinePersonFigure>& shown,
                       QWidget* parent = nullptr);

    static std::vector<MinePersonFigure> figures(const MinePersonSources& sources);

    // The value views, in tile order.
    const std::vector<CustomText*>& values() const { return values_; }

private:
    QWidget* tile(const MinePersonFigure& figure);

    std::vector<CustomText*> values_;
};
