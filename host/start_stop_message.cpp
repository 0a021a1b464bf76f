#include "start_stop_message.h"

#include <QMessageBox>
#include <QPushButton>

namespace host {

void ShowStartStopMessage(const QString& message, const QString& details) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("无法启动"), message);
    box.addButton(QStringLiteral("退出"), QMessageBox::AcceptRole);
    box.setDetailedText(details);
    box.exec();
}

}  // namespace host
