/*
 * Assembles a card dialog from a content widget, a button layout and options. The constructor
 * computes the sizes, builds the frame, card, title and buttons, and marks the button Esc presses.
 * Inside the card no Qt layout is at work: the card's resize event calls layoutCard, which places
 * title, content and button area by hand. Taps on the buttons run through confirm and cancel,
 * which call the caller's callback or close the dialog.
 */
#include "lib_base/dialog_builder/base_dialog_builder.h"

#include <QBoxLayout>
#include <QLayoutItem>
#include <QPalette>
#include <algorithm>
#include <memory>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

using SizeExtension::setWidth;

// The side margin, bottom margin and round button radius pass through setWidth before use; the
// fold width and the content side are taken as they are.
constexpr qreal kCardDialogFoldWidth = 350;
constexpr qreal kCardDialogSideMargin = 35;
constexpr qreal kCardDialogBottomMargin = 40;
constexpr qreal kCardDialogContentSide = 16;
constexpr qreal kCardDialogGradientShare = 0.1;
constexpr qreal kCardDialogRoundButtonRadius = 22;
constexpr QRgb kCardDialogAccent = 0xFF2BC5D6;
constexpr QRgb kCardDialogGradientTop = 0xFFBDF8FF;
constexpr QRgb kCardDialogDivider = 0xFFF0F3F5;
constexpr QRgb kCardDialogSeparator = 0xFFCBCCCC;
constexpr QRgb kCardDialogRealCancelFill = 0xFFF6F9FB;
constexpr QRgb kCardDialogRealCancelBorder = 0xFFE1E4E6;

// The space kept free under the content, chosen by layout type and not measured from the button
// area. Where the two overlap, the buttons lie on top, as layoutCard raises them.
qreal cardDialogContentBottom(DialogActionType type) {
    switch (type) {
        case DialogActionType::none:
            return 0;
        case DialogActionType::verticalAction:
            return setWidth(80);
        default:
            return setWidth(20);
    }
}

// Where a button area sits in the card: its distance from the left, right and bottom edges.
struct CardDialogAreaPlacement {
    qreal left = 0;
    qreal right = 0;
    qreal bottom = 0;
};

CardDialogAreaPlacement cardDialogAreaPlacement(DialogActionType type) {
    switch (type) {
        case DialogActionType::horizontalAction:
            return {16, 16, 20};
        case DialogActionType::bottomSingleRoundAction:
            return {16, 16, 16};
        case DialogActionType::examTipDualAction:
            return {0, 0, 12};
        case DialogActionType::realModeExamTipDualAction:
            return {0, 0, 24};
        case DialogActionType::realModeExamTipSingleAction:
            return {0, 0, setWidth(18)};
        // The area then spans the whole card down to its bottom edge, which lets the bottom button
        // looks fill the card's lower corners. verticalAction also lands here and brings its own
        // space below.
        default:
            return {};
    }
}

QWidget* cardDialogLine(int width, int height, QRgb color) {
    auto* line = new QWidget;
    // A width of 0 leaves the line free to stretch with its layout, as the horizontal dividers do;
    // the upright separator passes 1.
    if (width > 0) {
        line->setFixedWidth(width);
    }
    line->setFixedHeight(height);
    // A plain QWidget paints no background of its own; with this set, Qt fills it with the
    // palette's Window colour set below.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(color));
    line->setPalette(palette);
    return line;
}

}  // namespace

QString toString(DialogActionType type) {
    const char* name = "none";
    // Without a default branch, compilers can warn when a new enum value isn't handled here.
    switch (type) {
        case DialogActionType::none:
            break;
        case DialogActionType::horizontalAction:
            name = "horizontalAction";
            break;
        case DialogActionType::verticalAction:
            name = "verticalAction";
            break;
        case DialogActionType::bottomDualAction:
            name = "bottomDualAction";
            break;
        case DialogActionType::bottomSingleAction:
            name = "bottomSingleAction";
            break;
        case DialogActionType::bottomSingleRoundAction:
            name = "bottomSingleRoundAction";
            break;
        case DialogActionType::examTipDualAction:
            name = "examTipDualAction";
            break;
        case DialogActionType::realModeExamTipDualAction:
            name = "realModeExamTipDualAction";
            break;
        case DialogActionType::realModeExamTipSingleAction:
            name = "realModeExamTipSingleAction";
            break;
    }
    return QStringLiteral("DialogActionType.") + QLatin1StringView(name);
}

QDebug operator<<(QDebug debug, DialogActionType type) {
    // Puts the stream's settings back on return; otherwise noquote would also strip the quotes
    // from strings the caller logs afterwards.
    const QDebugStateSaver saver(debug);
    debug.noquote() << toString(type);
    return debug;
}

CardDialogMetrics CardDialogMetrics::of(DialogActionType type, const BaseDialogOptions& options) {
    SizeConfig& screen = SizeConfig::instance();
    CardDialogMetrics metrics;
    metrics.sideMargin = screen.smallerWideWidth(setWidth(kCardDialogSideMargin));
    metrics.bottomMargin = setWidth(kCardDialogBottomMargin);
    const qreal wanted = options.width.value_or(screen.screenFoldPhone() ? kCardDialogFoldWidth
                                                                         : screen.screenWidth());
    // The side margins bound every width, a requested one included. On a screen 400 wide with
    // margins of 35, a wish of 350 becomes 330 while 300 stays 300. The max keeps the width from
    // going negative on a very narrow screen.
    metrics.frameWidth =
        std::max(0.0, std::min(wanted, screen.screenWidth() - 2 * metrics.sideMargin));
    metrics.contentMargins = QMarginsF(kCardDialogContentSide, options.topHeight,
                                       kCardDialogContentSide, cardDialogContentBottom(type));
    return metrics;
}

// How one button of a layout looks and reacts.
struct BaseDialogBuilder::ButtonLook {
    BoxDecoration decoration;
    QMarginsF padding;
    int weight = font_config::kMediumWeight;
    qreal fontSize = 16;
    QColor labelColor;
    // Picks onCustomClick over onClick in `button`; `splash` is read only when this is set.
    bool guarded = false;
    bool splash = false;
};

// The card: white under the top gradient; its layers are placed by the builder.
class BaseDialogBuilder::Card : public DecoratedBox {
public:
    Card(BaseDialogBuilder* owner, BoxDecoration decoration)
        : DecoratedBox(std::move(decoration)), owner_(owner) {}

protected:
    // The card's children have no layout to follow its size, so each resize places them again. The
    // pointers layoutCard uses without a check, title_ and content_, must be set before the card
    // gets its first resize event.
    void resizeEvent(QResizeEvent* event) override {
        DecoratedBox::resizeEvent(event);
        owner_->layoutCard();
    }

private:
    BaseDialogBuilder* owner_;
};

// metrics_ is computed from type_ and options_, so both must stay declared before it: members are
// initialised in declaration order. A null content becomes an empty widget, which spares the later
// code a check. The content is reparented to the card and is deleted with it.
BaseDialogBuilder::BaseDialogBuilder(QWidget* content, DialogActionType type, qreal height,
                                     BaseDialogOptions options, QWidget* parent)
    : QWidget(parent),
      type_(type),
      height_(height),
      options_(std::move(options)),
      metrics_(CardDialogMetrics::of(type_, options_)),
      content_(content ? content : new QWidget) {
    frame_ = new QWidget;
    frame_->setFixedSize(qRound(metrics_.frameWidth), qRound(height_));

    BoxDecoration decoration;
    decoration.color = Qt::white;
    decoration.borderRadius = BorderRadius::circular(options_.borderRadius);
    if (options_.showGradientColor) {
        decoration.gradient =
            LinearGradient{{0, 0},
                           {0, kCardDialogGradientShare},
                           {QColor::fromRgba(kCardDialogGradientTop), QColor(Qt::white)}};
    }
    card_ = new Card(this, decoration);
    card_->setParent(frame_);
    title_ = dialogText(
        options_.title,
        dialogTextStyle(font_config::kMediumWeight, 16, QColor::fromRgba(KXTheme::kBaseTextColor)),
        Qt::AlignCenter, 1);
    title_->setParent(card_);
    content_->setParent(card_);
    buttonArea_ = buildButtonArea();
    if (buttonArea_) {
        buttonArea_->setParent(card_);
    }
    // Has to follow buildButtonArea, which fills in both pointers. The chosen one is null for
    // layout none, and for a single-button layout without escapeConfirms; then nothing is marked
    // and pressDismissAction returns false. With escapeConfirms a confirm that isn't destructive
    // carries both marks, so Enter and Esc press the same button.
    if (QWidget* dismiss = options_.escapeConfirms ? confirmButton_ : cancelButton_) {
        markDismissAction(dismiss);
    }
    // The card fills the frame from 60 down: a height of 300 gives a card 240 high. A frame lower
    // than 60 gives an empty card instead of a negative height.
    card_->setGeometry(0, qRound(CardDialogMetrics::kCardTop), frame_->width(),
                       std::max(0, frame_->height() - qRound(CardDialogMetrics::kCardTop)));
    placeOverlay();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(metrics_.sideMargin), 0, qRound(metrics_.sideMargin),
                               qRound(metrics_.bottomMargin));
    // Ties this widget's size to the layout's size hint, the frame plus the margins. A frame of
    // 330 by 300 with margins of 35 and 40 makes 400 by 340.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(frame_, 0, Qt::AlignHCenter);
}

// Defined here because Card is only declared in the header, where its pointer can't yet convert to
// QWidget.
QWidget* BaseDialogBuilder::card() const {
    return card_;
}

void BaseDialogBuilder::placeOverlay() {
    ImageItem* overlay = options_.overlayChild;
    if (!overlay) {
        return;
    }
    // A child widget is clipped to its parent, so the frame rather than the card has to hold an
    // image that rises above the card.
    overlay->setParent(frame_);
    const QSize size = overlay->sizeHint();
    // The offsets count from the frame. In a frame 330 wide, an image 80 wide with overlayRight 12
    // starts at 238; the default top of 52 puts it 8 above the card's edge.
    overlay->setGeometry(qRound(frame_->width() - options_.overlayRight - size.width()),
                         qRound(options_.overlayTop), size.width(), size.height());
    overlay->raise();
}

// A callback replaces the closing and doesn't precede it: with one set, nothing here dismisses the
// dialog, so the callback must do so if it should go. cancel follows the same rule.
void BaseDialogBuilder::confirm() {
    if (options_.onConfirm) {
        options_.onConfirm();
        return;
    }
    dismissDialog();
}

void BaseDialogBuilder::cancel() {
    if (options_.onCancel) {
        options_.onCancel();
        return;
    }
    dismissDialog();
}

// Wraps a one-line label in a decorated box and the box in a tap target, then records and marks
// that target. The target is what confirmButton() and cancelButton() return, and it goes into the
// layout, not the box.
QWidget* BaseDialogBuilder::button(const ButtonLook& look, const QString& label, bool isConfirm) {
    auto* box = new DecoratedBox(look.decoration);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(qRound(look.padding.left()), qRound(look.padding.top()),
                               qRound(look.padding.right()), qRound(look.padding.bottom()));
    layout->addWidget(dialogText(
        label, dialogTextStyle(look.weight, look.fontSize, look.labelColor), Qt::AlignCenter, 1));
    std::function<void()> tap = [this, isConfirm] { isConfirm ? confirm() : cancel(); };
    QWidget* target = nullptr;
    if (look.guarded) {
        CustomClickOptions options;
        options.enableSplashColor = look.splash;
        // Only one radius is passed on, so a guarded look needs equal corners; those that set a
        // radius use BorderRadius::circular.
        options.borderRadius = look.decoration.borderRadius.topLeft;
        target = onCustomClick(box, std::move(tap), options);
    } else {
        target = onClick(box, std::move(tap));
    }
    (isConfirm ? confirmButton_ : cancelButton_) = target;
    // Leaving the mark off wouldn't be enough to keep Enter away: the cancel button is skipped as
    // the dismiss action, so the confirm could be taken for the only button and pressed. The
    // destructive mark makes pressDialogDefault stop before that.
    if (isConfirm && options_.destructive) {
        markDestructiveAction(target);
    } else if (isConfirm) {
        markMainAction(target);
    }
    return target;
}

QWidget* BaseDialogBuilder::buildButtonArea() {
    // buttonArea_, confirmButton_ and cancelButton_ stay null for this type, so code that uses
    // them has to check.
    if (type_ == DialogActionType::none) {
        return nullptr;
    }
    const QColor accent = QColor::fromRgba(kCardDialogAccent);
    const QColor positiveFill = options_.positiveButtonColor.value_or(accent);
    const QColor positiveLabel = options_.positiveLabelColor.value_or(Qt::white);
    const BorderRadius round = BorderRadius::circular(setWidth(kCardDialogRoundButtonRadius));
    const qreal corner = options_.borderRadius;
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only the looks with a row of buttons place it; the others let it go here.
    auto row = std::make_unique<QHBoxLayout>();
    row->setSpacing(0);

    // Both looks start from the options' colours, and each case below changes only what differs in
    // its layout. A look must be complete before it goes to `button`, which reads it at once.
    ButtonLook positive;
    positive.decoration.color = positiveFill;
    positive.labelColor = positiveLabel;
    ButtonLook negative;
    negative.labelColor = options_.negativeLabelColor.value_or(KXTheme::ff203d40With50());

    switch (type_) {
        case DialogActionType::horizontalAction:
            // A given colour fills the cancel button; without one it is drawn as an accent
            // outline.
            if (options_.negativeButtonColor) {
                negative.decoration.color = *options_.negativeButtonColor;
            } else {
                negative.decoration.borderColor = accent;
                negative.decoration.borderWidth = 1;
            }
            negative.decoration.borderRadius = round;
            negative.padding = QMarginsF(0, 10, 0, 10);
            negative.labelColor = options_.negativeLabelColor.value_or(accent);
            positive.decoration.borderRadius = round;
            positive.padding = QMarginsF(0, 12, 0, 12);
            row->setSpacing(12);
            // Equal stretch shares the row evenly. On a card 330 wide the area is 330 - 32 = 298,
            // and less the gap of 12 each button gets 143.
            row->addWidget(button(negative, options_.negativeLabel, false), 1);
            row->addWidget(button(positive, options_.positiveLabel, true), 1);
            // The column takes ownership of the row, so the unique_ptr has to let go or the row
            // would be deleted twice.
            column->addLayout(row.release());
            break;
        case DialogActionType::verticalAction: {
            const qreal side = SizeConfig::instance().smallerWideWidth(setWidth(70));
            positive.decoration.borderRadius = round;
            positive.padding = QMarginsF(side, setWidth(10), side, setWidth(10));
            positive.guarded = true;
            negative.decoration.color = options_.negativeButtonColor.value_or(Qt::transparent);
            negative.weight = font_config::kNormalWeight;
            negative.fontSize = 14;
            negative.guarded = true;
            // The alignment keeps the button at its own width; without it the column would stretch
            // it across the card.
            column->addWidget(button(positive, options_.positiveLabel, true), 0, Qt::AlignHCenter);
            column->addSpacing(10);
            column->addWidget(button(negative, options_.negativeLabel, false), 0, Qt::AlignHCenter);
            // This layout's area touches the card's bottom edge, so the gap under the last button
            // has to be part of the area.
            column->addSpacing(10);
            break;
        }
        case DialogActionType::bottomDualAction:
            negative.decoration.color = options_.negativeButtonColor.value_or(Qt::white);
            // Only the corner that lies on the card's corner is rounded, with the card's own
            // radius, so that a square fill doesn't stick out past the curve. The confirm button
            // does the same on the other side.
            negative.decoration.borderRadius = BorderRadius{0, 0, 0, corner};
            negative.padding = QMarginsF(0, 14, 0, 14);
            positive.decoration.borderRadius = BorderRadius{0, 0, corner, 0};
            positive.padding = QMarginsF(0, 14, 0, 14);
            column->addWidget(cardDialogLine(0, 1, kCardDialogDivider));
            row->addWidget(button(negative, options_.negativeLabel, false), 1);
            row->addWidget(button(positive, options_.positiveLabel, true), 1);
            column->addLayout(row.release());
            break;
        case DialogActionType::bottomSingleAction:
            positive.decoration.borderRadius = BorderRadius{0, 0, corner, corner};
            positive.padding = QMarginsF(0, 10, 0, 10);
            column->addWidget(cardDialogLine(0, 1, kCardDialogDivider));
            column->addWidget(button(positive, options_.positiveLabel, true));
            break;
        case DialogActionType::bottomSingleRoundAction:
            positive.decoration.borderRadius = round;
            positive.padding = QMarginsF(0, 8, 0, 8);
            positive.guarded = true;
            column->addWidget(button(positive, options_.positiveLabel, true));
            break;
        case DialogActionType::examTipDualAction:
            negative.padding = QMarginsF(0, 14, 0, 14);
            negative.labelColor = options_.negativeLabelColor.value_or(accent);
            // This look is text only: positiveButtonColor and negativeButtonColor have no effect
            // here, while the label colours still do.
            positive.decoration.color = Qt::transparent;
            positive.padding = QMarginsF(0, 14, 0, 14);
            // No fill behind the label, so the accent rather than white.
            positive.labelColor = options_.positiveLabelColor.value_or(accent);
            row->addWidget(button(negative, options_.negativeLabel, false), 1);
            // With no stretch the separator keeps its width of 1 and the two buttons share the
            // rest.
            row->addWidget(cardDialogLine(1, 24, kCardDialogSeparator), 0, Qt::AlignVCenter);
            row->addWidget(button(positive, options_.positiveLabel, true), 1);
            column->addLayout(row.release());
            break;
        case DialogActionType::realModeExamTipDualAction:
            negative.decoration.color =
                options_.negativeButtonColor.value_or(QColor::fromRgba(kCardDialogRealCancelFill));
            negative.decoration.borderColor = QColor::fromRgba(kCardDialogRealCancelBorder);
            negative.decoration.borderWidth = 1;
            negative.labelColor =
                options_.negativeLabelColor.value_or(QColor::fromRgba(KXTheme::kBaseTextColor));
            // Goes through pointers so that the two looks themselves change, not copies. It sets
            // only what both share; the colours and the border above belong to the cancel button.
            for (ButtonLook* look : {&negative, &positive}) {
                look->padding = QMarginsF(20, 6, 20, 6);
                look->weight = font_config::kNormalWeight;
                look->fontSize = 14;
                look->guarded = true;
                look->splash = true;
            }
            // The side space is part of the row, as this layout's placement has no left or right
            // inset. On a card 330 wide, 330 - 44 - 12 - 44 = 230 leaves 115 for each button.
            row->addSpacing(44);
            row->addWidget(button(negative, options_.negativeLabel, false), 1);
            row->addSpacing(12);
            row->addWidget(button(positive, options_.positiveLabel, true), 1);
            row->addSpacing(44);
            column->addLayout(row.release());
            break;
        case DialogActionType::realModeExamTipSingleAction:
            positive.padding = QMarginsF(31, 6, 31, 6);
            positive.weight = font_config::kNormalWeight;
            positive.fontSize = 14;
            positive.guarded = true;
            positive.splash = true;
            column->addWidget(button(positive, options_.positiveLabel, true), 0, Qt::AlignHCenter);
            break;
        // Not reached, as this type returned at the top; it is listed so that the switch names
        // every value.
        case DialogActionType::none:
            break;
    }
    return area;
}

// Runs on each resize of the card and works from its current size alone, so it can be repeated
// freely. The order matters for the content: its width is settled first, because the height of
// wrapping text depends on it.
void BaseDialogBuilder::layoutCard() {
    const int width = card_->width();
    const int height = card_->height();
    title_->setGeometry(0, qRound(options_.titleTopPadding), width, title_->heightForWidth(width));

    const QMarginsF& margins = metrics_.contentMargins;
    // The part of the card left for the content. A card of 330 by 240 with margins of 16 at the
    // sides, 50 above and 20 below gives 298 by 170; the max keeps the height from going below 0.
    const QRectF room(margins.left(), margins.top(), width - margins.left() - margins.right(),
                      std::max(0.0, height - margins.top() - margins.bottom()));
    const int roomWidth = qRound(room.width());
    // Through a layout item, so that fixed and minimum sizes count as the layouts count them.
    const QWidgetItem item(content_);
    // The content gets the width it asks for, up to the room, and is not stretched to fill it.
    const int contentWidth = std::min(std::max(item.sizeHint().width(), 0), roomWidth);
    const int naturalHeight =
        item.hasHeightForWidth() ? item.heightForWidth(contentWidth) : item.sizeHint().height();
    // Content taller than the room is held to the room's height, so it has to scroll or cut itself
    // off.
    const int contentHeight = std::min(std::max(naturalHeight, 0), qRound(room.height()));
    // Centred both ways in the room, not in the card. In the room of 298 by 170 at 16, 50, content
    // of 200 by 100 lands at 65, 85.
    content_->setGeometry(qRound(room.center().x() - contentWidth / 2.0),
                          qRound(room.center().y() - contentHeight / 2.0), contentWidth,
                          contentHeight);

    if (buttonArea_) {
        const CardDialogAreaPlacement place = cardDialogAreaPlacement(type_);
        const int areaWidth = qRound(width - place.left - place.right);
        // The width comes from the card, the height from the buttons themselves, and the area is
        // placed up from the bottom edge. With horizontalAction on a card 240 high, an area 44
        // high starts at 240 - 20 - 44 = 176.
        const int areaHeight = buttonArea_->sizeHint().height();
        buttonArea_->setGeometry(qRound(place.left), qRound(height - place.bottom - areaHeight),
                                 areaWidth, areaHeight);
        buttonArea_->raise();
    }
}
