#pragma once

#include <functional>

// A collaborator that the application context may replace while its user lives (the settings,
// the network session, the HTTP clients, the UI presenter): each call gives the one in use now.
template <class T>
using Current = std::function<T&()>;
