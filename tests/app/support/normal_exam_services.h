#pragma once

#include <memory>

#include "framework/app_context.h"
#include "main/normal_exam_composition.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "support/test_app_context.h"

// The normal exam's services over the innermost test context, filled as the composition root
// fills them and kept for that context's life.
inline const NormalExamServices& testNormalExamServices() {
    struct Held {
        std::shared_ptr<const NormalExamServices> services;
    };
    AppContext& context = TestAppContext::current().context();
    Held& held = context.state<Held>();
    if (!held.services) {
        held.services = composeNormalExamServices(context);
    }
    return *held.services;
}
