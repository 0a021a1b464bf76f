#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TaskSet;

// What the sentence-800 screens work with. The composition root fills it from the application
// context's services; a screen gets it from the route or the builder that makes it and hands it
// to the screens and widgets it makes.
struct Sentence800Services {
    // Owns the coroutines a screen starts without waiting for them.
    TaskSet& tasks;
    // Shows a tab of the main window (the home's level test), which the shell holds.
    std::function<void(int64_t tab)> showMainTab;
};

// The shell's route makes the practice page: it is handed the services the composition root
// installed in the context.
// Gives the installed ones back.
const Sentence800Services& installSentence800Services(
    std::unique_ptr<const Sentence800Services> services);
// Stops the program when none were installed.
const Sentence800Services& sentence800Services();
