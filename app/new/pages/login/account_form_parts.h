#pragma once

#include <functional>

#include <QCoroTask>

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "widget/desktop/login_input.h"

class CustomText;
class TextEditingController;
class QMouseEvent;
class QVBoxLayout;
class TaskSet;

// The wide button of the account forms: accent fill at full opacity while the form is ready,
// at half opacity otherwise; it takes taps in both looks, the form decides what they do.
class AccountFormButton : public QWidget {
    Q_OBJECT
public:
    AccountFormButton(QString label, std::function<void()> onTap, QWidget* parent = nullptr);

    void setReady(bool ready);
    void setLabel(const QString& label);
    bool isReady() const { return ready_; }
    QString label() const;
    // What a tap runs (keyboard activation and tests).
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    CustomText* label_;
    bool ready_ = false;
};

// The column every account panel is laid out in: 78 units from each side, starting 68 below
// the panel's top.
QVBoxLayout* accountFormColumn(QWidget* panel);
// The title line, with the back arrow in front when `onBack` is given.
QWidget* accountFormTitle(const QString& title, std::function<void()> onBack = {});
// The secondary line under a title.
CustomText* accountFormSubtitle(const QString& text, qreal designSize);
// A press of a form's button: nothing while its request runs, the toast `notReady` while the
// form is incomplete, else the request, started now.
void pressAccountButton(TaskSet& tasks, bool busy, bool ready, const QString& notReady,
                        const std::function<QCoro::Task<void>()>& request);
// A line of text centred in its width.
CustomText* centredAccountText(const QString& text, const QVariantMap& style, const QColor& color);
// A vertical gap of design units.
void addAccountFormGap(QVBoxLayout* column, qreal design);

// A field of the account forms, 256 units wide; a code field sends its code of `codeType` to
// the number `phone` gives at the tap.
LoginInput* accountFormField(InputType type, TextEditingController* controller,
                             qreal designHeight = 40, std::function<QString()> phone = {},
                             int codeType = 1);
// Gives the field the keyboard once its panel shows, so that typing goes on from the step
// before without a click.
void focusWhenShown(LoginInput* input);
// A new password is ready to go: an SMS code of 6, a password of at least 6 and the same
// password once more.
bool isNewPasswordReady(const QString& code, const QString& password, const QString& confirm);
