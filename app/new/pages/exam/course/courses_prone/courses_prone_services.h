#pragma once

#include <memory>

#include "lib_audio_record/media_engine.h"
#include "new/pages/exam/course/courses_services.h"

class TrainEngine;

// What the prone-word course plays, records and evaluates with.
struct CoursesProneServices {
    CoursesServices courses;
    // The videos' and the practice row's players.
    MediaEngineFactory engines;
    // The speech engine of the word and character practice.
    std::shared_ptr<TrainEngine> engine;

    // The application's players and engine.
    static CoursesProneServices system(const CoursesServices& courses);
};
