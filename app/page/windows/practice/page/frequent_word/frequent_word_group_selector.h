#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/rx.h"

// One choice of a group selector: its label and the group index it selects.
struct GroupChoice {
    QString label;
    int index;
};

// The group selector of a tab: a row of chips, and for the frequent words the speech-bubble box
// of the eight sub-groups of "其他" as radio items. It follows the selected index it is given;
// every click goes through the guarded click.
class FrequentWordGroupSelector : public QWidget {
    Q_OBJECT
public:
    enum class Kind { frequent, collect };

    // `onChipClicked` runs after a chip set the index (a radio item only sets it).
    FrequentWordGroupSelector(Kind kind, Rx<int>& selected, std::function<void()> onChipClicked,
                              QWidget* parent = nullptr);

    static const std::vector<GroupChoice>& chipChoices(Kind kind);
    // The sub-groups of "其他", indexes 4 to 11.
    static const std::vector<GroupChoice>& radioChoices();
    // Whether the chip is shown selected for the index: its own, or any sub-group for "其他".
    static bool chipSelects(const GroupChoice& chip, int selected);

    // The controls of the current look, by position; none outside.
    QWidget* chip(int position) const { return chips_.value(position); }
    QWidget* radio(int position) const { return radios_.value(position); }
    bool isChipSelected(int position) const;
    bool isRadioMarked(int position) const;

private:
    void build();
    QWidget* buildChip(const GroupChoice& choice);
    QWidget* buildRadio(const GroupChoice& choice);

    Kind kind_;
    Rx<int>& selected_;
    std::function<void()> onChipClicked_;
    QPointer<QWidget> content_;
    QList<QWidget*> chips_;
    QList<QWidget*> radios_;
};
