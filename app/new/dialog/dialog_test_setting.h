#pragma once

#include <functional>

#include <QWidget>

#include "new/model/test_setting_model.h"

class SpUtil;
class TabController;

// The essay font-size panel: "标准", " 大 ", "特大", with "重置" and "确定" over a dimmed area.
// "确定" stores {"fontSize": n} under "testSetting" and runs the confirm callback; "重置" only
// moves the choice back to "标准".
class DialogTestSetting : public QWidget {
    Q_OBJECT
public:
    // The chosen size is stored in `preferences`.
    DialogTestSetting(SpUtil& preferences, std::function<void()> onConfirm,
                      QWidget* parent = nullptr);

    const TestSettingModel& setting() const { return setting_; }
    TabController* tabs() const { return tabs_; }
    QWidget* resetButton() const { return reset_; }
    QWidget* confirmButton() const { return confirm_; }

    // The stored setting; fontSize 1 when none is stored.
    static TestSettingModel stored(const SpUtil& preferences);

private:
    void reset();
    void confirm();

    SpUtil& preferences_;
    std::function<void()> onConfirm_;
    TestSettingModel setting_;
    TabController* tabs_;
    int lastIndex_ = 0;
    QWidget* reset_ = nullptr;
    QWidget* confirm_ = nullptr;
};
