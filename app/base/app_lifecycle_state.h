#pragma once

#include <QString>
#include <Qt>

// The application's lifecycle as pages hear it.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// "AppLifecycleState.resumed"
QString toString(AppLifecycleState state);

// Qt's application states: active is resumed, inactive (focus on another program) inactive,
// hidden (minimised) hidden, suspended paused.
AppLifecycleState appLifecycleStateOf(Qt::ApplicationState state);
