#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "utils/repeating_timer.h"
#include "widget/desktop/safe_input_formatter.h"

class CustomText;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class TextEditingController;

enum class InputType {
    username,
    phone,
    studentNumber,
    password,
    captcha,
    dropdown,
    realName,
    setPassword,
    confirmPassword,
};

// The text field of the desktop account screens. Its type decides the hint, the characters
// kept and their number, the keyboard, the masking and the trailing buttons (clear, reveal, or
// the code button with its 120 s count-down); one line of message text shows under the box,
// which turns red on error or when a name is too long.
class LoginInput : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 120;

    struct Options {
        InputType type = InputType::username;
        // Where the code goes; read at the tap.
        std::function<QString()> phoneNumber;
        std::optional<qreal> width;
        qreal height = 40;
        int codeType = 1;
        std::optional<QString> tips;
        std::optional<QString> hintText;
        bool isError = false;
        int maxLength = 30;
        // The choices of a drop-down field.
        QStringList choices;
        // The count-down's ticks (a QTimer unless a test gives its own).
        RepeatingTimerFactory timerFactory;
    };

    // `controller` belongs to the screen and must outlive the field.
    LoginInput(Options options, TextEditingController* controller, QWidget* parent = nullptr);
    ~LoginInput() override;

    // The member's own hint; none for a drop-down.
    static QString hintOf(InputType type);
    // The filter of the member's text; none for the members that keep everything unbounded.
    static std::optional<SafeInputFormatter> formatterOf(InputType type, int nameMaxLength);
    static bool isPasswordType(InputType type);
    static bool isNameType(InputType type);
    // Exactly 11 digits, a 1 and then 3 to 9.
    static bool isMobileNumber(const QString& text);

    QString message() const { return message_; }
    int countdown() const { return countdown_; }
    bool obscureText() const { return obscureText_; }
    bool nameTooLong() const;
    bool showsError() const;
    // Draws the box as wrong (or not) from now on.
    void setError(bool isError);
    QLineEdit* field() const { return field_; }
    QComboBox* dropdown() const { return dropdown_; }
    QWidget* clearButton() const { return clearButton_; }
    QWidget* revealButton() const { return revealButton_; }
    QWidget* codeButton() const { return codeButton_; }
    QString codeButtonText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildField(QHBoxLayout* row);
    void buildDropdown(QHBoxLayout* row);
    void updateVisibility();
    void handleEdit(const QString& text);
    void handleClear();
    void toggleObscure();
    void requestCode();
    void startCountdown();
    void tick();
    void setMessage(const QString& message);
    void refresh();

    Options options_;
    TextEditingController* controller_;
    QLineEdit* field_ = nullptr;
    QComboBox* dropdown_ = nullptr;
    QWidget* box_ = nullptr;
    QWidget* clearButton_ = nullptr;
    QWidget* revealButton_ = nullptr;
    QWidget* codeButton_ = nullptr;
    CustomText* codeText_ = nullptr;
    CustomText* messageLine_ = nullptr;
    bool hasText_ = false;
    bool obscureText_ = true;
    int countdown_ = 0;
    std::unique_ptr<RepeatingTimer> timer_;
    QString message_;
};
