/*
 * Opens the pages that the QR flow left waiting, 400 ms after a login that came from that flow.
 */
#include "page/login/password/qr_follow_up.h"

#include <chrono>

#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "platform_channel/qr_code_utils.h"

namespace {

void runQrFollowUp(TaskSet& tasks) {
    if (QrCodeUtils::practiceIndex() != QrCodeUtils::kNoPractice) {
        QrCodeUtils::goPracticePage();
        QrCodeUtils::setPracticeIndex(QrCodeUtils::kNoPractice);
    }
    // Taken into a local first, so the address can be passed on and then cleared from the shared
    // state.
    const QString address = QrCodeUtils::pendingH5Address();
    if (!address.isEmpty()) {
        tasks.start(QrCodeUtils::goH5Page(address));
        QrCodeUtils::setPendingH5Address(QString());
    }
}

}  // namespace

void scheduleQrFollowUp(TaskSet& tasks, LoginEntryType entryType, DelayScheduler& delays) {
    if (entryType != LoginEntryType::qrcode) {
        return;
    }
    // The TaskSet is captured by reference and must still exist when the delay ends.
    delays.schedule(std::chrono::milliseconds(400), nullptr, [&tasks] { runQrFollowUp(tasks); });
}
