#pragma once

#include "lib_base/base/qv_base_page.h"

// The application's page with state: the "返回" button as its title.
class BasePage : public QVBasePage {
    Q_OBJECT
public:
    using QVBasePage::QVBasePage;

protected:
    QWidget* onTitleWidget() override;
    QString onBackImage() override { return QStringLiteral("rkl/actionbar_ic_back_black"); }
};
