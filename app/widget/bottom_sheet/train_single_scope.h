#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "entity/select_single_content.h"

class CustomText;

// The scope text of a single training: the syllable when one is given, else the initials and
// the finals, as "声母zh、ch，韵母ang".
QString singleTrainScopeText(const QString& combinePy,
                             const std::vector<SelectSingleContent>& items);

// "训练范围" and the box with the scope text, "重新选择" and its arrow.
class TrainSingleScope : public QWidget {
    Q_OBJECT
public:
    TrainSingleScope(const QString& text, std::function<void()> onReselect,
                     QWidget* parent = nullptr);

    QString text() const;
    QWidget* reselectText() const { return reselectText_; }
    QWidget* reselectArrow() const { return reselectArrow_; }

private:
    CustomText* text_;
    QWidget* reselectText_;
    QWidget* reselectArrow_;
};
