/*
 * Shows tips in a vertical pager by sliding a tall column of pages behind a window one page high.
 * A repeating timer calls animateToPage(), whose animation feeds placePages(), and a second timer
 * calls onPageChanged() to settle the slide. On the last page, a copy of the first tip, a short
 * delay leads to jumpToPage(0), so the loop appears to run in one direction. The delays depend on
 * each other: slide and wrap together must end before the next tick.
 */
#include "widget/top_tip_banner.h"

#include <chrono>

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "base/highlight_overlay_utils.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

constexpr qreal kTipBannerHeight = 32;
constexpr qreal kTipPagerWidth = 300;
constexpr qreal kTipIconSize = 16;
constexpr qreal kTipCloseSize = 32;

// The standard ease-in-out: a cubic from (0.42, 0) to (0.58, 1).
QEasingCurve tipBannerEaseInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QWidget* tipBannerPage(const QString& message, int height) {
    auto* page = new QWidget;
    page->setFixedHeight(height);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new CustomText(message, font_config::textStyle(font_config::kNormalWeight, 12),
                       KXTheme::ff203d40With75()),
        0, Qt::AlignLeft | Qt::AlignVCenter);
    return page;
}

}  // namespace

// `pageHeight_` is a whole number of pixels and serves as strip height, page height and slide step
// alike, so settled pages line up exactly with the window.
TopTipBanner::TopTipBanner(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      onClose_(std::move(onClose)),
      scheduler_(DelayScheduler::system()),
      pageHeight_(setWidthPx(kTipBannerHeight)) {
    setObjectName(QStringLiteral("topTipBanner"));
    setFixedHeight(pageHeight_);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#topTipBanner{background:#E8F6F8;}"));
    auto* row = new QHBoxLayout(this);
    // Icon, gap and pager fill the design width up to the close icon: no margin on the left.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(2));
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptip@2x.png"),
                      setWidth(kTipIconSize), setWidth(kTipIconSize)));
    // The pages stand in a column that slides inside a window one page high.
    pager_ = new QWidget();
    pager_->setObjectName(QStringLiteral("topTipPager"));
    pager_->setFixedSize(setWidthPx(kTipPagerWidth), pageHeight_);
    // As a child of `pager_`, the column is clipped to it, which hides the pages above and below
    // the current one.
    pages_ = new QWidget(pager_);
    auto* column = new QVBoxLayout(pages_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const QString& message : messages()) {
        column->addWidget(tipBannerPage(message, pageHeight_));
    }
    // This copy must stay last and equal to the first page, or the jump back to page 0 would be
    // visible.
    column->addWidget(tipBannerPage(messages().first(), pageHeight_));
    placePages(0);
    row->addWidget(pager_);
    row->addStretch(1);

    const qreal closeSize = setWidth(kTipCloseSize);
    close_ = onCustomClick(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptipclose@2x.png"),
                      closeSize, closeSize),
        [this] {
            if (onClose_) {
                onClose_();
            }
        });
    // The close icon is in no layout, so it needs its parent set here and its place set in
    // resizeEvent().
    close_->setParent(this);
    close_->setObjectName(QStringLiteral("topTipClose"));

    slide_ = new QVariantAnimation(this);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(tipBannerEaseInOut());
    connect(slide_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { placePages(value.toReal()); });
    _startAutoScroll();
}

TopTipBanner::~TopTipBanner() {
    HighlightOverlayUtils::remove();
}

const QStringList& TopTipBanner::messages() {
    static const QStringList all{
        QStringLiteral("戴上耳机，大声清晰朗读能获得更精准的分数！"),
        QStringLiteral("Sonara官方大纲题库·3000万用户都在用·真实专业！！")};
    return all;
}

// The column's y is zero or negative: with pages 32 high, y = -32 gives page 1 and y = -64 gives
// page 2. In mid-slide the nearer page counts.
int TopTipBanner::shownPage() const {
    return qRound(-pages_->y() / qreal(pageHeight_));
}

QString TopTipBanner::shownMessage() const {
    // The remainder maps the copy back to its tip: with two tips, page 2 gives 2 % 2 = 0, the
    // first one.
    return messages().value(shownPage() % messages().size());
}

// Qt holds back resize events until a hidden widget is shown, so `close_` already exists when this
// first runs, although the constructor fixes the height before creating it.
void TopTipBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize closeSize = close_->sizeHint();
    close_->setGeometry(width() - setWidthPx(8) - closeSize.width(), setWidthPx(4),
                        closeSize.width(), closeSize.height());
    close_->raise();
}

// Every 3 s the pager moves on by one page, for as long as the banner exists.
void TopTipBanner::_startAutoScroll() {
    // Each call schedules one step, and the step schedules the next. Slide (500 ms) and wrap delay
    // (300 ms) end 800 ms after a tick, well inside the 3000 ms interval. The jump has therefore
    // reset `currentPage_` to 0 before the next step adds 1; a longer slide or delay could send
    // the pager past its last page.
    scheduler_.schedule(std::chrono::milliseconds(kSlideIntervalMs), this, [this] {
        const int next = currentPage_ + 1;
        animateToPage(next);
        currentPage_ = next;
        _startAutoScroll();
    });
}

void TopTipBanner::animateToPage(int page) {
    slide_->stop();
    // Starting from the actual position rather than from a page boundary avoids a jump if an
    // earlier slide was cut short.
    slide_->setStartValue(qreal(pages_->y()));
    slide_->setEndValue(qreal(-page * pageHeight_));
    slide_->start();
    // Settling hangs on the scheduler and not on the animation's own end, so the two durations
    // must stay equal.
    scheduler_.schedule(std::chrono::milliseconds(kSlideMs), this,
                        [this, page] { onPageChanged(page); });
}

void TopTipBanner::onPageChanged(int page) {
    // Settled: the slide ends exactly on the page.
    slide_->stop();
    placePages(-page * pageHeight_);
    // With two tips pageCount() is 3, so page 2 is the copy. `currentPage_` stays 2 until the jump
    // sets it to 0.
    if (page == pageCount() - 1) {
        scheduler_.schedule(std::chrono::milliseconds(kWrapDelayMs), this,
                            [this] { jumpToPage(0); });
        return;
    }
    currentPage_ = page;
}

void TopTipBanner::jumpToPage(int page) {
    slide_->stop();
    placePages(-page * pageHeight_);
    currentPage_ = page;
}

void TopTipBanner::placePages(qreal offset) {
    // The column is always as high as all its pages together, 3 * 32 = 96 for 32-high pages, and
    // only its y changes.
    pages_->setGeometry(0, qRound(offset), pager_->width(), pageHeight_ * pageCount());
}
