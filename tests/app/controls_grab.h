#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QString>
#include <QWidget>

// Saves what `widget` shows as <name>.png, for a person to look at: in the folder that
// SONARA_GRAB_DIR names when it is set, else in build/tests/controls/.
inline bool saveControlGrab(QWidget& widget, const QString& name) {
    const QString chosen = qEnvironmentVariable("SONARA_GRAB_DIR");
    QDir folder(chosen.isEmpty()
                    ? QCoreApplication::applicationDirPath() + QStringLiteral("/controls")
                    : chosen);
    if (!folder.mkpath(QStringLiteral("."))) {
        return false;
    }
    // Laid out as the next frame would show it: a rebuilt section's layout runs on a posted event.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    return widget.grab().save(folder.filePath(name + QStringLiteral(".png")));
}
