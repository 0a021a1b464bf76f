#include "new/base/base_page.h"

#include "new/base/base_page_back_button.h"

QWidget* BasePage::onAppBar() {
    return basePageBackBar(onActions());
}
