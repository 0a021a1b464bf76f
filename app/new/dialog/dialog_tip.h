#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QFuture>
#include <QString>
#include <QWidget>

#include "framework/rx.h"
#include "new/enums/tip_button_type.h"

class DelayScheduler;
class TextView;

// What a tip dialog shows: an optional picture, a bold title, a text, an optional cancel button
// that closes the dialog before its action, and a confirm button whose action closes the dialog
// itself; with a count-down the dialog closes by itself.
struct DialogTipOptions {
    TipButtonType buttonType = TipButtonType::white;
    QString image;  // none when empty
    qreal imageWidth = 0;
    qreal imageHeight = 0;
    QString title;
    QString content;
    Qt::Alignment contentAlign = Qt::AlignCenter;
    QString confirmText;
    QColor confirmColor = QColor::fromRgba(0xFF2BC5D6);
    std::optional<QString> cancelText;  // no cancel button when none
    qreal radius = 8;
    int countdown = 0;  // seconds; 0 for none
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

class DialogTip : public QWidget {
    Q_OBJECT
public:
    // The count-down ticks on `scheduler` (the context's when null).
    explicit DialogTip(DialogTipOptions options, DelayScheduler* scheduler = nullptr,
                       QWidget* parent = nullptr);

    // Opens it as a centred dialog; the future finishes once it has closed.
    static QFuture<void> show(DialogTipOptions options);
    // Closes the topmost dialog.
    static void dismiss();

    void tapCancel();
    void tapConfirm();
    int remainingSeconds() const { return remaining_.value(); }
    QWidget* cancelButton() const { return cancelButton_; }
    QWidget* confirmButton() const { return confirmButton_; }

private:
    void tick();
    QString confirmLabel() const;

    DialogTipOptions options_;
    DelayScheduler& scheduler_;
    Rx<int> remaining_{0};
    TextView* confirmView_ = nullptr;
    QWidget* cancelButton_ = nullptr;
    QWidget* confirmButton_ = nullptr;
};
