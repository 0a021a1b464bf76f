#pragma once

#include <memory>
#include <optional>

#include <QFuture>
#include <QString>
#include <QVariant>

// What navigating by route name needs of the shell's tab navigators.
class TabRouteNavigation {
public:
    virtual ~TabRouteNavigation() = default;
    virtual std::optional<QFuture<QVariant>> toNamedAuto(const QString& name,
                                                         const QVariant& arguments) = 0;
    virtual void backAuto(const QVariant& result) = 0;
};

// Navigation by route name inside the current desktop tab ("/tab" + index + name).
namespace GetExtension {

// Keeps `arguments` in the main window's state, records the name with the route history
// observer and pushes it on the current tab; none outside the main window.
std::optional<QFuture<QVariant>> toNamedAuto(const QString& name, const QVariant& arguments = {});
// Drops the newest recorded name and pops the current tab.
void backAuto(const QVariant& result = {});

// The composition root installs the shell's navigation in the context.
void install(std::unique_ptr<TabRouteNavigation> navigation);

}  // namespace GetExtension
