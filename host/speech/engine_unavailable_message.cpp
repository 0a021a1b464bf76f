#include "speech/engine_unavailable_message.h"

#include <QApplication>
#include <QMessageBox>

namespace host {

void ShowEngineUnavailableMessage(const QStringList& foldersTried) {
    // Loads also happen on speech workers: the message is shown from the UI thread.
    QMetaObject::invokeMethod(
        qApp,
        [foldersTried] {
            auto* box = new QMessageBox(
                QMessageBox::Warning, QStringLiteral("Sonara"),
                QStringLiteral("未能加载语音评测引擎，录音无法评分。请重新安装本程序。"),
                QMessageBox::Ok, QApplication::activeWindow());
            box->setDetailedText(QStringLiteral("已查找的文件夹：\n") + foldersTried.join(u'\n'));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        },
        Qt::QueuedConnection);
}

}  // namespace host
