#pragma once

#include <functional>

#include <QString>

#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"

class TextView;

// A desktop dialog that tells the learner one thing: a title, a message and one button that
// closes it.
struct DesktopNotice {
    QString title;
    QString message;
    QString buttonLabel = QStringLiteral("知道了");
    QString tag;
    // However it closes: its button, its close cross or Esc.
    std::function<void()> onClosed;
    // Whether it stays when the page it opened over goes.
    bool outlivesPage = false;
};

void showDesktopNotice(DesktopNotice notice);

// The look such a notice shares with a short question of the same kind: its message text, and
// its card's options (the title at the left, the notice's width).
TextView* desktopNoticeMessage(const QString& text);
BaseDialogDesktopOptions desktopNoticeOptions(const QString& title);
