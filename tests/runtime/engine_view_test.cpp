#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

#include "engine/runtime_view.h"

namespace runtime {
namespace {

TEST(RuntimeViewTest, NewRootFillsTheViewAndTheOldOneIsDeleted) {
    RuntimeView view;
    view.resize(300, 200);
    QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    view.setRootWidget(first);
    QPointer<QLabel> second = new QLabel(QStringLiteral("second"));

    view.setRootWidget(second);
    view.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(view.rootWidget(), second);
    EXPECT_EQ(second->parentWidget(), &view);
    EXPECT_EQ(second->geometry(), view.rect());
}

TEST(RuntimeViewTest, RootMayReplaceItselfFromItsOwnHandler) {
    RuntimeView view;
    auto* first = new QLabel(QStringLiteral("first"));
    view.setRootWidget(first);
    QObject::connect(first, &QObject::objectNameChanged, first,
                     [&view] { view.setRootWidget(new QLabel(QStringLiteral("second"))); });

    first->setObjectName(QStringLiteral("replace me"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_NE(view.rootWidget(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(view.rootWidget())->text(), QStringLiteral("second"));
}

}  // namespace
}  // namespace runtime
