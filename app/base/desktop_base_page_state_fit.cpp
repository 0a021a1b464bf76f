/*
 * Builds a desktop page's frame once in buildFrame and places its parts by hand in layoutFrame.
 * The content area covers the whole page and the back bar lies on top of it, so a top margin in
 * the content layout keeps the content below the bar. buildFrame must run first, because
 * layoutFrame uses the content area and back bar without checking them. Becoming visible triggers
 * a refresh, since whether the bar shows depends on the page's route.
 */
#include "base/desktop_base_page_state_fit.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/back_button.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kDesktopContentColor = 0xFFF6F9FB;
// This height is not scaled, while the content's top margin is: at a scale of 1 the content starts
// at 50, which is 10 below the bar.
constexpr qreal kDesktopBackBarHeight = 40;
constexpr int kDesktopBackButtonLeft = 16;

TextView* desktopBackText() {
    TextSpan span;
    span.text = QStringLiteral("返回");
    span.style.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    span.style.fontSize = font_config::normal14().value(font_config::kFontSizeKey).toReal();
    span.style.fontWeight = font_config::kNormalWeight;
    return new TextView(std::move(span));
}

}  // namespace

// The scaled 1024 by 640 only serves readers of pageWidth() and pageHeight() that come before the
// first layout.
DeskTopBasePageStateFit::DeskTopBasePageStateFit(QWidget* parent)
    : PageStateBase(parent), pageWidth_(setWidth(1024)), pageHeight_(setWidth(640)) {}

qreal DeskTopBasePageStateFit::wrapBottom() const {
    return setWidth(11);
}

// A page's own onBack replaces the navigator step entirely, so a page that sets it and still wants
// to leave must go back itself.
void DeskTopBasePageStateFit::goBack() {
    if (const std::function<void()> back = onBack()) {
        back();
        return;
    }
    ones().back();
}

// The page's refusal wins even over its own onBack. A page that is not on any route shows the bar.
bool DeskTopBasePageStateFit::showsBackBar() const {
    if (!isShowBackBar()) {
        return false;
    }
    if (onBack()) {
        return true;
    }
    const Route* route = Route::of(this);
    return !route || !route->isFirst();
}

QWidget* DeskTopBasePageStateFit::buildAppBar() {
    BoxDecoration white;
    white.color = Qt::white;
    // The alpha is 255 * 0.05 = 12.75, rounded to 13: a faint line of shadow one pixel below the
    // bar.
    white.boxShadow = {BoxShadow{QColor(0, 0, 0, qRound(255 * 0.05)), QPointF(0, 1), 1}};
    auto* bar = new DecoratedBox(white);
    bar->setFixedHeight(qRound(kDesktopBackBarHeight));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kDesktopBackButtonLeft, 0, 0, 0);
    BackButton::Look look;
    look.picture = QStringLiteral("assets/image/home/pctest_ic_back.png");
    look.pictureSize = QSizeF(setWidth(16), setWidth(16));
    look.text = desktopBackText();
    look.horizontalPadding = 6;
    look.verticalPadding = 4;
    // goBack asks for onBack at the click, so a page may change its answer after the bar was
    // built.
    row->addWidget(new BackButton(look, [this] { goBack(); }), 0, Qt::AlignVCenter);
    row->addStretch();
    return bar;
}

void DeskTopBasePageStateFit::buildFrame(QWidget* content) {
    BoxDecoration grey;
    grey.color = QColor::fromRgba(kDesktopContentColor);
    contentArea_ = new DecoratedBox(grey, this);
    contentLayout_ = new QVBoxLayout(contentArea_);
    contentLayout_->setSpacing(0);
    // isScrollable, isContentFillingHeight and buildFloatButton are asked only here, so a later
    // change in their answers has no effect on a built frame. Margins and the back bar's
    // visibility, in contrast, are decided at each layout.
    if (isScrollable()) {
        auto* scroll = new KXScrollView(content);
        scroll->setFillsViewport(isContentFillingHeight());
        contentView_ = scroll;
    } else {
        contentView_ = content;
    }
    contentLayout_->addWidget(contentView_);
    backBar_ = buildAppBar();
    backBar_->setParent(this);
    floatButton_ = buildFloatButton();
    if (floatButton_) {
        floatButton_->setParent(this);
    }
}

void DeskTopBasePageStateFit::layoutFrame() {
    const qreal width = this->width();
    const qreal height = this->height();
    // Every layout writes these: the debug log takes them, the log file stays readable.
    qDebug().noquote() << QStringLiteral("eeeeeeeeeeeee ") + QString::number(width);
    qDebug().noquote() << QStringLiteral("eeeeeeeeeeeee ") + QString::number(height);
    qDebug().noquote() << QStringLiteral("eeeeeeeeeeeee ***********************");
    pageWidth_ = width;
    // The 62 is taken off whether or not the back bar shows.
    pageHeight_ = height - setWidth(62);

    const qreal margin = isContentMargin() ? setWidth(11) : 0;
    const bool backBar = showsBackBar();
    // With the bar, the top margin is 50 scaled even for a page without content margins. At a
    // scale of 1 and default settings, a page of 1024 by 700 with the bar leaves its content 1024
    // - 22 = 1002 wide and 700 - 50 - 11 = 639 high.
    const qreal top = backBar ? setWidth(50) : margin;
    contentArea_->setGeometry(0, 0, qRound(width), qRound(height));
    contentLayout_->setContentsMargins(qRound(margin), qRound(top), qRound(margin),
                                       qRound(wrapBottom()));

    backBar_->setVisible(backBar);
    // The geometry is set for a hidden bar too, so it is already in place when a later layout
    // shows it.
    backBar_->setGeometry(0, 0, qRound(width), qRound(kDesktopBackBarHeight));
    backBar_->raise();

    if (floatButton_) {
        // A fixed width or height overrides the hint, and the button is centred on what it gets.
        const QSize button = QLayout::closestAcceptableSize(floatButton_, floatButton_->sizeHint());
        // At a scale of 1, a button of 200 by 44 on a page of 1000 by 700 lands at x = 400 and y =
        // 700 - 17 - 44 = 639. It is raised after the back bar and so lies above it.
        floatButton_->setGeometry(qRound((width - button.width()) / 2),
                                  qRound(height - setWidth(17) - button.height()), button.width(),
                                  button.height());
        floatButton_->raise();
    }
}

void DeskTopBasePageStateFit::showEvent(QShowEvent* event) {
    PageStateBase::showEvent(event);
    refresh();
}
