#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>

#include "lib_base/base/base_getx_controller.h"
#include "new/model/test_setting_model.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_state.h"

class SpUtil;
class TaskSet;

// The text size of the essays for a stored choice: 1, 2 or 3; none for any other value.
std::optional<double> fanWenFontSizeOf(int64_t fontSize);

// The controller of one model essay: its text size and its paragraphs, fetched from the essay's
// text address once per topic record.
class FanWenItemLogic : public BaseGetXController {
    Q_OBJECT
public:
    // The text size starts from the setting stored in `preferences`.
    FanWenItemLogic(TaskSet& tasks, const SpUtil& preferences,
                    std::shared_ptr<FanWenItemState> state);

    FanWenItemState& state() const { return *state_; }

    QCoro::Task<> getData();
    // Another value than 1, 2 or 3 keeps the current size.
    void upTextFontSize(const TestSettingModel& setting);

signals:
    void updated();

protected:
    void onReady() override;

private:
    TaskSet& tasks_;
    const SpUtil& preferences_;
    std::shared_ptr<FanWenItemState> state_;
    bool fetching_ = false;
};
