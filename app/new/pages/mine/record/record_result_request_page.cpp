#include "new/pages/mine/record/record_result_request_page.h"

#include "new/pages/mine/record/record_result_request.h"
#include "new/route/navigator.h"

RecordResultRequestPage::RecordResultRequestPage(std::shared_ptr<RecordResultRequest> logic,
                                                 QWidget* parent)
    : BasePage(parent), logic_(std::move(logic)) {}

RecordResultRequestPage::~RecordResultRequestPage() {
    logic_->close();
}

QWidget* RecordResultRequestPage::onBuild() {
    return new QWidget();
}

void RecordResultRequestPage::showEvent(QShowEvent* event) {
    BasePage::showEvent(event);
    if (logic_->isInitialised()) {
        return;
    }
    const Route* route = Route::of(this);
    logic_->start(route ? route->arguments() : QVariant());
    QMetaObject::invokeMethod(
        this, [logic = logic_] { logic->ready(); }, Qt::QueuedConnection);
}
