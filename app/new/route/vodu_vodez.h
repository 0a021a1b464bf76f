#pragma once

#include <memory>
#include <optional>

#include <QFuture>
#include <QStringList>
#include <QVariant>

#include "new/route/navigator.h"
#include "new/route/route_tables.h"

// A route for a page pushed by object: named after the page's class, with `arguments`, moving in
// and out by the 200 ms horizontal shared-axis transition.
std::unique_ptr<Route> getRoute(const QVariant& arguments, QWidget* page);

// Pushes, pops and replaces pages on the navigator of the current desktop tab, and keeps the
// class names of the pages it opened. Outside the main window it opens nothing. No operation
// throws: a failure is logged and gives none (or a future already finished with none).
class VoduVodez {
public:
    // Class names of the pages opened through `to` and `replaceDesktop`, oldest first.
    const QStringList& pageNames() const { return pageNames_; }
    // On a desktop tab change.
    void clearPageNames() { pageNames_.clear(); }

    // Builds the page once and pushes it; records its class name unless it is the last one
    // recorded (recorded even when there is no tab to push on).
    std::optional<QFuture<QVariant>> to(const PageBuilder& builder, const QVariant& arguments = {});
    void back(const QVariant& result = {}, bool checkDesktop = true);
    // Replaces the current page; `pageNames` stays as it is.
    std::optional<QFuture<QVariant>> replace(const PageBuilder& builder);
    // Replaces the current page and the last recorded name by the new page's.
    std::optional<QFuture<QVariant>> replaceDesktop(const PageBuilder& builder);
    // Everything on the root navigator gives way to the page (route arguments "back_to_login").
    void backToLogin(const PageBuilder& builder);

    // The arguments of the route whose page holds `context`; throws std::logic_error when no
    // route holds it.
    static QVariant getArgs(const QWidget* context);

private:
    QStringList pageNames_;
};

// The one helper of the process.
VoduVodez& ones();
