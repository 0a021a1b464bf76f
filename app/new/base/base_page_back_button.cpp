#include "new/base/base_page_back_button.h"

#include "new/route/get_extension.h"
#include "widget/desktop/desktop_back_bar.h"

DesktopBackBar* basePageBackBar(const QList<QWidget*>& actions, std::function<void()> onTap) {
    if (!onTap) {
        onTap = [] { GetExtension::backAuto(); };
    }
    auto* bar = new DesktopBackBar(std::move(onTap));
    for (QWidget* action : actions) {
        bar->addAction(action);
    }
    return bar;
}
