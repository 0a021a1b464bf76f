#pragma once

#include <functional>

class QWidget;

// The catalogue in the tip of the proposition-speaking page; `onTap` is told when a topic was
// picked, else the top route is closed.
QWidget* normalExamSpeechExpansionTile(std::function<void()> onTap = {});
