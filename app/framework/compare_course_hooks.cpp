/*
 * Gives the context's single set of hooks, made at first use.
 */
#include "framework/compare_course_hooks.h"

#include "framework/app_context.h"

CompareCourseHooks& compareCourseHooks() {
    return AppContext::current("The compare course's hooks").state<CompareCourseHooks>();
}
