#pragma once

#include <memory>

#include "lib_audio_record/media_engine.h"

class TrainEngine;

// What the prone-word course plays, records and evaluates with; the defaults are the
// application's.
struct CoursesProneServices {
    // The videos' and the practice row's players.
    MediaEngineFactory engines;
    // The speech engine of the word and character practice.
    std::shared_ptr<TrainEngine> engine;

    static CoursesProneServices system();
};
