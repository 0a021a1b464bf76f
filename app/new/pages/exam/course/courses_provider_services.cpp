/*
 * Finds the course services in a slot kept by the current application context and refuses to hand
 * them out before the slot is filled.
 */
#include "new/pages/exam/course/courses_provider_services.h"

#include <stdexcept>

#include "framework/app_context.h"

CoursesProviderServices& coursesProviderServices() {
    return AppContext::current("The course providers' services").state<CoursesProviderServices>();
}

const CoursesServices& providedCoursesServices() {
    const CoursesProviderServices& slot = coursesProviderServices();
    if (!slot.services) {
        throw std::logic_error("The course providers' services were not handed in");
    }
    return *slot.services;
}
