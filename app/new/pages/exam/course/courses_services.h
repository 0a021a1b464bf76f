#pragma once

#include <functional>
#include <vector>

#include "entity/test_char.h"

class AppDatabase;
class ComputeManager;
struct ControlsServices;
class DelayScheduler;
class EngineReply;
class HttpManager;
class TaskSet;

// What the course screens and their providers work with: the compare course, the video and
// prone-word courses, the pronunciation table and the tongue twisters. The composition root
// fills it from the application context's services; a screen gets it from the builder or the
// screen that makes it, and keeps a copy.
struct CoursesServices {
    // Owns the coroutines a screen starts without waiting for them.
    TaskSet& tasks;
    DelayScheduler& delays;
    AppDatabase& database;
    HttpManager& http;
    // The worker the compare course's marks are worked out on.
    ComputeManager& compute;
    // What the screens hand to the shared controls they make.
    const ControlsServices& controls;
    // The characters the engine's reply to a tongue-twister test scores; throws for a reply
    // that does not read.
    std::function<std::vector<TestChar>(const EngineReply& reply)> scoredChars;
};
