#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QString>
#include <QWidget>

// Saves what `widget` shows as build/tests/controls/<name>.png, for a person to look at.
inline bool saveControlGrab(QWidget& widget, const QString& name) {
    QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("controls"));
    // Laid out as the next frame would show it: a rebuilt section's layout runs on a posted event.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    return widget.grab().save(folder.filePath(QStringLiteral("controls/") + name + ".png"));
}
