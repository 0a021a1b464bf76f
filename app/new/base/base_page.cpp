/*
 * Supplies the shared back button, with its default action, as title.
 */
#include "new/base/base_page.h"

#include "new/base/base_page_back_button.h"

QWidget* BasePage::onTitleWidget() {
    return basePageBackButton();
}
