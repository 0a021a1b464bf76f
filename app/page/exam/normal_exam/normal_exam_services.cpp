/*
 * Looks the holder up in the current application context at each call and throws std::logic_error
 * while its services pointer is still null.
 */
#include "page/exam/normal_exam/normal_exam_services.h"

#include <stdexcept>

#include "framework/app_context.h"

const NormalExamServices& normalExamProviderServices() {
    const NormalExamProviderServices& held =
        AppContext::current("The normal exam's providers").state<NormalExamProviderServices>();
    if (!held.services) {
        throw std::logic_error("The normal exam's services were not handed in");
    }
    return *held.services;
}
