/*
 * Builds the bottom sheet and shows it as a popup route. showBottomModalSheet finds the navigator
 * around the context and hands the builder and options to a BottomModalSheet, which stacks the
 * head, the optional rows and a SheetBodyArea in one column. The scrollable option picks between a
 * column as high as its content and a fixed height with a scroll view. The body area keeps the
 * caller's builder and runs it again after state changes, swapping the old body for the new one.
 * The sheet paints its rounded background itself and masks its content on each resize.
 */
#include "lib_base/sheet/base_bottom_modal_sheet.h"

#include <QFuture>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/sheet/persistent_header.h"
#include "utils/clog.h"

namespace {

// Radii and row heights here are lengths that go through SizeExtension::setWidth before use; the
// last constant is a plain fraction of the screen height.
constexpr qreal kBottomSheetCornerRadius = 20;
constexpr qreal kBottomSheetClipRadius = 10;
constexpr qreal kBottomSheetBottomSpace = 20;
constexpr qreal kBottomSheetLeading2Height = 40;
constexpr qreal kBottomSheetScreenShare = 0.6;

// Fixed rows are laid out at their own height in the sheet's column.
void addSheetFixedRow(QVBoxLayout* column, QWidget* row) {
    if (row) {
        column->addWidget(row);
    }
}

}  // namespace

SheetBodyArea::SheetBodyArea(SheetBodyBuilder builder, QWidget* parent)
    : QWidget(parent), builder_(std::move(builder)), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    build();
}

void SheetBodyArea::build() {
    // Cleared before the builder runs, so a setState made during the build queues another rebuild
    // instead of being dropped.
    rebuildPending_ = false;
    if (body_) {
        layout_->removeWidget(body_);
        body_->hide();
        // The old body may still have events under way, so it is only hidden and taken out of the
        // layout now and is deleted once control is back in the event loop.
        body_->deleteLater();
    }
    // An empty builder, or one that returns null, leaves the area without a body; the next rebuild
    // tries again.
    body_ = builder_
                ? builder_(this, [this](const std::function<void()>& change) { setState(change); })
                : nullptr;
    if (body_) {
        layout_->addWidget(body_);
    }
}

void SheetBodyArea::setState(const std::function<void()>& change) {
    if (change) {
        change();
    }
    // The body may be asking from inside one of its own handlers: rebuild once, later.
    if (!rebuildPending_) {
        // Changes run at once, but the rebuild is shared: three setState calls in one handler run
        // three changes and one build. The timer is bound to this area, so it does not fire after
        // the area is destroyed.
        rebuildPending_ = true;
        QTimer::singleShot(0, this, [this] { build(); });
    }
}

BottomModalSheet::BottomModalSheet(SheetBodyBuilder builder, BottomModalSheetOptions options,
                                   qreal screenHeight, QWidget* parent)
    : SheetFrame(options.enableDrag, parent),
      background_(options.backgroundColor.value_or(Qt::white)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget;
    outer->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The colour goes on still optional, so the head and the sheet each fall back to white when it
    // is absent.
    head_ = persistent_header::persistentHeader({options.backgroundColor, options.headFlexList,
                                                 options.headHeight, options.headLeading,
                                                 options.headTitle});
    column->addWidget(head_);
    // The caller's builder runs for the first time inside this constructor, when the area has no
    // parent yet; a walk up the parents from the builder's context finds nothing until a later
    // rebuild.
    bodyArea_ = new SheetBodyArea(std::move(builder));
    if (options.scrollable) {
        buildScrolling(column, options, screenHeight);
    } else {
        buildFixed(column, options);
    }
}

void BottomModalSheet::buildFixed(QVBoxLayout* column, BottomModalSheetOptions& options) {
    bodyLeading_ = options.bodyLeading;
    bodyLeading2_ = options.bodyLeading2;
    // This form puts bodyLeading above bodyLeading2, the reverse of the scrolling form.
    addSheetFixedRow(column, bodyLeading_);
    addSheetFixedRow(column, bodyLeading2_);
    column->addWidget(bodyArea_);
    column->addSpacing(qRound(SizeExtension::setWidth(kBottomSheetBottomSpace)));
}

void BottomModalSheet::buildScrolling(QVBoxLayout* column, BottomModalSheetOptions& options,
                                      qreal screenHeight) {
    // On a screen 800 high with no height given this is 0.6 * 800 = 480. Setting minimum and
    // maximum alike is also what heightForWidth relies on to recognise this form.
    setFixedHeight(qRound(options.height.value_or(screenHeight * kBottomSheetScreenShare)));
    if (options.bodyLeading2) {
        bodyLeading2_ = options.bodyLeading2;
        bodyLeading2_->setFixedHeight(qRound(SizeExtension::setWidth(kBottomSheetLeading2Height)));
        column->addWidget(bodyLeading2_);
    }
    if (options.bodyLeading) {
        bodyLeading_ = options.bodyLeading;
        if (Rx<qreal>* height = options.bodyLeadingHeightListenable) {
            // The row starts at the listenable's present value, and the callback below applies
            // later ones, so the row can grow and shrink while the sheet is open.
            bodyLeading_->setFixedHeight(qRound(height->value()));
            height->ever(bodyLeading_,
                         [row = bodyLeading_](qreal next) { row->setFixedHeight(qRound(next)); });
            column->addWidget(bodyLeading_);
        } else {
            // Without a height to show it at, the scrolling form leaves it out.
            bodyLeading_->setParent(this);
            bodyLeading_->hide();
        }
    }
    // With stretch 1 the scroll view takes whatever height the head and the fixed rows leave.
    column->addWidget(new KXScrollView(bodyArea_), 1);
}

int BottomModalSheet::heightForWidth(int width) const {
    // Equal limits mean the height was fixed by buildScrolling; otherwise the layout works out the
    // height for this width.
    return minimumHeight() == maximumHeight() ? minimumHeight() : QWidget::heightForWidth(width);
}

void BottomModalSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(sheetTopRoundedPath(rect(), SizeExtension::setWidth(kBottomSheetCornerRadius)),
                     background_);
}

void BottomModalSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QPainterPath clip = sheetTopRoundedPath(QRectF(QPointF(0, 0), QSizeF(size())),
                                                  SizeExtension::setWidth(kBottomSheetClipRadius));
    // The content fills the sheet without margins, so a path in the sheet's coordinates fits it
    // unchanged. The mask works in whole pixels and also keeps the content from taking the pointer
    // outside it.
    content_->setMask(QRegion(clip.toFillPolygon().toPolygon()));
}

QFuture<void> showBottomModalSheet(QWidget* context, SheetBodyBuilder builder,
                                   BottomModalSheetOptions options) {
    Navigator* navigator = sheetEnclosingNavigator(context);
    if (!navigator) {
        clog(QStringLiteral("showBottomModalSheet: no navigator holds the context"));
        // The options pass ownership of these widgets, and no sheet will exist to take them, so
        // they are freed here.
        for (QWidget* given : {options.headLeading, options.bodyLeading, options.bodyLeading2}) {
            delete given;
        }
        return QtFuture::makeReadyFuture();
    }
    // Read before the options are moved into the sheet below.
    const bool dismissible = options.isDismissible;
    auto* sheet =
        new BottomModalSheet(std::move(builder), std::move(options), context->window()->height());
    // The continuation drops the route's result, which turns the future into one without a value.
    return navigator
        ->push(std::make_unique<PopupRoute>(RouteSettings{QStringLiteral("BottomModalSheet"), {}},
                                            sheet, bottomSheetRouteOptions(dismissible)))
        .then([](const QVariant&) {});
}
