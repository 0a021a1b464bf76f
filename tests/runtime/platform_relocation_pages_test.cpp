#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/relocation_pages.h"

namespace runtime {
namespace {

// Qt Widgets is loaded with thousands of relocations applied to its tables of virtual functions;
// giving back anything but the relocation table itself would undo them and crash the next call.
TEST(RelocationPagesTest, ALibraryKeepsWorkingAfterItsRelocationTableIsGivenBack) {
    const void* insideWidgets = &QWidget::staticMetaObject;
    EXPECT_GT(releaseRelocationPages(insideWidgets), 0u);

    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("after"));
    column->addWidget(label);
    window.resize(200, 100);
    const QPixmap picture = window.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(label->text(), QStringLiteral("after"));
    EXPECT_STREQ(window.metaObject()->className(), "QWidget");
}

TEST(RelocationPagesTest, AnAddressOutsideEveryLibraryGivesNothingBack) {
    const int onTheStack = 0;
    EXPECT_EQ(releaseRelocationPages(&onTheStack), 0u);
}

}  // namespace
}  // namespace runtime
