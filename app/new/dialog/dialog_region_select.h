#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "lib_base/widgets/decorated_box.h"

class QVBoxLayout;
class ReboundPicker;
class TaskSet;

// The regions offered when the service's list cannot be had: display names and their codes,
// in the same order.
struct RegionChoices {
    QStringList names;
    QStringList codes;
};
const RegionChoices& builtInRegions();

// Lets the learner choose the region of the test: the service's list (or the built-in one) on a
// rebound picker, preselected with the stored or the proposed region; the confirm saves the
// choice to the service and the stored user and closes with the region's name as the result.
class DialogRegionSelect : public DecoratedBox {
    Q_OBJECT
public:
    // Closes the dialog with its result (no value: closed without a choice); by default the
    // root navigator's top route is popped.
    using Close = std::function<void(const QVariant& result)>;

    // `tasks` owns the loads and the saving.
    explicit DialogRegionSelect(TaskSet& tasks, Close close = {}, QWidget* parent = nullptr);

    const QStringList& regionNames() const { return choices_.names; }
    const QString& selectedName() const { return selectedName_; }
    const QString& selectedCode() const { return selectedCode_; }
    bool isSaving() const { return saving_; }
    // None until the region list is known.
    ReboundPicker* picker() const { return picker_; }

    void confirm();
    void dismiss();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadProposedRegion();
    QCoro::Task<void> loadRegionList();
    QCoro::Task<void> saveSelection();
    void offer(RegionChoices choices);
    void select(int index);
    // A proposed region that comes after the picker moves the picker as well, so that the
    // region saved is the one shown.
    void propose(const QString& name);
    void finish(const QVariant& result);

    TaskSet& tasks_;
    Close close_;
    RegionChoices choices_;
    QString selectedName_;
    QString selectedCode_;
    bool saving_ = false;
    bool opened_ = false;
    bool finished_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* pickerSlot_ = nullptr;
    ReboundPicker* picker_ = nullptr;
};
