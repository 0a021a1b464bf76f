#include "start_stop_message.h"

#include <QMessageBox>

namespace host {

void ShowStartStopMessage(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("无法启动"), message);
    box.addButton(QStringLiteral("退出"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace host
