#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QString>
#include <QWidget>

// Where a grab named <name>.png for a person to look at goes: the folder that SONARA_GRAB_DIR
// names when it is set, else build/tests/controls/, made when missing; empty when it cannot be.
inline QString controlGrabPath(const QString& name) {
    const QString chosen = qEnvironmentVariable("SONARA_GRAB_DIR");
    const QDir folder(chosen.isEmpty()
                          ? QCoreApplication::applicationDirPath() + QStringLiteral("/controls")
                          : chosen);
    if (!folder.mkpath(QStringLiteral("."))) {
        return {};
    }
    return folder.filePath(name + QStringLiteral(".png"));
}

// Saves what `widget` shows as the grab `name`.
inline bool saveControlGrab(QWidget& widget, const QString& name) {
    const QString path = controlGrabPath(name);
    if (path.isEmpty()) {
        return false;
    }
    // Laid out as the next frame would show it: a rebuilt section's layout runs on a posted event.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    return widget.grab().save(path);
}
