#include "theme/keyboard_focus_ring.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "theme/kx_theme.h"

namespace {

constexpr char kRingedBoxProperty[] = "keyboardFocusRingBox";
constexpr char kAccentGroundProperty[] = "keyboardFocusRingOnAccent";

bool standsOnAccent(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(kAccentGroundProperty).toBool()) {
            return true;
        }
    }
    return false;
}

}  // namespace

KeyboardFocusRing::KeyboardFocusRing(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

KeyboardFocusRing::~KeyboardFocusRing() {
    qApp->removeEventFilter(this);
    delete ring_.data();
}

QString KeyboardFocusRing::styleSheet(bool onAccent) {
    return QStringLiteral(
               "QWidget { background: transparent; border: 2px solid %1; "
               "border-radius: 6px; }")
        .arg(onAccent ? QColor(Qt::white).name() : QColor::fromRgba(KXTheme::kAccentColor).name());
}

void KeyboardFocusRing::ringAround(QWidget* field, QWidget* box) {
    if (field && box && box->isAncestorOf(field)) {
        field->setProperty(kRingedBoxProperty, QVariant::fromValue<QObject*>(box));
    }
}

void KeyboardFocusRing::ringInWhiteWithin(QWidget* area) {
    area->setProperty(kAccentGroundProperty, true);
}

bool KeyboardFocusRing::eventFilter(QObject* watched, QEvent* event) {
    // A key's shortcut check comes before its press and reaches this filter even when another
    // filter (a dialog's focus scope) takes the press itself.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        tabKeyDown_ = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonPress) {
        tabKeyDown_ = false;
    } else if (event->type() == QEvent::Resize && watched == ringed_ && ring_) {
        ring_->setGeometry(ringed_->rect());
    } else if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* widget = static_cast<QWidget*>(watched);
        // The box holds the field, so it lives as long as the property does.
        if (auto* box =
                qobject_cast<QWidget*>(widget->property(kRingedBoxProperty).value<QObject*>())) {
            widget = box;
        }
        // Qt gives the Tab reasons also when it moves the focus on by itself, from a focused
        // widget that hides: only a Tab key held down is the user's.
        if (tabKeyDown_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            moveTo(widget);
        } else if (widget != ringed_ ||
                   (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)) {
            // The window or a popup coming back gives the focus back where it was: the ring
            // stays. Anything else moves the focus without the keyboard.
            moveTo(nullptr);
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocusRing::moveTo(QWidget* widget) {
    if (widget == ringed_ && (ring_ || !widget)) {
        return;
    }
    delete ring_.data();
    ringed_ = widget;
    if (!widget) {
        return;
    }
    ring_ = new QWidget(widget);
    ring_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ring_->setAttribute(Qt::WA_StyledBackground);
    ring_->setFocusPolicy(Qt::NoFocus);
    ring_->setStyleSheet(styleSheet(standsOnAccent(widget)));
    ring_->setGeometry(widget->rect());
    ring_->show();
    ring_->raise();
}
