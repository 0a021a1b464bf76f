/*
 * Shows one child at a size worked out here, because QScrollArea's own resizing is switched off.
 * fitChild asks the child for its natural length and runs after construction, after each resize of
 * the view and whenever the child's layout reports a change. A view with ScrollPhysics::never is
 * laid out the same way but passes wheel and key events on.
 */
#include "lib_base/custom_scroll/kx_scroll_view.h"

#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <stdexcept>

namespace {

// Wrapped text grows taller as the width shrinks, so a child with height-for-width is asked at the
// real width. The minimum hint is a floor that keeps contents from being squeezed.
int kxScrollNaturalHeight(const QWidget& child, int width) {
    const int preferred =
        child.hasHeightForWidth() ? child.heightForWidth(width) : child.sizeHint().height();
    return std::max(preferred, child.minimumSizeHint().height());
}

int kxScrollNaturalWidth(const QWidget& child) {
    return std::max(child.sizeHint().width(), child.minimumSizeHint().width());
}

}  // namespace

KXScrollView::KXScrollView(QWidget* child, Qt::Orientation scrollDirection, ScrollPhysics physics,
                           QWidget* parent)
    : QScrollArea(parent), scrollDirection_(scrollDirection), physics_(physics) {
    if (!child) {
        throw std::invalid_argument("KXScrollView: a child is required");
    }
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // If this were on, QScrollArea would size the child itself and compete with fitChild.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    viewport()->setAutoFillBackground(false);
    // setWidget takes ownership of the child and installs this view as its event filter, which is
    // how eventFilter gets to see its layout requests.
    setWidget(child);
    // setWidget paints the child's background; the scrolled content stays see-through.
    child->setAutoFillBackground(false);
    fitChild();
}

void KXScrollView::setFillsViewport(bool fills) {
    fillsViewport_ = fills;
    fitChild();
}

void KXScrollView::replaceChild(QWidget* child, bool fillBackground) {
    // Read before the old child goes, since the scroll range shrinks without it and the value with
    // it.
    const int offset = verticalScrollBar()->value();
    if (QWidget* old = takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    setWidget(child);
    child->setAutoFillBackground(fillBackground);
    // Sized now, so that the reader stays where he was.
    child->resize(viewport()->width(), child->sizeHint().height());
    // setValue clamps to the range, so this has to follow the resize. An offset of 500 ends at 300
    // if the new child is 900 high in a view of 600.
    verticalScrollBar()->setValue(offset);
}

void KXScrollView::fitChild() {
    QWidget* child = widget();
    if (!child) {
        return;
    }
    const QSize port = viewport()->size();
    if (scrollDirection_ == Qt::Vertical) {
        const int natural = kxScrollNaturalHeight(*child, port.width());
        // A child of 500 in a viewport of 800 becomes 800 when it fills the viewport and stays 500
        // otherwise; a child of 1200 stays 1200 either way.
        child->resize(port.width(), fillsViewport_ ? std::max(natural, port.height()) : natural);
    } else {
        const int natural = kxScrollNaturalWidth(*child);
        child->resize(fillsViewport_ ? std::max(natural, port.width()) : natural, port.height());
    }
}

bool KXScrollView::eventFilter(QObject* watched, QEvent* event) {
    // The child's size wishes have changed, for example by a longer text. The event still goes on
    // to the base class, which does its own tracking of the child.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        fitChild();
    }
    return QScrollArea::eventFilter(watched, event);
}

void KXScrollView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A new width can change the height of wrapped content, so the length is worked out again and
    // not just the cross extent.
    fitChild();
}

void KXScrollView::wheelEvent(QWheelEvent* event) {
    // A view that does not scroll leaves the wheel to the scroll views around it.
    if (physics_ == ScrollPhysics::never) {
        event->ignore();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void KXScrollView::keyPressEvent(QKeyEvent* event) {
    if (physics_ == ScrollPhysics::never) {
        event->ignore();
        return;
    }
    QScrollArea::keyPressEvent(event);
}
