#pragma once

#include <functional>

#include <QFuture>
#include <QString>
#include <QWidget>

// What a tip dialog shows: a bold title, a text, an optional left button that closes the dialog
// before its action, and a right button whose action closes the dialog itself.
struct DialogTipOptions {
    QString title;
    QString text;
    QString leftLabel;  // no left button when empty
    std::function<void()> onLeft;
    QString rightLabel;
    std::function<void()> onRight;
};

class DialogTip : public QWidget {
    Q_OBJECT
public:
    explicit DialogTip(DialogTipOptions options, QWidget* parent = nullptr);

    // Opens it as a centred dialog; the future finishes once it has closed.
    static QFuture<void> show(DialogTipOptions options);
    // Closes the topmost dialog.
    static void dismiss();

    void tapLeft();
    void tapRight();

private:
    DialogTipOptions options_;
};
