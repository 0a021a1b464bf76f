#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Draws the theme's focus ring just inside the edge of the widget that took the keyboard focus
// by the user's Tab or Shift+Tab key. A click, focus given by the program or moved on by Qt
// from a widget that hides shows no ring; the ring goes when the focus moves on that way.
class KeyboardFocusRing : public QObject {
    Q_OBJECT
public:
    // Watches the whole application for as long as it lives.
    explicit KeyboardFocusRing(QObject* parent = nullptr);
    ~KeyboardFocusRing() override;

    // The widget the ring is drawn in; none while no ring shows.
    QWidget* ringed() const { return ringed_; }
    // The ring itself, a child of the ringed widget.
    QWidget* ring() const { return ring_; }

    // The ring's look, in the theme's accent or, on a ground of the accent, in white.
    static QString styleSheet(bool onAccent = false);
    // Rings `box`, an ancestor of `field`, whenever `field` is to be ringed: for a frameless
    // field drawn inside a box of its own.
    static void ringAround(QWidget* field, QWidget* box);
    // Rings inside `area`, whose ground is the accent, are white.
    static void ringInWhiteWithin(QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(QWidget* widget);

    QPointer<QWidget> ringed_;
    // Goes with the ringed widget when that goes first.
    QPointer<QWidget> ring_;
    // While Tab or Shift+Tab is held down, until a mouse press.
    bool tabKeyDown_ = false;
};
