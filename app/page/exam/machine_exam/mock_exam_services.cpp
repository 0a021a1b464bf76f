/*
 * Keeps the mock exam's services in the application context, so that providers the context builds
 * can fetch them without being handed a reference.
 */
#include "page/exam/machine_exam/mock_exam_services.h"

#include <QtGlobal>

#include "framework/app_context.h"

namespace {

struct InstalledMockExamServices {
    std::shared_ptr<const MockExamServices> services;
};

}  // namespace

void installMockExamServices(AppContext& context,
                             std::shared_ptr<const MockExamServices> services) {
    context.state<InstalledMockExamServices>().services = std::move(services);
}

const MockExamServices& installedMockExamServices() {
    const auto& installed =
        AppContext::current("The mock exam's services").state<InstalledMockExamServices>();
    if (!installed.services) {
        qFatal("The mock exam's services are used before the composition installed them");
    }
    // Valid while this installation lasts; a later install releases the old bundle unless someone
    // else holds it.
    return *installed.services;
}
