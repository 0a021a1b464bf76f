/*
 * Lays the review's sentences out in rows of two cards, all built in the constructor, so changed
 * items need a new grid. The cards are kept in item order, the fillers left out, and each card
 * gets its own copy of the favourite callback.
 */
#include "page/sentence_800/practice_result/widgets/result_sentence_grid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "page/sentence_800/practice_result/widgets/result_sentence_card.h"

using SizeExtension::setWidthPx;

ResultSentenceGrid::ResultSentenceGrid(TaskSet& tasks, const std::vector<ResultSentenceItem>& items,
                                       std::function<void(const ResultSentenceItem&)> onFavorite,
                                       QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(10));
    // Steps by two: five items give first = 0, 2 and 4, so three rows, and the last row finds
    // index 5 past the end.
    for (size_t first = 0; first < items.size(); first += 2) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(setWidthPx(8));
        for (size_t index = first; index < first + 2; ++index) {
            if (index >= items.size()) {
                auto* empty = new QWidget;
                // An ignored width leaves the split to the equal stretch factors. Without this
                // filler a lone last card would spread over the whole row.
                empty->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                row->addWidget(empty, 1);
                continue;
            }
            auto* card = new ResultSentenceCard(tasks, items[index], onFavorite);
            card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(card, 1, Qt::AlignTop);
            cards_.push_back(card);
        }
        column->addLayout(row);
        ++rowCount_;
    }
}
