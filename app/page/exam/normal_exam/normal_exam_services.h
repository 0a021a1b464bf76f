#pragma once

#include <functional>
#include <memory>

class AppDatabase;
class ComputeManager;
class DelayScheduler;
class EvaluationRun;
class TaskSet;
struct ControlsServices;

// What the normal exam's screens and providers work with. The composition root fills it from
// the application context's services; a screen gets it from the page builder or the screen
// that makes it, and hands it on to the views and helpers it makes.
struct NormalExamServices {
    // Owns the coroutines a screen or provider starts without waiting for them.
    TaskSet& tasks;
    DelayScheduler& delays;
    AppDatabase& database;
    // The worker that parses texts and scores off the event loop.
    ComputeManager& compute;
    // What the screens hand to the shared controls they make.
    const ControlsServices& controls;
    // The evaluation the topic, the article-reading test and the follow reading score their
    // recordings with.
    std::function<const EvaluationRun&()> evaluationRun;
};

// The services the composition root hands in for the providers, which the provider container
// builds at their first read; they live as long as the context.
struct NormalExamProviderServices {
    std::shared_ptr<const NormalExamServices> services;
};

// The services handed in for the providers. Throws std::logic_error before they are.
const NormalExamServices& normalExamProviderServices();
