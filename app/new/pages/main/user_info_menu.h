#pragma once

#include <QList>
#include <QString>

#include "lib_base/pop_menu/pop_menu_util.h"

class AppNavigation;
class QWidget;
class TaskSet;

// One 300 x 40 row of the user menu: icon, label, the value right-aligned (when given) and the
// arrow (when asked) or a small gap.
QWidget* userInfoItem(const QString& icon, const QString& label, const QString& value,
                      bool showArrow);

// The user menu's entries for the signed-in user: name, student number (when there is one),
// phone, password, privacy policy and logout, each with its action; the actions' work runs in
// `tasks`.
QList<PopMenuItem> userInfoMenuItems(TaskSet& tasks, const AppNavigation& navigation);
