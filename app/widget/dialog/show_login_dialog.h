#pragma once

#include <QString>

struct ControlsServices;

// The prompt to log in first (title "请先登录", the message, "立即登录"), shown when a scanned
// code is to open a page while nobody is logged in. "立即登录" closes it and opens the phone
// login for a scanned code 200 ms later, on the services' scheduler.
void showLoginDialog(const QString& message, const ControlsServices& services);

// The notice that a scanned code is not one the app opens ("请扫描正确的二维码", "知道了").
void showUnsupportedQrcodeDialog();
