#include "main/database_start.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "database/app_database.h"
#include "new/pages/start/start_logic.h"
#include "utils/clog.h"

void showStartStopMessageBox(const QString& message) {
    auto* box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Sonara"), message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    // Closed by its button or by the window's close: either way the program ends.
    QObject::connect(box, &QDialog::finished, qApp, [] { QCoreApplication::exit(1); });
    box->show();
}

void startFreshDatabaseOrStop(AppDatabase& database, const StartStopNotice& notice) {
    if (database.startFresh()) {
        return;
    }
    const QString path = database.path();
    const QString error =
        database.openError().isEmpty() ? QStringLiteral("表创建失败") : database.openError();
    clog(QStringLiteral("无法打开本地数据库 ") + path + QStringLiteral(": ") + error);
    notice(QStringLiteral("无法打开本地数据库，程序无法启动。\n") + path);
    throw StartStopped("the local database cannot be opened: " + path.toStdString());
}
