#pragma once

#include "lib_base/base/qv_base_page_less.h"
#include "new/base/base_page_back_button.h"

// The application's page bound to controller T: the "返回" button as its title.
template <class T>
class BasePageLess : public QVBasePageLess<T> {
public:
    using QVBasePageLess<T>::QVBasePageLess;

protected:
    QWidget* onTitleWidget() override { return basePageBackButton(); }
};
