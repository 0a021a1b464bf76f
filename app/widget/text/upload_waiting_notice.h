#pragma once

#include <QRgb>

class QWidget;

// The line a result page shows while its result is kept on this device and waits for the
// upload: "已保存，待上传", in `color` to suit the ground it stands on.
QWidget* uploadWaitingNotice(QRgb color);
