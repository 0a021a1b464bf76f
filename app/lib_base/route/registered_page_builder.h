#pragma once

#include <functional>
#include <utility>

#include <QString>

#include "framework/page_builder.h"
#include "utils/clog.h"

class QWidget;

// The one builder of a page that is opened by its arguments from code that must not know the
// page's widgets; the page registers it. One slot per kind of arguments.
template <class Args>
class RegisteredPageBuilder {
public:
    using Builder = std::function<QWidget*(const Args& args)>;

    static void set(Builder builder) { slot() = std::move(builder); }
    static bool isSet() { return static_cast<bool>(slot()); }

    // The page over `args`, built when the navigator asks for it; none, logged under `name`,
    // while nothing is registered.
    static PageBuilder pageOf(Args args, QString name) {
        return [args = std::move(args), name = std::move(name)]() -> QWidget* {
            if (!slot()) {
                clog(QStringLiteral("no page is registered for ") + name);
                return nullptr;
            }
            return slot()(args);
        };
    }

private:
    static Builder& slot() {
        static Builder builder;
        return builder;
    }
};
