/*
 * Builds the desktop dialog frame and its two kinds of button. The constructor turns the options
 * into metrics once, then creates the scroll area, title, close button and optional action bar as
 * children of the card. layoutCard() places them all; it runs at the end of construction, when the
 * card is resized and when the content asks for a new layout. Taps end in confirm(), cancel() or
 * close(), which run the caller's callbacks or dismiss the dialog. The confirm button's state
 * lives in confirmDisabled_, which setConfirmEnabled() recomputes and the button listens to.
 */
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

using SizeExtension::setWidth;

constexpr qreal kDesktopDialogWidth = 320;
constexpr qreal kDesktopDialogHorPadding = 17;
constexpr qreal kDesktopDialogBottomWithBar = 75;
constexpr qreal kDesktopDialogBottomWithoutBar = 23;
constexpr qreal kDesktopDialogMaxHeightShare = 0.8;
constexpr qreal kDesktopDialogCardRadius = 3;
constexpr qreal kDesktopDialogTitleRightInset = 30;
constexpr qreal kDesktopDialogTitleVerticalPadding = 12;
constexpr qreal kDesktopDialogCloseSize = 37;
constexpr qreal kDesktopDialogBarInset = 17;
constexpr qreal kDesktopDialogButtonGap = 11;
constexpr qreal kDesktopDialogButtonRadius = 8;
// A divisor, not a fraction: an inset of 300 leaves 300 / 1.5 = 200 free below the card.
constexpr qreal kDesktopDialogInsetShare = 1.5;
constexpr QRgb kDesktopDialogAccent = 0xFF2BC5D6;
constexpr QRgb kDesktopDialogCancelBorder = 0xFFE1E4E6;
const char* const kDesktopDialogCloseImage = "assets/image/dialog/common_ic_popupclose.png";

QColor desktopDialogConfirmFill(bool disabled) {
    QColor fill = QColor::fromRgba(kDesktopDialogAccent);
    if (disabled) {
        fill.setAlphaF(0.5);
    }
    return fill;
}

BoxDecoration desktopDialogButtonDecoration(const QColor& fill, const QColor& border) {
    BoxDecoration decoration;
    decoration.color = fill;
    decoration.borderColor = border;
    // The width is set for a transparent border too, so the confirm and cancel buttons get the
    // same geometry.
    decoration.borderWidth = setWidth(1);
    decoration.borderRadius = BorderRadius::circular(setWidth(kDesktopDialogButtonRadius));
    return decoration;
}

// The box gets no size of its own: the label and the margins decide it. The label is held to one
// line, so a long one is cut with an ellipsis instead of making the button taller.
DecoratedBox* desktopDialogButtonBox(const QString& label, const QColor& labelColor,
                                     const BoxDecoration& decoration) {
    auto* box = new DecoratedBox(decoration);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(qRound(setWidth(22)), qRound(setWidth(5)), qRound(setWidth(22)),
                               qRound(setWidth(6)));
    layout->addWidget(dialogText(label, dialogTextStyle(font_config::kNormalWeight, 11, labelColor),
                                 Qt::AlignCenter, 1));
    return box;
}

}  // namespace

QWidget* desktopDialogConfirmButton(const QString& label, std::function<void()> onTap,
                                    Rx<bool>* disabled) {
    // The first fill comes from the flag's present value; the listener below handles later
    // changes. With a null `disabled` there is no listener and the button keeps its enabled look.
    const bool dimmed = disabled && disabled->value();
    DecoratedBox* box = desktopDialogButtonBox(
        label, Qt::white,
        desktopDialogButtonDecoration(desktopDialogConfirmFill(dimmed), Qt::transparent));
    if (disabled) {
        disabled->ever(box, [box](const bool& value) {
            box->setDecoration(
                desktopDialogButtonDecoration(desktopDialogConfirmFill(value), Qt::transparent));
        });
    }
    CustomClickOptions options;
    options.borderRadius = setWidth(kDesktopDialogButtonRadius);
    options.disabledNotifier = disabled;
    return onCustomClick(box, std::move(onTap), options);
}

QWidget* desktopDialogCancelButton(const QString& label, std::function<void()> onTap) {
    DecoratedBox* box = desktopDialogButtonBox(
        label, QColor::fromRgba(KXTheme::kBaseTextColor),
        desktopDialogButtonDecoration(Qt::white, QColor::fromRgba(kDesktopDialogCancelBorder)));
    CustomClickOptions options;
    options.borderRadius = setWidth(kDesktopDialogButtonRadius);
    return onCustomClick(box, std::move(onTap), options);
}

// Defaults go through setWidth(), but values the caller supplies are used as they are, so an
// override must already be scaled, and so must titleTopPadding. With no overrides and a scale of 1
// the margins are 17, 50, 17 and 23, the last being 75 with an action bar.
DesktopDialogMetrics DesktopDialogMetrics::of(const BaseDialogDesktopOptions& options,
                                              qreal screenHeight) {
    DesktopDialogMetrics metrics;
    metrics.cardWidth = options.width.value_or(setWidth(kDesktopDialogWidth));
    const qreal side = options.horPadding.value_or(setWidth(kDesktopDialogHorPadding));
    // The card has no layout, so this margin alone keeps the scroll area clear of the action bar.
    // A caller's bottomPadding replaces both defaults and has to leave that room itself.
    const qreal bottom = options.bottomPadding.value_or(setWidth(
        options.showBottomAction ? kDesktopDialogBottomWithBar : kDesktopDialogBottomWithoutBar));
    metrics.contentMargins = QMarginsF(side, options.titleTopPadding, side, bottom);
    // Left empty, the limit means none to layoutCard(). A screen height of 1000 gives a limit of
    // 800; it is worked out once and does not follow later screen changes.
    if (options.constrainsHeight) {
        metrics.maxCardHeight = screenHeight * kDesktopDialogMaxHeightShare;
    }
    return metrics;
}

// The white rounded card; its layers are placed by the builder.
class BaseDialogDesktopBuilder::Card : public QWidget {
public:
    Card(BaseDialogDesktopBuilder* owner, QColor color) : owner_(owner), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const qreal radius = setWidth(kDesktopDialogCardRadius);
        path.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(path, color_);
    }
    // layoutCard() itself sets the card's size, but the loop ends: a second pass arrives at the
    // same size, and Qt sends no resize event for an unchanged one.
    void resizeEvent(QResizeEvent*) override { owner_->layoutCard(); }

private:
    BaseDialogDesktopBuilder* owner_;
    QColor color_;
};

// The initialisers of metrics_ and confirmDisabled_ read options_, which works because the class
// declares options_ before them. Null content becomes an empty widget, so the rest of the class
// can use content_ unchecked.
BaseDialogDesktopBuilder::BaseDialogDesktopBuilder(QWidget* content,
                                                   BaseDialogDesktopOptions options,
                                                   QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      metrics_(DesktopDialogMetrics::of(options_, SizeConfig::instance().screenHeight())),
      confirmDisabled_(confirmBlocked()),
      content_(content ? content : new QWidget) {
    card_ = new Card(this, options_.backgroundColor.value_or(Qt::white));
    scroll_ = new KXScrollView(content_);
    scroll_->setParent(card_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(QStringLiteral("background: transparent;"));
    // Content that changes its size hint gets a LayoutRequest; eventFilter() watches for it so
    // that the card grows or shrinks with the content.
    content_->installEventFilter(this);

    if (!options_.title.isEmpty()) {
        const TextStyle style = options_.titleFontStyle.value_or(
            dialogTextStyle(font_config::kMediumWeight, 13, Qt::black));
        TextStyle coloured = style;
        // Replaces the colour of a caller's titleFontStyle too; its other settings are kept.
        coloured.color = QColor::fromRgba(KXTheme::kBaseTextColor);
        title_ = dialogText(options_.title, coloured,
                            options_.centerTitle ? Qt::AlignCenter : Qt::AlignLeft);
        title_->setParent(card_);
    }

    const qreal closeSide = setWidth(kDesktopDialogCloseSize);
    CustomClickOptions closeOptions;
    closeOptions.borderRadius = setWidth(kDesktopDialogCardRadius);
    closeButton_ = onCustomClick(
        new ImageItem(QString::fromLatin1(kDesktopDialogCloseImage), closeSide, closeSide),
        [this] { close(); }, closeOptions);
    closeButton_->setParent(card_);
    markDismissAction(closeButton_);

    // Without the bar, cancelButton() and confirmButton() stay null, and Enter and Space have no
    // button from this frame to press.
    if (options_.showBottomAction) {
        actionBar_ = bottomWidget(buildActionRow(), card_);
    }

    bottomSpacer_ = new QWidget;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Ties this widget's size to the column's size hint, so a new fixed size on the card or the
    // spacer resizes the whole dialog.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(card_);
    column->addWidget(bottomSpacer_);
    // Gives the spacer the card's width and no height.
    setBottomInset(0);
    layoutCard();
}

QWidget* BaseDialogDesktopBuilder::card() const {
    return card_;
}

QWidget* BaseDialogDesktopBuilder::buildActionRow() {
    BoxDecoration barDecoration;
    barDecoration.color = Qt::white;
    barDecoration.borderRadius = BorderRadius::circular(setWidth(kDesktopDialogCardRadius));
    auto* bar = new DecoratedBox(barDecoration);
    auto* row = new QHBoxLayout(bar);
    const int inset = qRound(setWidth(kDesktopDialogBarInset));
    row->setContentsMargins(inset, 0, inset, inset);
    row->setSpacing(qRound(setWidth(kDesktopDialogButtonGap)));
    row->addStretch(1);
    cancelButton_ = desktopDialogCancelButton(options_.negativeLabel, [this] { cancel(); });
    // The button shares the member flag by address, so setConfirmEnabled() changes its look and
    // its response to taps without rebuilding the row.
    confirmButton_ = desktopDialogConfirmButton(
        options_.positiveLabel, [this] { confirm(); }, &confirmDisabled_);
    if (options_.destructive) {
        markDestructiveAction(confirmButton_);
    } else {
        markMainAction(confirmButton_);
    }
    row->addWidget(cancelButton_);
    row->addWidget(confirmButton_);
    return bar;
}

// Has no visible effect unless enableValidation is set: with it off, confirmBlocked() is false
// whatever `enabled` says. With it on, passing false sets the flag, which dims the button and
// blocks its taps.
void BaseDialogDesktopBuilder::setConfirmEnabled(bool enabled) {
    options_.confirmEnabled = enabled;
    confirmDisabled_.set(confirmBlocked());
}

void BaseDialogDesktopBuilder::setBottomInset(qreal inset) {
    bottomInset_ = inset;
    bottomSpacer_->setFixedSize(qRound(metrics_.cardWidth), qRound(bottomSpace()));
}

qreal BaseDialogDesktopBuilder::bottomSpace() const {
    return bottomInset_ / kDesktopDialogInsetShare;
}

// A callback replaces the dismissal instead of adding to it, so onConfirm has to close the dialog
// itself when it wants it gone. This lets it keep the dialog open, for example after a failed
// check. cancel() follows the same rule.
void BaseDialogDesktopBuilder::confirm() {
    if (options_.onConfirm) {
        options_.onConfirm();
        return;
    }
    dismissDialog();
}

void BaseDialogDesktopBuilder::cancel() {
    if (options_.onCancel) {
        options_.onCancel();
        return;
    }
    dismissDialog();
}

// Unlike confirm() and cancel(), this dismisses in either case. The dismissal comes first because
// a call without a tag takes the newest dialog: if onClose ran first and opened another dialog,
// that one would be closed instead.
void BaseDialogDesktopBuilder::close() {
    dismissDialog();
    if (options_.onClose) {
        options_.onClose();
    }
}

bool BaseDialogDesktopBuilder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        layoutCard();
    }
    return QWidget::eventFilter(watched, event);
}

// Sizes the card from the content, then places the children inside it. At a scale of 1 with
// default options, the inner width is 320 - 17 - 17 = 286, and content 200 high gives a card of
// 200 + 50 + 23 = 273. With a limit of 240 the card stops there, the room is 240 - 73 = 167, and
// the content scrolls within it.
void BaseDialogDesktopBuilder::layoutCard() {
    const QMarginsF& margins = metrics_.contentMargins;
    const qreal width = metrics_.cardWidth;
    const int innerWidth = qRound(width - margins.left() - margins.right());
    // Through a layout item, so that fixed and minimum sizes count as the layouts count them.
    const QWidgetItem item(content_);
    // Wrapped text has a height only for a given width, so it is asked at the inner width; its
    // plain size hint could belong to a different line breaking.
    const int contentHeight =
        item.hasHeightForWidth() ? item.heightForWidth(innerWidth) : item.sizeHint().height();
    // A height from the options overrides the content's, yet the limit below still caps it.
    qreal cardHeight = options_.height.value_or(contentHeight + margins.top() + margins.bottom());
    if (metrics_.maxCardHeight) {
        cardHeight = std::min(cardHeight, *metrics_.maxCardHeight);
    }
    card_->setFixedSize(qRound(width), qRound(cardHeight));

    // A card lower than its margins would give a negative room: a height of 60 less 73 is -13,
    // which becomes 0.
    const qreal room = std::max(0.0, cardHeight - margins.top() - margins.bottom());
    // Short content in a taller card keeps its own height and stays at the top.
    scroll_->setGeometry(qRound(margins.left()), qRound(margins.top()), innerWidth,
                         qRound(std::min<qreal>(contentHeight, room)));
    // The title's height does not enter the card's height, so the title has to fit in the top
    // margin. Its left edge uses the default padding and does not move with horPadding.
    if (title_) {
        const qreal left = setWidth(kDesktopDialogHorPadding);
        const int titleWidth = qRound(width - left - kDesktopDialogTitleRightInset);
        title_->setGeometry(qRound(left), qRound(setWidth(kDesktopDialogTitleVerticalPadding)),
                            titleWidth, title_->heightForWidth(titleWidth));
    }
    const int closeSide = qRound(setWidth(kDesktopDialogCloseSize));
    closeButton_->setGeometry(card_->width() - closeSide, 0, closeSide, closeSide);
    // The title's box can reach under the button: at a scale of 1 and a width of 320 it ends at
    // 290, while the button starts at 283. Raising the button keeps its whole area clickable.
    closeButton_->raise();
    // Comes after the card has its size, since the bar is placed against the card. Without a bar
    // the cast yields null and nothing happens.
    if (auto* bar = qobject_cast<BottomWidget*>(actionBar_)) {
        bar->pin();
    }
}
