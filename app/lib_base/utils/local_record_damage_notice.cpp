#include "lib_base/utils/local_record_damage_notice.h"

#include <utility>

#include "framework/ui_presenter.h"
#include "lib_base/utils/local_json_file.h"
#include "utils/clog.h"

void LocalRecordDamageNotice::report(const QString& path, const QString& reason) {
    if (!viewReady_) {
        reportedBeforeView_.append(path + QStringLiteral(" (") + reason + ')');
    }
    reported_ = true;
    showOnce();
}

bool LocalRecordDamageNotice::setAsideAndReport(const QString& path, const QString& reason) {
    const bool movedAside = LocalJsonFile::setAside(path, reason);
    report(path, reason);
    return movedAside;
}

void LocalRecordDamageNotice::viewReady() {
    viewReady_ = true;
    for (const QString& damaged : std::exchange(reportedBeforeView_, {})) {
        clog(QStringLiteral("local record damaged and set aside at start: ") + damaged);
    }
    showOnce();
}

void LocalRecordDamageNotice::showOnce() {
    if (!reported_ || !viewReady_ || shown_) {
        return;
    }
    shown_ = true;
    uiPresenter().toast(kText, kSeconds);
}
