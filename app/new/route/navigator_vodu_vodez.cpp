#include "new/route/navigator_vodu_vodez.h"

#include <exception>
#include <stdexcept>

#include <QWidget>

#include "lib_base/route/app_navigation.h"
#include "lib_base/route/get_route.h"
#include "utils/clog.h"

namespace {

Navigator* mountedNavigator(const NavigatorKey* key) {
    return key ? key->currentState() : nullptr;
}

QString pageClassName(const QWidget& page) {
    return QString::fromLatin1(page.metaObject()->className());
}

QFuture<QVariant> finishedWithNone() {
    QPromise<QVariant> promise;
    promise.start();
    promise.addResult(QVariant());
    promise.finish();
    return promise.future();
}

// Builds the page, failing loudly when the builder gives none.
std::unique_ptr<QWidget> buildPage(const PageBuilder& builder) {
    std::unique_ptr<QWidget> page(builder ? builder() : nullptr);
    if (!page) {
        throw std::invalid_argument("the page builder gave no page");
    }
    return page;
}

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

}  // namespace

std::optional<QFuture<QVariant>> NavigatorVoduVodez::to(const PageBuilder& builder,
                                                        const QVariant& arguments) {
    try {
        std::unique_ptr<QWidget> page = buildPage(builder);
        const QString name = pageClassName(*page);
        if (pageNames_.isEmpty() || pageNames_.last() != name) {
            pageNames_.append(name);
        }
        Navigator* navigator = mountedNavigator(navigation_.currentNavigator(true));
        if (!navigator) {
            return std::nullopt;
        }
        return navigator->push(getRoute(arguments, page.release()));
    } catch (const std::exception& error) {
        clog("Navigation error: " + errorText(error));
        return finishedWithNone();
    }
}

void NavigatorVoduVodez::back(const QVariant& result, bool checkDesktop) {
    try {
        if (!pageNames_.isEmpty()) {
            pageNames_.removeLast();
        }
        if (Navigator* navigator = mountedNavigator(navigation_.currentNavigator(checkDesktop))) {
            navigator->pop(result);
        }
    } catch (const std::exception& error) {
        clog("Back navigation error: " + errorText(error));
    }
}

std::optional<QFuture<QVariant>> NavigatorVoduVodez::replace(const PageBuilder& builder) {
    try {
        Navigator* navigator = mountedNavigator(navigation_.currentNavigator(true));
        if (!navigator) {
            return std::nullopt;
        }
        std::unique_ptr<QWidget> page = buildPage(builder);
        return navigator->pushReplacement(getRoute({}, page.release()));
    } catch (const std::exception& error) {
        clog("Replace navigation error: " + errorText(error));
        return finishedWithNone();
    }
}

std::optional<QFuture<QVariant>> NavigatorVoduVodez::replaceDesktop(const PageBuilder& builder) {
    try {
        std::unique_ptr<QWidget> page = buildPage(builder);
        if (!pageNames_.isEmpty()) {
            pageNames_.removeLast();
        }
        pageNames_.append(pageClassName(*page));
        Navigator* navigator = mountedNavigator(navigation_.currentNavigator(true));
        if (!navigator) {
            return std::nullopt;
        }
        return navigator->pushReplacement(getRoute({}, page.release()));
    } catch (const std::exception& error) {
        clog("Replace navigation error: " + errorText(error));
        return finishedWithNone();
    }
}

void NavigatorVoduVodez::backToLogin(const PageBuilder& builder) {
    clog("backToLogin called");
    try {
        pageNames_.clear();
        Navigator* root = navigation_.rootNavigator();
        if (!root) {
            clog("root navigator null");
            return;
        }
        std::unique_ptr<QWidget> page = buildPage(builder);
        root->pushAndRemoveUntil(getRoute(QStringLiteral("back_to_login"), page.release()),
                                 [](const Route&) { return false; });
    } catch (const std::exception& error) {
        clog("backToLogin error: " + errorText(error));
    }
}

QVariant NavigatorVoduVodez::getArgs(const QWidget* context) const {
    const Route* route = Route::of(context);
    if (!route) {
        throw std::logic_error("no route holds this widget");
    }
    return route->arguments();
}
