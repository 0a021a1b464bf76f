#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "theme/keyboard_focus_ring.h"

namespace {

// A window of two pages in a stack, as the navigator shows them: two fields, and a page with
// a scrolling card that takes the focus.
struct RingTestWindow {
    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    QWidget* fieldsPage = new QWidget;
    QLineEdit* first = new QLineEdit(fieldsPage);
    QLineEdit* second = new QLineEdit(fieldsPage);
    QScrollArea* card = new QScrollArea;

    RingTestWindow() {
        auto* fields = new QVBoxLayout(fieldsPage);
        fields->addWidget(first);
        fields->addWidget(second);
        stack->addWidget(fieldsPage);
        stack->addWidget(card);
        (new QVBoxLayout(&window))->addWidget(stack);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
    }
};

struct FocusMoveWithoutTab {
    const char* name;
    std::function<void(RingTestWindow&)> move;
};

TEST(KeyboardFocusRingTest, OnlyTheTabKeyRingsAndFocusMovedOtherwiseTakesTheRingAway) {
    const FocusMoveWithoutTab moves[] = {
        // Qt moves the focus on to the next widget with the Tab reason.
        {"the focused field hidden", [](RingTestWindow& w) { w.first->hide(); }},
        {"the program focusing with the Tab reason",
         [](RingTestWindow& w) { w.second->setFocus(Qt::TabFocusReason); }},
        {"the program focusing with the Backtab reason",
         [](RingTestWindow& w) { w.second->setFocus(Qt::BacktabFocusReason); }},
        {"a page pushed over the field",
         [](RingTestWindow& w) { w.stack->setCurrentWidget(w.card); }},
        {"a click", [](RingTestWindow& w) { QTest::mouseClick(w.second, Qt::LeftButton); }},
    };
    for (const FocusMoveWithoutTab& move : moves) {
        SCOPED_TRACE(move.name);
        const KeyboardFocusRing ring;
        RingTestWindow w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        w.second->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.second, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.first);
        ASSERT_EQ(ring.ringed(), w.first);

        move.move(w);
        EXPECT_NE(QApplication::focusWidget(), w.first);
        EXPECT_EQ(ring.ringed(), nullptr);
    }
}

}  // namespace
