#pragma once

#include <memory>
#include <optional>

#include <QFuture>
#include <QStringList>
#include <QVariant>

#include "framework/page_builder.h"

// Pushes, pops and replaces pages on the navigator of the current desktop tab, and keeps the
// class names of the pages it opened. Outside the main window it opens nothing. No operation
// throws: a failure is logged and gives none (or a future already finished with none). The
// shell's navigators do the work; screens see only this.
class VoduVodez {
public:
    virtual ~VoduVodez() = default;

    // Class names of the pages opened through `to` and `replaceDesktop`, oldest first.
    virtual const QStringList& pageNames() const = 0;
    // On a desktop tab change.
    virtual void clearPageNames() = 0;

    // Builds the page once and pushes it; records its class name unless it is the last one
    // recorded (recorded even when there is no tab to push on).
    virtual std::optional<QFuture<QVariant>> to(const PageBuilder& builder,
                                                const QVariant& arguments = {}) = 0;
    virtual void back(const QVariant& result = {}, bool checkDesktop = true) = 0;
    // Replaces the current page; `pageNames` stays as it is.
    virtual std::optional<QFuture<QVariant>> replace(const PageBuilder& builder) = 0;
    // Replaces the current page and the last recorded name by the new page's.
    virtual std::optional<QFuture<QVariant>> replaceDesktop(const PageBuilder& builder) = 0;
    // Everything on the root navigator gives way to the page (route arguments "back_to_login").
    virtual void backToLogin(const PageBuilder& builder) = 0;

    // The arguments of the route whose page holds `context`; throws std::logic_error when no
    // route holds it.
    virtual QVariant getArgs(const QWidget* context) const = 0;
};

// The one helper of the process: the one the composition root installed in the context.
VoduVodez& ones();
void installOnes(std::unique_ptr<VoduVodez> helper);
