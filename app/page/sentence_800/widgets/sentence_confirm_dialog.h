#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

// A dialog button: its text on a fill inside a border, with press feedback; a tap runs the action.
class _DialogButton : public QWidget {
    Q_OBJECT
public:
    _DialogButton(const QString& text, QColor textColor, QColor fillColor, QColor borderColor,
                  std::function<void()> onTap, QWidget* parent = nullptr);

    // The part that takes the taps.
    QWidget* tapArea() const { return tapArea_; }

private:
    QWidget* tapArea_;
};

// The feature's yes/no question: a white panel with the title, the message, a close icon and, at
// the bottom right, the cancel button (when there is a cancel text) and the confirm button, red
// for a dangerous confirmation. Esc answers as the close icon does.
class SentenceConfirmDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kConfirmColor = 0xFF2BC5D6;
    static constexpr QRgb kDangerColor = 0xFFFF5259;
    static constexpr QRgb kCancelBorderColor = 0xFFE1E4E6;

    SentenceConfirmDialog(const QString& title, const QString& content, const QString& confirmText,
                          const std::optional<QString>& cancelText, bool dangerConfirm,
                          QWidget* parent = nullptr);

    // Asks for `context` in a modal dialog on the top-level navigator: true for the confirm
    // button, false for the cancel button, none for the close icon or a dismissal. Without a
    // context (its page gone) nothing is shown and the answer is none.
    static QCoro::Task<std::optional<bool>> show(
        QWidget* context, QString confirmText, QString content, QString title,
        std::optional<QString> cancelText = QStringLiteral("取消"), bool dangerConfirm = false);
    using QWidget::show;

    _DialogButton* confirmButton() const { return confirmButton_; }
    // None in the one-button form.
    _DialogButton* cancelButton() const { return cancelButton_; }
    QWidget* closeButton() const { return closeButton_; }

private:
    void answer(const QVariant& result);

    _DialogButton* confirmButton_ = nullptr;
    _DialogButton* cancelButton_ = nullptr;
    QWidget* closeButton_ = nullptr;
};
