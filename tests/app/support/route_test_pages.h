#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include "lib_base/route/navigator.h"
#include "new/route/navigator_wrapper.h"
#include "new/route/route_tables.h"
#include "support/test_navigation.h"

// Pages of the navigation tests. Each counts how often it was built and how many are alive.
template <typename Tag>
class CountedRoutePage : public QWidget {
public:
    CountedRoutePage() {
        ++built;
        ++alive;
    }
    ~CountedRoutePage() override { --alive; }
    static inline int built = 0;
    static inline int alive = 0;
};

class HomeTestPage : public CountedRoutePage<HomeTestPage> {
    Q_OBJECT
};
class DetailTestPage : public CountedRoutePage<DetailTestPage> {
    Q_OBJECT
};
class OtherTestPage : public CountedRoutePage<OtherTestPage> {
    Q_OBJECT
};
class MobileCourseTestPage : public CountedRoutePage<MobileCourseTestPage> {
    Q_OBJECT
};
class DesktopCourseTestPage : public CountedRoutePage<DesktopCourseTestPage> {
    Q_OBJECT
};
class MineRootTestPage : public CountedRoutePage<MineRootTestPage> {
    Q_OBJECT
};
class ExamRootTestPage : public CountedRoutePage<ExamRootTestPage> {
    Q_OBJECT
};
class StudyRootTestPage : public CountedRoutePage<StudyRootTestPage> {
    Q_OBJECT
};

template <typename Page>
QWidget* newTestPage() {
    return new Page;
}

// Three root routes, one of which exists again under a tab, and three tabs.
inline const RouteTables& routeTestTables() {
    static const RouteTables tables(
        {
            {"/home", newTestPage<HomeTestPage>, {}},
            {"/detail", newTestPage<DetailTestPage>, {}},
            {"/study/courseDetail", newTestPage<MobileCourseTestPage>, {}},
        },
        {
            {"/mine", {{"/mine", newTestPage<MineRootTestPage>, {}}}},
            {"/exam",
             {{"/exam", newTestPage<ExamRootTestPage>, {}},
              {"/exam/detail", newTestPage<DetailTestPage>, {}}}},
            {"/study",
             {{"/study", newTestPage<StudyRootTestPage>, {}},
              {"/study/courseDetail", newTestPage<DesktopCourseTestPage>, {}}}},
        });
    return tables;
}

// The page a route shows, looking through the box a tab navigator puts around its pages.
inline QString shownPageClass(const Route* route) {
    if (!route || !route->page()) {
        return {};
    }
    const QWidget* page = route->page();
    if (QLatin1String(page->metaObject()->className()) != QLatin1String("QWidget")) {
        return QString::fromLatin1(page->metaObject()->className());
    }
    const auto children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? QStringLiteral("empty box")
                              : QString::fromLatin1(children.first()->metaObject()->className());
}

inline QStringList shownPageClasses(const Navigator& navigator) {
    QStringList classes;
    for (const Route* route : navigator.routes()) {
        classes.append(shownPageClass(route));
    }
    return classes;
}

// Released routes go at the next turn of the event loop.
inline void releaseClosedRoutes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's side of navigation: one tab navigator per key, one of them current.
class FakeMainTabHost : public MainTabHost {
public:
    explicit FakeMainTabHost(QList<NavigatorKey*> keys) : keys_(std::move(keys)) {
        testNavigation().setMainTabHost(this);
    }
    ~FakeMainTabHost() override { testNavigation().setMainTabHost(nullptr); }

    void select(int index) { index_ = index; }
    int currentTabIndex() const override { return index_; }
    NavigatorKey* currentTabNavigatorKey() const override { return keys_.value(index_); }
    void setTabArguments(const QVariant& arguments) override { arguments_ = arguments; }
    const QVariant& tabArguments() const { return arguments_; }
    QVariant lastTabArguments() const override { return arguments_; }

private:
    QList<NavigatorKey*> keys_;
    int index_ = 0;
    QVariant arguments_;
};

// The exam tab's navigator on the test routes, filling `parent` and shown.
inline NavigatorWrapper* showExamTestTab(NavigatorKey& key, QWidget* parent) {
    NavigatorWrapperConfig config;
    config.tabIndex = 0;
    config.tabKey = QStringLiteral("/exam");
    config.tabNavigatorKey = &key;
    auto* tab = new NavigatorWrapper(config, routeTestTables(), parent);
    tab->setGeometry(parent->rect());
    tab->show();
    return tab;
}

// Records the device checks instead of running the guard.
class DeviceCheckRecorder {
public:
    DeviceCheckRecorder() {
        setDeviceLoginCheck([this](const QString& source) { sources.append(source); });
    }
    ~DeviceCheckRecorder() { setDeviceLoginCheck({}); }
    QStringList sources;
};
