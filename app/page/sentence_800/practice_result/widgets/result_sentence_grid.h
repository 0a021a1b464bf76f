#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "page/sentence_800/practice_result/result_sentence_item.h"

class ResultSentenceCard;
class TaskSet;

// The review cards two to a row, in order; an odd last card keeps to the left half.
class ResultSentenceGrid : public QWidget {
    Q_OBJECT
public:
    ResultSentenceGrid(TaskSet& tasks, const std::vector<ResultSentenceItem>& items,
                       std::function<void(const ResultSentenceItem&)> onFavorite,
                       QWidget* parent = nullptr);
    const std::vector<ResultSentenceCard*>& cards() const { return cards_; }
    int rowCount() const { return rowCount_; }

private:
    std::vector<ResultSentenceCard*> cards_;
    int rowCount_ = 0;
};
