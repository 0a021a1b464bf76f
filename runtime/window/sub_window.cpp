#include "window/sub_window.h"

#include <QVBoxLayout>

namespace runtime {

SubWindow::SubWindow(const RuntimeProject& project)
    : controller_(kPhysicalWidth, kPhysicalHeight, project) {
    RuntimeView* view = controller_.view();
    if (!view) {
        return;
    }
    resize(view->size());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
}

}  // namespace runtime
