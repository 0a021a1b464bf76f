#pragma once

#include <memory>

#include <QtGlobal>

#include "framework/app_context.h"

// A service that code below the UI calls and the UI implements: the composition root installs
// it in the context, which owns it.
template <class Service>
struct InstalledService {
    std::unique_ptr<Service> service;

    static void install(const char* name, std::unique_ptr<Service> service) {
        AppContext::current(name).state<InstalledService>().service = std::move(service);
    }

    // Stops the program with the service's name when none was installed.
    static Service& get(const char* name) {
        const std::unique_ptr<Service>& held =
            AppContext::current(name).state<InstalledService>().service;
        if (!held) {
            qFatal("%s is not installed", name);
        }
        return *held;
    }
};
