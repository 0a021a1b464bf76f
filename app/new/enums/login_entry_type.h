#pragma once

#include <QString>

// Where a login was started: anywhere, or by the QR-code flow (which follows the login up).
enum class LoginEntryType { normal, qrcode };

// "loginEntryType." followed by the member name.
QString toString(LoginEntryType value);
