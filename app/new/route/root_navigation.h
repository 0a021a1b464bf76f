#pragma once

#include <optional>

#include <QFuture>
#include <QString>
#include <QVariant>

class AppNavigation;
class Navigator;
class QWidget;
class RouteTables;

// The application navigator: the root page stack under the root view, reached by name.
namespace RootNavigation {

// The root navigator of `navigation` on `tables` (the application's are RoutePage::tables()),
// opened on `initialRoute`; `navigation` and `tables` must outlive the navigator.
Navigator* build(AppNavigation& navigation, const QString& initialRoute, const RouteTables& tables,
                 QWidget* parent);

// Pushes the route of `name`; none when no root navigator is mounted or the name is unknown.
std::optional<QFuture<QVariant>> toNamed(const AppNavigation& navigation, const QString& name,
                                         const QVariant& arguments = {});
// Removes every route and opens `name` ("/main" after start-up and logout, "/mainWin" after a
// login); none when no root navigator is mounted or the name is unknown.
std::optional<QFuture<QVariant>> offAllNamed(const AppNavigation& navigation, const QString& name,
                                             const QVariant& arguments = {});
// Goes back one route; false when there is none to go back to.
bool back(const AppNavigation& navigation, const QVariant& result = {});

}  // namespace RootNavigation
