#pragma once

#include "base/desktop_base_page_state_fit.h"

// The catalogue of the compare courses: two tabs of course cards.
class CompareChapterListDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit CompareChapterListDeskTopPage(QWidget* parent = nullptr);
    ~CompareChapterListDeskTopPage() override;

protected:
    QWidget* buildUI() override;
};
