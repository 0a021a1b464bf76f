#pragma once

class AppDatabase;
class ControllerRegistry;
class DelayScheduler;
class GlobalAudioDesktopManager;
class HttpManager;
class TaskSet;
struct ControlsServices;
class SpUtil;

// What the shell's screens work with: the main window, the personal centre, the task tab and
// the record pages they open. The composition root fills it from the application context's
// services; a screen gets it from the route that builds it and hands it to the widgets and
// helpers it makes.
struct ShellServices {
    // Owns the coroutines a screen starts without waiting for them.
    TaskSet& tasks;
    DelayScheduler& delays;
    // The players' manager, stopped when the main window changes tabs.
    GlobalAudioDesktopManager& audio;
    AppDatabase& database;
    SpUtil& preferences;
    HttpManager& http;
    // The main window's logic while the main window runs.
    ControllerRegistry& controllers;
    // What the screens hand to the shared controls they make.
    const ControlsServices& controls;
};
