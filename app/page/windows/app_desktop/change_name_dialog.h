#pragma once

#include "page/windows/app_desktop/account_dialog.h"

// "修改用户名": one name field of at most 10 characters; a taken name is sent to the settings'
// rename, and the header hears of a new one.
class ChangeNameDialog : public AccountDialogContent {
    Q_OBJECT

public:
    static inline const QString kTag = QStringLiteral("changeName");

    explicit ChangeNameDialog(QWidget* parent = nullptr);
    static void show();

    TextEditingController* textController() const { return textController_; }
    QCoro::Task<void> confirm() override;

private:
    TextEditingController* textController_ = nullptr;
};
