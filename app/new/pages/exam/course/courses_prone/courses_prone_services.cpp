/*
 * Joins the course services with the application's media engine factory and its shared context
 * training engine.
 */
#include "new/pages/exam/course/courses_prone/courses_prone_services.h"

#include "lib_audio_record/media_engines.h"
#include "utils/test/context_train_engine.h"

CoursesProneServices CoursesProneServices::system(const CoursesServices& courses) {
    return {courses, &createMediaEngine, contextTrainEngine()};
}
