#include "base/base_page_state_fit.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/widgets/background_picture.h"
#include "lib_base/widgets/fit_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kLeadingSize = 44;
constexpr qreal kTitleInset = 60;
constexpr qreal kPadContentExtra = 19;
constexpr qreal kPadStripDivisor = 1.5;

QRect pageFrameRect(qreal x, qreal y, qreal w, qreal h) {
    return QRectF(x, y, w, h).toAlignedRect();
}

}  // namespace

QWidget* backWidget(bool white, bool isCloseLeading, std::function<void()> onTap) {
    ImageItem::Options picture;
    picture.width = setWidth(kLeadingSize);
    picture.height = setWidth(kLeadingSize);
    picture.color = white ? QColor(Qt::white) : QColor(Qt::black);
    const QString path =
        isCloseLeading
            ? QStringLiteral("assets/image/normal_exam/test/actionbar_ic_close_black.png")
            : QStringLiteral("assets/image/normal_exam/actionbar_ic_back_black.png");
    auto* target = new TapTarget(new ImageItem(path, picture));
    if (!onTap) {
        onTap = [] { ones().back(); };
    }
    target->setOnTap(std::move(onTap));
    return target;
}

BasePageStateFit::BasePageStateFit(QWidget* parent) : PageStateBase(parent) {}

QColor BasePageStateFit::titleColor() const {
    return QColor::fromRgba(KXTheme::kBaseTextColor);
}

qreal BasePageStateFit::bottomSafeAreaHeight() const {
    return setWidth(20);
}

QString BasePageStateFit::backgroundImage() const {
    return QStringLiteral("assets/image/mine/common_bg_homepage@3x.png");
}

qreal BasePageStateFit::actionRightMargin() const {
    return setWidth(10);
}

bool BasePageStateFit::isPadWindow() const {
    return SizeConfig::instance().isPad();
}

void BasePageStateFit::onBack() {
    ones().back();
}

bool BasePageStateFit::systemBackMayClose() const {
    return isHandleLifecycle() ? false : canPopOut();
}

void BasePageStateFit::onPopInvoked(bool didPop) {
    clog(QStringLiteral("build onPopInvoked didPop=") + (didPop ? "true" : "false") + " ," +
         (canPopOut() ? "true" : "false"));
    if (!didPop && isHandleLifecycle()) {
        handleBackAction();
    }
}

void BasePageStateFit::handleBackAction() {
    // A modal dialog handles the back itself.
    const DialogOverlay* overlay = DialogOverlay::of(this);
    if (isHandlingBack_ || QApplication::activeModalWidget() ||
        (overlay && overlay->hasVisibleDialog())) {
        return;
    }
    isHandlingBack_ = true;
    QPointer<BasePageStateFit> self(this);
    onBack();
    if (self) {
        QTimer::singleShot(0, this, [this] { isHandlingBack_ = false; });
    }
}

QWidget* BasePageStateFit::defaultLeading(bool closeLeading, bool white) {
    auto back = [this] { handleBackAction(); };
    if (isCloseButtonLeading()) {
        ImageItem::Options picture;
        picture.width = setWidth(kLeadingSize);
        picture.height = setWidth(kLeadingSize);
        return new TapTarget(
            new ImageItem(
                QStringLiteral("assets/image/areaPaper/actionbar_ic_close_blackbase@2x.png"),
                picture),
            back);
    }
    return backWidget(white, closeLeading, back);
}

void BasePageStateFit::buildFrame(QWidget* content) {
    decoration_ = new DecoratedBox({}, this);
    backgroundImage_ = new BackgroundPicture(this);
    contentBox_ = new QWidget(this);
    contentLayout_ = new QVBoxLayout(contentBox_);
    contentLayout_->setSpacing(0);
    contentLayout_->addWidget(content);
    buildAppBar();
    bottomStrip_ = new QWidget(this);
    bottomStrip_->setAutoFillBackground(true);
    QPalette white = bottomStrip_->palette();
    white.setColor(QPalette::Window, Qt::white);
    bottomStrip_->setPalette(white);
}

void BasePageStateFit::buildAppBar() {
    appBar_ = new DecoratedBox({}, this);
    buildLeading();
    buildTitleAndAction();
}

void BasePageStateFit::buildLeading() {
    leadingWhite_ = isWhiteLeading();
    leading_ = defaultLeading(isCloseLeading(), leadingWhite_);
    leading_->setParent(appBar_);
}

void BasePageStateFit::refreshAppBar() {
    if (!appBar_) {
        return;
    }
    // Later: the tap that changed the state may still be running in the old action.
    for (QWidget* old : {title_, action_}) {
        old->hide();
        old->deleteLater();
    }
    buildTitleAndAction();
    title_->show();
    action_->show();
    // The back arrow follows a page whose bar changes colour.
    if (isWhiteLeading() != leadingWhite_) {
        leading_->hide();
        leading_->deleteLater();
        buildLeading();
        leading_->show();
    }
    layoutFrame();
}

void BasePageStateFit::buildTitleAndAction() {
    const QString text = setTitle();
    if (text.isEmpty()) {
        title_ = setTitleWidget();
    } else {
        TextSpan span;
        span.text = text;
        span.style.color = titleColor();
        span.style.fontSize = font_config::bold16().value(font_config::kFontSizeKey).toReal();
        span.style.fontWeight = font_config::kBoldWeight;
        TextViewOptions line;
        line.maxLines = 1;
        title_ = new FitBox(new TextView(std::move(span), line), Qt::AlignCenter);
    }
    title_->setParent(appBar_);
    action_ = action();
    action_->setParent(appBar_);
}

void BasePageStateFit::layoutFrame() {
    const qreal width = this->width();
    const qreal height = this->height();
    const bool pad = isPadWindow();
    const qreal k = pad ? kPadStripDivisor : 1;
    const qreal strip = (bottomSafeAreaHeight() + setWidth(1)) / k;

    QPalette page = palette();
    page.setColor(QPalette::Window, backgroundColor());
    setPalette(page);
    setAutoFillBackground(true);

    decoration_->setVisible(isShowBackgroundDecoration());
    decoration_->setDecoration(backgroundDecoration());
    decoration_->setGeometry(rect());

    backgroundImage_->setVisible(isShowBackgroundImage());
    static_cast<BackgroundPicture*>(backgroundImage_)
        ->set(backgroundImage(), backgroundImageFit(), backgroundColor());
    const qreal pictureTop = backgroundImageTopPadding();
    backgroundImage_->setGeometry(pageFrameRect(0, pictureTop, width, height - pictureTop));

    const bool bar = isShowAppBar();
    qreal top = 0;
    if (!isFullScreenBody() && bar) {
        top = statusBarHeight() + appBarHeight() - 1 + (pad ? setWidth(kPadContentExtra) : 0);
    }
    const qreal bottom = strip - setWidth(1) / k;
    contentBox_->setGeometry(rect());
    contentLayout_->setContentsMargins(0, qRound(top), 0, qRound(bottom));

    appBar_->setVisible(bar);
    if (bar) {
        layoutAppBar(width, setWidth(appBarHeight()) + statusBarHeight());
    }

    bottomStrip_->setVisible(bottomSafeAreaHeight() > 0);
    bottomStrip_->setGeometry(pageFrameRect(0, height - strip, width, strip));

    decoration_->lower();
    backgroundImage_->stackUnder(contentBox_);
    appBar_->raise();
    bottomStrip_->raise();
}

void BasePageStateFit::layoutAppBar(qreal width, qreal height) {
    BoxDecoration bar;
    bar.color = appBarColor();
    appBar_->setDecoration(bar);
    appBar_->setGeometry(pageFrameRect(0, 0, width, height));
    const qreal rowTop = statusBarHeight();
    const qreal rowHeight = height - rowTop;
    const QSize leading = leading_->sizeHint();
    leading_->setGeometry(pageFrameRect(0, rowTop + (rowHeight - leading.height()) / 2,
                                        leading.width(), leading.height()));
    if (isTitleCenter()) {
        const qreal inset = setWidth(kTitleInset);
        title_->setGeometry(
            pageFrameRect(inset, rowTop, std::max(0.0, width - 2 * inset), rowHeight));
    } else {
        const qreal left = leading.width();
        const qreal titleWidth = std::min<qreal>(title_->sizeHint().width(), width - left);
        title_->setGeometry(pageFrameRect(left, rowTop, std::max(0.0, titleWidth), rowHeight));
    }
    const QSize action = action_->sizeHint().expandedTo(QSize(0, 0));
    action_->setGeometry(pageFrameRect(width - actionRightMargin() - action.width(), rowTop,
                                       action.width(), rowHeight));
}
