/*
 * Puts text on the system clipboard and shows a toast for success or failure, turning standard
 * exceptions into a logged false.
 */
#include <stdexcept>

#include <QClipboard>
#include <QGuiApplication>

#include "framework/ui_presenter.h"
#include "utils/clog.h"
#include "utils/string_utils.h"

bool StringUtils::copyToClipboard(const QString& text) {
    try {
        // QGuiApplication::clipboard() needs a GUI application; with a console one, or none, the
        // cast gives null and the throw below leads to the common failure path.
        QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? QGuiApplication::clipboard()
                                    : nullptr;
        if (!clipboard) {
            throw std::runtime_error("no clipboard without a GUI application");
        }
        clipboard->setText(text);
        uiPresenter().toast(QStringLiteral("复制成功"));
        return true;
    } catch (const std::exception& error) {
        uiPresenter().toast(QStringLiteral("复制失败"));
        clog(QStringLiteral("copyToClipboard ") + QString::fromUtf8(error.what()));
        return false;
    }
}
