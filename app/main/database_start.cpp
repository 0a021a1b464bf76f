/*
 * Halts the start when the local database cannot be made ready: the failure is logged first, then
 * shown, then thrown to the caller.
 */
#include "main/database_start.h"

#include <utility>

#include <QCoreApplication>

#include "database/app_database.h"
#include "lib_base/dialog_builder/desktop_notice_dialog.h"
#include "new/pages/start/start_logic.h"
#include "utils/clog.h"

void showStartStopNotice(const QString& message) {
    DesktopNotice notice;
    notice.title = QStringLiteral("无法启动");
    notice.message = message;
    notice.buttonLabel = QStringLiteral("退出");
    notice.tag = QStringLiteral("start_stop_notice");
    // Its button, its close cross and Esc all end the program.
    notice.onClosed = [] { QCoreApplication::exit(1); };
    showDesktopNotice(std::move(notice));
}

void startFreshDatabaseOrStop(AppDatabase& database, const StartStopNotice& notice) {
    if (database.startFresh()) {
        return;
    }
    const QString path = database.path();
    // openError() can be empty when the file opened but its tables were not created; the fixed
    // text then keeps the log from ending without a reason.
    const QString error =
        database.openError().isEmpty() ? QStringLiteral("表创建失败") : database.openError();
    clog(QStringLiteral("无法打开本地数据库 ") + path + QStringLiteral(": ") + error);
    notice(QStringLiteral("无法打开本地数据库，程序无法启动。\n") + path);
    // Needed besides the notice, which ends the program only once it is closed.
    throw StartStopped("the local database cannot be opened: " + path.toStdString());
}
