#pragma once

#include "base/base_page_state_fit.h"

// The full introduction of the regional papers as a column of pictures, with a bar that goes
// back to the practice.
class AreaPaperIntroPage : public BasePageStateFit {
    Q_OBJECT
public:
    explicit AreaPaperIntroPage(QWidget* parent = nullptr) : BasePageStateFit(parent) {}

protected:
    QColor backgroundColor() const override { return QColor::fromRgba(0xFFFFF8EC); }
    QWidget* buildUI() override;
};
