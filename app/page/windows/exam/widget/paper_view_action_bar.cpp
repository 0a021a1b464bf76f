/*
 * Lays out the bottom bar of the paper view and limits its mouse area to its controls. The
 * controls share one inner row, which is hidden as a whole while loading; an event filter on the
 * row and the controls rebuilds the bar's mask when one of them moves, resizes, shows or hides.
 * The back-to-top icon takes its first opacity straight from the observed value, and later changes
 * run through one reused animation.
 */
#include "page/windows/exam/widget/paper_view_action_bar.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QRegion>
#include <QVariantAnimation>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kActionBarAccent = 0xFF2BC5D6;
constexpr qreal kActionBarButtonWidth = 160;
constexpr qreal kActionBarButtonHeight = 40;
constexpr qreal kActionBarIcon = 40;

QWidget* actionBarButton(const QString& label, bool filled, const QString& name,
                         std::function<void()> onTap) {
    BoxDecoration look;
    look.color = filled ? QColor::fromRgba(kActionBarAccent) : QColor(Qt::white);
    look.borderColor = QColor::fromRgba(kActionBarAccent);
    look.borderWidth = 1;
    // Half the height as radius gives round ends: 20 for a button 40 high.
    look.borderRadius = BorderRadius::circular(setWidth(kActionBarButtonHeight / 2));
    auto* box = new DecoratedBox(look);
    box->setFixedSize(setWidthPx(kActionBarButtonWidth), setWidthPx(kActionBarButtonHeight));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new CustomText(label, font_config::textStyle(font_config::kMediumWeight, 15),
                                  filled ? QColor(Qt::white) : QColor::fromRgba(kActionBarAccent)),
                   0, Qt::AlignCenter);
    QWidget* control = onCustomClick(box, std::move(onTap));
    control->setObjectName(name);
    return control;
}

QWidget* actionBarIcon(const QString& picture, const QString& name, std::function<void()> onTap) {
    QWidget* control =
        onClick(new ImageItem(picture, setWidth(kActionBarIcon), setWidth(kActionBarIcon)),
                std::move(onTap));
    control->setObjectName(name);
    control->setCursor(Qt::PointingHandCursor);
    return control;
}

// Runs `action` when it is set.
std::function<void()> actionBarCall(const std::function<void()>& action) {
    // Copies the action, so the wrapper does not depend on the caller's reference. It is itself
    // never empty, and a tap with no action set does nothing.
    return [action] {
        if (action) {
            action();
        }
    };
}

}  // namespace

PaperViewActionBar::PaperViewActionBar(Actions actions, Rx<bool>& showBackToTop, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    row_ = new QWidget(this);
    outer->addWidget(row_);
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    testPreview_ = actionBarButton(QStringLiteral("测试预览"), false, QStringLiteral("testPreview"),
                                   actionBarCall(actions_.onTestPreview));
    examRoom_ = actionBarButton(QStringLiteral("模拟考场测试"), true,
                                QStringLiteral("examRoomTest"), actionBarCall(actions_.onExamRoom));
    audioCheck_ = actionBarIcon(QStringLiteral("assets/image/windows/pctest_ic_earphone@2x.png"),
                                QStringLiteral("audioCheck"), actionBarCall(actions_.onAudioCheck));
    backToTop_ = actionBarIcon(QStringLiteral("assets/image/windows/pctest_ic_backtop@2x.png"),
                               QStringLiteral("backToTop"), actionBarCall(actions_.onBackToTop));
    // The two buttons sit in the middle of the page whatever stands at the right.
    const int sideRoom = 2 * setWidthPx(kActionBarIcon) + setWidthPx(17) + setWidthPx(26);
    // Mirrors the right-hand group, 40 + 17 + 40 + 26 = 123 design units, so the two stretches
    // come out equal and the buttons stay centred. A change to the icons or gaps at the right must
    // be made in sideRoom too.
    row->addSpacing(sideRoom);
    row->addStretch(1);
    row->addWidget(testPreview_);
    row->addSpacing(setWidthPx(17));
    row->addWidget(examRoom_);
    row->addStretch(1);
    row->addWidget(audioCheck_);
    row->addSpacing(setWidthPx(17));
    row->addWidget(backToTop_);
    row->addSpacing(setWidthPx(26));

    // The row is watched as well, because moving it shifts every control inside the bar without
    // sending them a Move event of their own.
    for (QWidget* placed : {row_, testPreview_, examRoom_, audioCheck_, backToTop_}) {
        placed->installEventFilter(this);
    }

    backToTopOpacity_ = new QGraphicsOpacityEffect(backToTop_);
    // Set directly, so the icon does not fade when the bar is first built. Opacity 0 does not hide
    // the widget, so it still counts as visible when the mask is built.
    backToTopOpacity_->setOpacity(showBackToTop.value() ? 1 : 0);
    backToTopTarget_ = backToTopOpacity_->opacity();
    backToTop_->setGraphicsEffect(backToTopOpacity_);
    backToTopFade_ = new QVariantAnimation(this);
    backToTopFade_->setDuration(kBackToTopFadeMs);
    connect(backToTopFade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { backToTopOpacity_->setOpacity(value.toReal()); });
    // Subscribed last, since fadeBackToTop needs both the effect and the animation to exist.
    showBackToTop.ever(this, [this](bool shown) { fadeBackToTop(shown); });
}

void PaperViewActionBar::setLoading(bool loading) {
    loading_ = loading;
    row_->setVisible(!loading);
    // Called directly as well as through the filter, because a row that has not been on screen yet
    // may send no Show or Hide event.
    passThroughBesideControls();
}

bool PaperViewActionBar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
        type == QEvent::Hide) {
        passThroughBesideControls();
    }
    // The filter only observes; the base call lets the event go on to its widget.
    return QWidget::eventFilter(watched, event);
}

// Joins the rectangles of the visible controls into the bar's mask. A click in the gap between the
// two icons falls outside it and reaches the paper beneath.
void PaperViewActionBar::passThroughBesideControls() {
    QRegion controls;
    for (const QWidget* control : {testPreview_, examRoom_, audioCheck_, backToTop_}) {
        // Visibility is asked relative to the bar, so the mask is also right before the bar itself
        // is shown, and a hidden row removes all its controls.
        if (control->isVisibleTo(this)) {
            // The controls are children of the row, so their corners are mapped into the bar's own
            // coordinates, which the mask uses.
            controls += QRect(control->mapTo(this, QPoint(0, 0)), control->size());
        }
    }
    // An empty mask would be no mask at all.
    setAttribute(Qt::WA_TransparentForMouseEvents, controls.isEmpty());
    setMask(controls);
}

QSize PaperViewActionBar::sizeHint() const {
    const QSize natural = QWidget::sizeHint();
    // With a parent 1200 wide and a natural size of 500 by 40 this gives 1200 by 40; without a
    // parent the natural width stands.
    return {parentWidget() ? parentWidget()->width() : natural.width(), natural.height()};
}

void PaperViewActionBar::fadeBackToTop(bool shown) {
    backToTopTarget_ = shown ? 1 : 0;
    backToTopFade_->stop();
    // Starts from the current opacity, so a reversal does not jump: hiding at 0.4 during a fade-in
    // runs from 0.4 to 0, again over the full 300 ms.
    backToTopFade_->setStartValue(backToTopOpacity_->opacity());
    backToTopFade_->setEndValue(backToTopTarget_);
    backToTopFade_->start();
}
