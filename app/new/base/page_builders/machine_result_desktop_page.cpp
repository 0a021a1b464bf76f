/*
 * Holds one builder for the whole process in a function-local static, created at first use;
 * setting replaces the earlier one, and reading before any set gives null.
 */
#include "new/base/page_builders/machine_result_desktop_page.h"

#include <utility>

namespace {

std::shared_ptr<MachineResultDesktopPage>& registeredMachineResultDesktopPage() {
    static std::shared_ptr<MachineResultDesktopPage> page;
    return page;
}

}  // namespace

void setMachineResultDesktopPage(std::shared_ptr<MachineResultDesktopPage> page) {
    registeredMachineResultDesktopPage() = std::move(page);
}

std::shared_ptr<MachineResultDesktopPage> machineResultDesktopPage() {
    return registeredMachineResultDesktopPage();
}
