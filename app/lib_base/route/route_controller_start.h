#pragma once

#include <memory>

class BaseGetXController;
class QWidget;

// Starts `logic` once, with the arguments of the route that shows `page` (none off a route),
// and makes it ready on the next turn of the event loop, after the page's first frame; nothing
// when it was started before. A page gone by then leaves it unready.
void startOnRoute(const std::shared_ptr<BaseGetXController>& logic, QWidget* page);
