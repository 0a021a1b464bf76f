#include "new/pages/task/task_content_component.h"

#include "framework/controller_registry.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/extension/string_extension.h"
#include "theme/kx_theme.h"

TaskContentComponent::TaskContentComponent(TaskSet& tasks, int64_t index, QWidget* parent)
    : BaseRefreshLoadLess(parent), index_(index) {
    auto state = std::make_shared<TaskContentState>();
    state->index = index;
    // A component of the same status made before this one is gone gives its tag over.
    ControllerRegistry& registry = ControllerRegistry::instance();
    registry.remove<TaskContentLogic>(onTag());
    registered_ =
        registry.putPermanent(std::make_shared<TaskContentLogic>(tasks, std::move(state)), onTag());
}

TaskContentComponent::~TaskContentComponent() {
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.find<TaskContentLogic>(onTag()) == registered_) {
        registry.remove<TaskContentLogic>(onTag());
    }
}

QWidget* TaskContentComponent::onItem(int, const ZelTestDuxueTasksData& item) {
    StringExtension::TextOptions text;
    text.color = QColor(KXTheme::kBaseTextColor);
    ContainerBox::Options card;
    card.margin = QMarginsF(16, 6, 16, 6);
    card.padding = QMarginsF(16, 12, 16, 12);
    card.decoration.color = Qt::white;
    card.decoration.borderRadius = BorderRadius::circular(12);
    return new ContainerBox(StringExtension::toText(item.taskTitle, 16, text), card);
}
