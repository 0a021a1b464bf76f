#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

// Saves what `widget` shows as build/tests/controls/<name>.png, for a person to look at.
inline bool saveControlGrab(QWidget& widget, const QString& name) {
    QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("controls"));
    return widget.grab().save(folder.filePath(QStringLiteral("controls/") + name + ".png"));
}
