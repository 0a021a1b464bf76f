#pragma once

#include <memory>

#include "new/base/base_page.h"

class RecordResultRequest;

// The frame of a stored result's page: the base page's app bar over nothing of its own. It
// starts its controller with the route's argument when first shown, readies it after that
// frame and closes it when it goes.
class RecordResultRequestPage : public BasePage {
    Q_OBJECT
protected:
    explicit RecordResultRequestPage(std::shared_ptr<RecordResultRequest> logic,
                                     QWidget* parent = nullptr);
    ~RecordResultRequestPage() override;

    QWidget* onBuild() override;
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<RecordResultRequest> logic_;
};
