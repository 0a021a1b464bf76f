#include "lib_base/utils/local_record_damage_notice.h"

#include "framework/app_context.h"
#include "framework/ui_presenter.h"

LocalRecordDamageNotice& LocalRecordDamageNotice::instance() {
    return AppContext::current("The local record damage notice").state<LocalRecordDamageNotice>();
}

void LocalRecordDamageNotice::report() {
    reported_ = true;
    showOnce();
}

void LocalRecordDamageNotice::viewReady() {
    viewReady_ = true;
    showOnce();
}

void LocalRecordDamageNotice::showOnce() {
    if (!reported_ || !viewReady_ || shown_) {
        return;
    }
    shown_ = true;
    uiPresenter().toast(kText, kSeconds);
}
