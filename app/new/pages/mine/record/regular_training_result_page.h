#pragma once

#include <memory>

#include "new/pages/mine/record/record_result_request_page.h"

class RegularTrainingResultLogic;

// The screen of "/mine/RegularTrainingResult": asks for a stored word-training result named by the
// route's argument and shows nothing of its own. It registers its logic while it exists.
class RegularTrainingResultPage : public RecordResultRequestPage {
    Q_OBJECT
public:
    explicit RegularTrainingResultPage(QWidget* parent = nullptr);
    ~RegularTrainingResultPage() override;

    RegularTrainingResultLogic& logic() const { return *logic_; }

private:
    explicit RegularTrainingResultPage(std::shared_ptr<RegularTrainingResultLogic> logic,
                                       QWidget* parent);

    std::shared_ptr<RegularTrainingResultLogic> logic_;
};
