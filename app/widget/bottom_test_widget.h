#pragma once

#include <functional>

class QWidget;

// The closing card of a course: a picture, "最后一步，测试评分！", a line on the report and a
// full-width "测试评分" button that runs `onTest`.
QWidget* bottomTestWidget(std::function<void()> onTest);
