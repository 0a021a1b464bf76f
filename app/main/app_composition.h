#pragma once

#include <memory>

#include "framework/app_context.h"

// The composition root: the one place that knows every long-lived service, so that the
// services themselves reach each other through the context without including one another.

// Builds every service of the context, in order, and installs it.
std::unique_ptr<AppContext> composeAppContext(AppContext::Options options);

// The platform's folders and the settings read from the environment.
AppContext::Options appContextOptionsFromEnvironment();
