/*
 * Checks where a popup opens over a window, what replaces or closes it, and whether a tap outside
 * also reaches the widget underneath. UserInfoPopup is driven through static calls and has one
 * current panel, so it is shared between tests and the fixture hides it at the end. Panel offsets
 * count from the target button at (300, 400), while taps are given in window coordinates.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/controls_grab.h"
#include "widget/user_info_popup.h"

namespace {

// A window with a button under where the popups open.
class UserInfoPopupTest : public ::testing::Test {
protected:
    UserInfoPopupTest() {
        window_.resize(600, 500);
        window_.setAutoFillBackground(true);
        button_ = new QPushButton(QStringLiteral("老师点评详情"), &window_);
        button_->setGeometry(300, 400, 160, 40);
        QObject::connect(button_, &QPushButton::clicked, [this] { ++buttonClicks_; });
        window_.show();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    // Runs before the members go, so the popup is gone while the window and the counters its
    // callback uses still exist.
    ~UserInfoPopupTest() override { UserInfoPopup::hide(); }

    // A fixed size makes the panel's edges predictable, so the tests can work out positions and
    // tap points.
    static QLabel* panel(const QString& text, int height = 120) {
        auto* label = new QLabel(text);
        label->setFixedSize(200, height);
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("background: #FFFFFF; border: 1px solid #E1E4E6;"));
        return label;
    }
    UserInfoPopup::Options at(QWidget* target) {
        UserInfoPopup::Options options;
        options.targetKey = target;
        options.onClose = [this] { ++closes_; };
        return options;
    }
    void tapWindow(QPoint at) {
        // QTest sends the click straight to the widget it is given. The topmost child at the point
        // is therefore looked up first, so a barrier or panel lying over the button gets the tap,
        // as with a real mouse. Bare window areas have no child and fall back to the window.
        QWidget* receiver = window_.childAt(at);
        receiver = receiver ? receiver : &window_;
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(&window_, at));
        QCoreApplication::processEvents();
    }

    QWidget window_;
    // Owned by window_ as its parent, so it is not deleted here.
    QPushButton* button_;
    int buttonClicks_ = 0;
    int closes_ = 0;
};

TEST_F(UserInfoPopupTest, ASecondPopupReplacesTheFirst) {
    UserInfoPopup::hide();  // nothing to hide
    UserInfoPopup::show(panel("一"), &window_, QPoint(-30, -20), at(button_));
    // Becomes null when the widget is destroyed, which is how the test sees that the first panel
    // has really gone and was not just hidden.
    QPointer<QWidget> first = UserInfoPopup::panel();
    UserInfoPopup::show(panel("二"), &window_, QPoint(0, 0), at(button_));
    // Carries out deletions posted with deleteLater() now; plain event processing inside a test
    // would leave them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(UserInfoPopup::panel(), nullptr);
    EXPECT_EQ(UserInfoPopup::panel()->pos(), QPoint(300, 400));
    UserInfoPopup::hide();
    EXPECT_FALSE(UserInfoPopup::isShown());
    EXPECT_EQ(closes_, 0) << "hide() runs no onClose";
}

TEST_F(UserInfoPopupTest, ATapInsideKeepsItAndATapOutsideClosesItOnce) {
    struct Case {
        bool absorb;
        int clicksUnderneath;
    };
    // Both kinds close on an outside tap. They differ in what happens below: the listening one
    // lets the button be clicked as well, the absorbing one takes the tap for itself.
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.absorb ? "absorbing" : "listening");
        closes_ = 0;
        buttonClicks_ = 0;
        UserInfoPopup::Options options = at(button_);
        options.absorbGestures = c.absorb;
        // (300, 400) plus (-250, -300) puts the 200 by 120 panel at (50, 100), reaching to about
        // (250, 220). So (100, 150) lies inside it, and (380, 420) lies outside it but on the
        // button.
        UserInfoPopup::show(panel("点评"), &window_, QPoint(-250, -300), options);
        tapWindow(QPoint(100, 150));  // inside the panel
        EXPECT_TRUE(UserInfoPopup::isShown());
        tapWindow(QPoint(380, 420));  // on the button underneath
        EXPECT_FALSE(UserInfoPopup::isShown());
        EXPECT_EQ(closes_, 1);
        EXPECT_EQ(buttonClicks_, c.clicksUnderneath);
    }
}

TEST_F(UserInfoPopupTest, AlignedToTheBottomThePanelOpensAboveItsTarget) {
    UserInfoPopup::Options options = at(button_);
    options.alignToBottom = true;
    UserInfoPopup::show(panel("点评", 120), &window_, QPoint(0, 0), options);
    ASSERT_NE(UserInfoPopup::panel(), nullptr);
    // The panel's lower edge meets the target's upper edge: 400 less the height of 120 is 280.
    EXPECT_EQ(UserInfoPopup::panel()->geometry().top(), 280);
    tapWindow(QPoint(380, 420));
    EXPECT_FALSE(UserInfoPopup::isShown());
    EXPECT_EQ(buttonClicks_, 0) << "the placed popup's barrier takes the tap";
}

TEST_F(UserInfoPopupTest, ALinkedPanelFollowsItsTarget) {
    UserInfoPopup::Options options;
    options.layerLink = button_;
    // No targetKey is given: the link alone places the panel, at (300, 400) plus (0, 40). After
    // the button moves to (100, 100) the panel is at (100, 140) without another show().
    UserInfoPopup::show(panel("任务"), &window_, QPoint(0, 40), options);
    EXPECT_EQ(UserInfoPopup::panel()->pos(), QPoint(300, 440));
    button_->move(100, 100);
    EXPECT_EQ(UserInfoPopup::panel()->pos(), QPoint(100, 140));
    button_->hide();
    EXPECT_FALSE(UserInfoPopup::panel()->isVisible());
}

TEST_F(UserInfoPopupTest, WithoutAnAnchorThePanelIsEmptyButTheBarrierStillCloses) {
    UserInfoPopup::Options options;
    options.onClose = [this] { ++closes_; };
    // With neither a target nor a link there is no place to open, so the panel shrinks to nothing
    // and a tap on the window counts as outside.
    UserInfoPopup::show(panel("无"), &window_, QPoint(0, 0), options);
    EXPECT_EQ(UserInfoPopup::panel()->size(), QSize(0, 0));
    tapWindow(QPoint(50, 50));
    EXPECT_FALSE(UserInfoPopup::isShown());
    EXPECT_EQ(closes_, 1);
}

TEST_F(UserInfoPopupTest, PopupOverAPageIsGrabbed) {
    auto* content = new QLabel(QStringLiteral("老师点评：朗读流畅，注意后鼻音"));
    content->setWordWrap(true);
    content->setFixedSize(220, 90);
    content->setStyleSheet(QStringLiteral(
        "background: white; border: 1px solid #E1E4E6; border-radius: 8px; padding: 8px;"));
    UserInfoPopup::Options options = at(button_);
    options.alignToBottom = true;
    UserInfoPopup::show(content, &window_, QPoint(-36, -24), options);
    ASSERT_TRUE(saveControlGrab(window_, QStringLiteral("popup_over_page")));
}

}  // namespace
