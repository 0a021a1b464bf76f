#pragma once

#include <functional>

#include <QString>

// A desktop dialog that tells the learner one thing: a title, a message and one button that
// closes it.
struct DesktopNotice {
    QString title;
    QString message;
    QString buttonLabel = QStringLiteral("知道了");
    QString tag;
    // However it closes: its button, its close cross or Esc.
    std::function<void()> onClosed;
};

void showDesktopNotice(DesktopNotice notice);
