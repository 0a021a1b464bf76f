#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "framework/rx.h"

class TextView;

// One part score of a report: its value text over its name, the value in its colour.
struct ScoreCell {
    QString name;
    QString value;
    QColor color;

    friend bool operator==(const ScoreCell&, const ScoreCell&) = default;
};

// The white card of a report's part scores in equal-width columns (six on wide screens, else
// three). From four cells on, a toggle under them folds the cells to their first row and back;
// with fewer a small gap stands there.
class ScoreCellsCard : public QWidget {
    Q_OBJECT
public:
    // `folded` is the page's fold state: the card shows it and the toggle flips it.
    ScoreCellsCard(const std::vector<ScoreCell>& cells, Rx<bool>& folded,
                   QWidget* parent = nullptr);

    // The cells, folded as the page's state says; none until the normal exam installed them.
    QWidget* grid() const { return grid_; }
    // None with fewer than four cells.
    QWidget* foldButton() const { return foldButton_; }
    TextView* foldLabel() const { return foldLabel_; }

private:
    void showFold(bool folded);

    QWidget* grid_ = nullptr;
    QWidget* foldButton_ = nullptr;
    TextView* foldLabel_ = nullptr;
};
