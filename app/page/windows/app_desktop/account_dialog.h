#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "widget/desktop/login_input.h"

class QVBoxLayout;
class TextEditingController;

// The body of an account dialog of the user menu: its fields and its confirm step, which
// validates locally, asks the account services and closes the dialog on success. Presses of
// "确定" while a confirm runs are ignored.
class AccountDialogContent : public QWidget {
    Q_OBJECT

public:
    explicit AccountDialogContent(QWidget* parent = nullptr);

    // The press of "确定"; the step runs on without its caller.
    void startConfirm();
    bool busy() const { return busy_; }
    virtual QCoro::Task<void> confirm() = 0;

signals:
    // The confirm button may be pressed (for the dialogs that govern it).
    void confirmEnabledChanged(bool enabled);

protected:
    // A label line over a field.
    void addLabel(const QString& text);
    // A field on a text controller owned by the dialog.
    LoginInput* addField(LoginInput::Options options, TextEditingController** controller);
    QVBoxLayout* column() const { return column_; }

private:
    static QCoro::Task<void> runConfirm(QPointer<AccountDialogContent> dialog);

    QVBoxLayout* column_;
    bool busy_ = false;
};

// Shows `content` in a 356-unit desktop dialog titled `title` under `tag`, with "确定" running
// its confirm step and "取消" closing it. With `validated` the confirm button follows the
// content's confirmEnabledChanged, starting disabled.
void showAccountDialog(AccountDialogContent* content, const QString& title, const QString& tag,
                       bool validated = false);
