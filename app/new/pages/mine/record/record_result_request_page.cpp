/*
 * Ties the life of the controller to that of the page: showing the page starts it on the route,
 * destroying the page closes it. The content widget is empty because the controller's reply is not
 * displayed.
 */
#include "new/pages/mine/record/record_result_request_page.h"

#include "lib_base/route/route_controller_start.h"
#include "new/pages/mine/record/record_result_request.h"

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
    startOnRoute(logic_, this);
}
