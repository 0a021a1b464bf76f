#pragma once

#include <QString>

// The names callers open by.
namespace RouteNames {
inline const QString kStart = QStringLiteral("/start");
inline const QString kQrCode = QStringLiteral("/qrCode");
inline const QString kMain = QStringLiteral("/main");        // the desktop login window
inline const QString kMainWin = QStringLiteral("/mainWin");  // the main window frame
// Registered; nothing opens them.
inline const QString kOneLogin = QStringLiteral("/oneLogin");
inline const QString kLogin = QStringLiteral("/login");
}  // namespace RouteNames
