#pragma once

#include <optional>

#include <QFuture>
#include <QString>
#include <QVariant>

// Navigation by route name inside the current desktop tab ("/tab" + index + name).
namespace GetExtension {

// Keeps `arguments` in the main window's state, records the name with the route history
// observer and pushes it on the current tab; none outside the main window.
std::optional<QFuture<QVariant>> toNamedAuto(const QString& name, const QVariant& arguments = {});
// Drops the newest recorded name and pops the current tab.
void backAuto(const QVariant& result = {});

}  // namespace GetExtension
