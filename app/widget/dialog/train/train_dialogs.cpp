/*
 * Builds the training dialogs and wires their buttons to the caller's callbacks. The question
 * dialogs go through two shared helpers, one for mobile and one for desktop, and wrap their
 * actions in closeThenRun, so that closing comes first. The pause tile and the polyphone
 * introduction do not follow that order: the tile runs its callback before it dismisses, and the
 * introduction hands the tap straight to the caller. Those two also work with the current overlay
 * themselves, the first to be shown at all, the second to turn screen positions into overlay
 * positions.
 */
#include "widget/dialog/train/train_dialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/dye_word_pin.h"
#include "framework/delay_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "utils/test/test_utils.h"
#include "widget/text/custom_text.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kAfterClose = 10ms;
const QColor kText = QColor::fromRgba(0xFF203D40);
const QColor kTextHalf = QColor::fromRgba(0x80203D40);

// Closes first, then runs the action once the close has had its 10 ms.
std::function<void()> closeThenRun(std::function<void()> close, std::function<void()> action) {
    // Both functions are owned by the returned one, so it stays valid after the caller's frame is
    // gone. The delayed part takes its own copy of the action, because the button and this closure
    // may be destroyed during the 10 ms.
    return [close = std::move(close), action = std::move(action)] {
        close();
        // The application object is passed as the context, not the dialog, which has just been
        // told to close.
        DelayScheduler::system().schedule(kAfterClose, QCoreApplication::instance(), [action] {
            // Callers may leave an action empty, as the default arguments in the header do; the
            // button then only closes its dialog.
            if (action) {
                action();
            }
        });
    };
}

std::function<void()> dismissTop() {
    return [] { dismissDialog(); };
}

// The tag is captured by value because the dismissal happens later, on a tap. Naming the dialog
// keeps the close aimed at it even if another one has been opened meanwhile.
std::function<void()> dismissTagged(const QString& tag) {
    return [tag] { dismissDialog(tag); };
}

// Wrapping is the default for sentences. The word card and the pill turn it off, since their short
// texts should stay on one line.
CustomText* text(const QString& value, const QVariantMap& style, const QColor& color,
                 Qt::Alignment alignment = Qt::AlignHCenter, bool wrap = true) {
    CustomText::Options look;
    look.color = color;
    look.alignment = alignment;
    look.softWrap = wrap;
    return new CustomText(value, style, look);
}

ImageItem* picture(const QString& name, qreal width, qreal height) {
    ImageUtilOptions size;
    size.width = width;
    size.height = height;
    return ImageUtil::image(name, size);
}

// The picture, the title and the explanation of a mobile training dialog.
QWidget* mobileContent(const QString& image, const QString& title, const QString& explanation) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget((picture(image, 106, 80)), 0, Qt::AlignHCenter);
    column->addWidget(text(title, font_config::medium16(), kText));
    column->addWidget(text(explanation, font_config::normal14(), kTextHalf));
    return content;
}

// `height` is in design units and is scaled below, so callers pass plain numbers such as 240. The
// dialog gets no tag, which is why both buttons use the untagged dismissal.
void showMobileDialog(QWidget* content, qreal height, const QString& negative,
                      std::function<void()> onNegative, const QString& positive,
                      std::function<void()> onPositive, bool escapeConfirms = false) {
    BaseDialogOptions options;
    options.escapeConfirms = escapeConfirms;
    options.width = SizeExtension::setWidth(260);
    options.topHeight = SizeExtension::setWidth(12);
    options.negativeLabel = negative;
    options.positiveLabel = positive;
    options.onCancel = closeThenRun(dismissTop(), std::move(onNegative));
    options.onConfirm = closeThenRun(dismissTop(), std::move(onPositive));
    DialogOptions show;
    show.useAnimation = false;
    showDialogKX(new BaseDialogBuilder(content, DialogActionType::bottomDualAction,
                                       SizeExtension::setWidth(height), std::move(options)),
                 show);
}

// The full-window layer of the polyphone introduction.
class BasicTrainIntroLayer : public QWidget {
public:
    // The size is stored as well as applied, because sizeHint must report the full window to
    // whatever lays the layer out; a plain QWidget without a layout has no useful hint.
    explicit BasicTrainIntroLayer(QSize window) : window_(window) { resize(window); }
    QSize sizeHint() const override { return window_; }

protected:
    void paintEvent(QPaintEvent*) override {
        // Black at alpha 128 of 255, about half, so the page stays visible behind the lifted card.
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 128));
    }
    // The scrim takes every tap and does nothing with it.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    QSize window_;
};

}  // namespace

void showConfirmQuitTrainDialog(const QString& quitLabel, std::function<void()> onQuit,
                                const QString& title, std::function<void()> onPositive) {
    // The last argument is escapeConfirms. Here the positive button is the one that stays in the
    // training, so confirming loses nothing; the other mobile dialog leaves it false.
    showMobileDialog(mobileContent(QStringLiteral("rkl/popup_img_quit"), title,
                                   QStringLiteral("继续训练需要重读本题。")),
                     240, quitLabel, std::move(onQuit), QStringLiteral("继续训练"),
                     std::move(onPositive), true);
}

void showContinueNewTrainSelectDialog(std::function<void()> onContinue,
                                      std::function<void()> onNew) {
    // The negative button is a real choice here, not a cancel: it carries onContinue for the old
    // training, and the positive one carries onNew. The labels and callbacks must be kept in
    // matching pairs.
    showMobileDialog(
        mobileContent(QStringLiteral("rkl/popup_img_error"), QStringLiteral("当前有未完成的训练"),
                      QStringLiteral("如果开始新的训练，当前未完成的训练将上传并且保存考试结果。")),
        260, QStringLiteral("完成上次训练"), std::move(onContinue), QStringLiteral("开始新训练"),
        std::move(onNew));
}

namespace {

// The desktop question before leaving a training; "继续训练" and the close icon run
// `onContinue`.
void showQuitTrainDesktopDialog(const QString& tag, const QString& title,
                                std::function<void()> onQuit, std::function<void()> onContinue,
                                bool backDismiss) {
    BaseDialogDesktopOptions options;
    options.title = title;
    options.centerTitle = false;
    options.width = SizeExtension::setWidth(320);
    options.showBottomAction = true;
    options.negativeLabel = QStringLiteral("退出训练");
    options.positiveLabel = QStringLiteral("继续训练");
    // onContinue is copied here and moved only for the confirm button below. Moving it at this
    // point would leave "继续训练" with an empty action.
    options.onClose = closeThenRun(dismissTagged(tag), onContinue);
    options.onCancel = closeThenRun(dismissTagged(tag), std::move(onQuit));
    options.onConfirm = closeThenRun(dismissTagged(tag), std::move(onContinue));
    DialogOptions show;
    show.tag = tag;
    show.useAnimation = false;
    show.backDismiss = backDismiss;
    showDialogKX(new BaseDialogDesktopBuilder(text(QStringLiteral("继续训练需要重读本题"),
                                                   font_config::normal11(), kText, Qt::AlignLeft),
                                              std::move(options)),
                 show);
}

}  // namespace

void showConfirmQuitTrainDesktopDialog(std::function<void()> onQuit,
                                       std::function<void()> onContinue) {
    // The dismissal and the shown dialog must use the same tag, so the helper takes it once and
    // passes it to both. The last argument lets the back key close this dialog, unlike the
    // intensive one.
    showQuitTrainDesktopDialog(QString::fromLatin1(kQuitTrainDialogTag),
                               QStringLiteral("确定要退出基础训练吗?"), std::move(onQuit),
                               std::move(onContinue), true);
}

void showConfirmQuitIntensiveTrainDesktopDialog(std::function<void()> onQuit,
                                                std::function<void()> onContinue) {
    showQuitTrainDesktopDialog(QString::fromLatin1(kIntensiveTrainExitDialogTag),
                               QStringLiteral("确定要退出强化训练吗?"), std::move(onQuit),
                               std::move(onContinue), false);
}

void showIntensiveTrainPauseDialog(std::function<void()> onResume) {
    DialogOverlay* overlay = DialogOverlay::current();
    // Without an overlay nothing is shown and onResume is never called, so a caller must not count
    // on the callback to go on.
    if (!overlay) {
        return;
    }
    auto* tile = new QWidget;
    tile->setFixedSize(QSizeF(SizeExtension::setWidth(120), SizeExtension::setWidth(120)).toSize());
    auto* image = (picture(QStringLiteral("train/fullcourse_ic_pause@2x"), 120, 120));
    image->setParent(tile);
    image->setGeometry(tile->rect());
    // Created after the picture, so as a later sibling it is drawn on top of it.
    auto* label = text(QStringLiteral("继续训练"), font_config::normal14(), Qt::white);
    label->setParent(tile);
    // The tile has no layout, so the label is placed by hand. Its height is asked for at the
    // tile's width, then it is set 8 units above the bottom edge: with a tile of 120 and a label
    // of 20, its top is at 120 - 20 - 8 = 92.
    const int labelHeight = label->heightForWidth(tile->width());
    label->setGeometry(0, tile->height() - labelHeight - int(SizeExtension::setWidth(8)),
                       tile->width(), labelHeight);
    // The callback runs first and the overlay goes afterwards, with no delay between them.
    QWidget* tappable = onCustomClick(tile, [onResume = std::move(onResume)] {
        if (onResume) {
            onResume();
        }
        dismissDialog();
    });
    OverlayShowOptions options;
    options.animation = DialogAnimation::fade;
    // With the mask and the back key both off, the overlay is not dismissed by them without
    // onResume having run.
    options.clickMaskDismiss = false;
    options.backDismiss = false;
    overlay->show(tappable, options);
}

void showBasicTrainIntroDialog(DyeWordPin pin, std::function<void()> onKnown, bool pinyinEnabled,
                               const QRect& anchor) {
    // With no overlay the layer gets a stand-by size, 400 beyond the anchor's far edges, to leave
    // room for the card and the hint below it. An anchor at x 100 with width 80 has right() 179,
    // giving a width of 579.
    DialogOverlay* overlay = DialogOverlay::current();
    const QSize window =
        overlay ? overlay->size() : QSize(anchor.right() + 400, anchor.bottom() + 400);
    auto* layer = new BasicTrainIntroLayer(window);
    // The anchor comes in screen coordinates, while the layer's children are placed from the
    // overlay's corner. Without this mapping the card would be off by the window's position on the
    // screen.
    const QPoint origin = overlay ? overlay->mapFromGlobal(anchor.topLeft()) : anchor.topLeft();
    const QString word = pin.word.value_or(QString());
    // Syllables run together as the word grids show them.
    const QString pinyin = pin.showPinyin().remove(QLatin1Char(','));
    // Only a word with at least two readings counts; none or one gives no tag on the card.
    const bool polyphonic = TestUtils::getAllPinyins(word).size() > 1;

    auto* card = new QWidget(layer);
    // The style sheet below selects by this name, so the two must change together. The selector
    // also keeps the white rounded background from spreading to the labels inside the card.
    card->setObjectName(QStringLiteral("basicTrainIntroCard"));
    card->setGeometry(QRect(origin, anchor.size()));
    card->setStyleSheet(
        QStringLiteral("#basicTrainIntroCard { background: white; border-radius: %1px; }")
            .arg(int(SizeExtension::setWidth(8))));
    // Makes the widget paint the background its style sheet describes.
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    // The card is only as tall as the lifted tile: no room for the layout's default margins.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    // An empty or disabled pinyin adds no label at all, so the stretches centre the word alone
    // instead of leaving a gap above it.
    if (pinyinEnabled && !pinyin.isEmpty()) {
        column->addWidget(
            text(pinyin, font_config::normal13(), kTextHalf, Qt::AlignHCenter, false));
    }
    column->addWidget(text(word, font_config::normal16(), kText, Qt::AlignHCenter, false));
    column->addStretch();
    if (pinyinEnabled && polyphonic) {
        // Picks the picture and its width together: 20 for a single character, 28 for a longer
        // word.
        const bool single = word.size() == 1;
        auto* tag = (picture(single ? QStringLiteral("train/basicstrain_tag_polyphone")
                                    : QStringLiteral("train/basicstrain_tag_polyphonicwords"),
                             single ? 20 : 28, 14));
        tag->setParent(card);
        tag->setObjectName(QStringLiteral("polyphoneTag"));
        // Placed by hand, outside the column, so the tag does not push the word aside. It sits 2
        // pixels from the top and right edges: on a card 80 wide with a tag 20 wide, x is 80 - 20
        // - 2 = 58.
        tag->move(card->width() - tag->sizeHint().width() - 2, 2);
    }

    auto* below = new QWidget(layer);
    // Starts 4 units under the card and lines up with its left edge. A card at y 100 with height
    // 60 puts it at 164 when the scale is 1.
    below->setGeometry(origin.x(), origin.y() + anchor.height() + int(SizeExtension::setWidth(4)),
                       int(SizeExtension::setWidth(190)), int(SizeExtension::setWidth(120)));
    auto* stack = new QVBoxLayout(below);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(int(SizeExtension::setWidth(20)));
    stack->addWidget((picture(QStringLiteral("train/test/hearvideo_intro_polyphone"), 190, 50)));
    // A white pill around the label.
    BoxDecoration pill;
    pill.color = Qt::white;
    pill.borderRadius = BorderRadius::circular(SizeExtension::setWidth(20));
    auto* known = new DecoratedBox(pill);
    known->setObjectName(QStringLiteral("introKnown"));
    auto* padding = new QHBoxLayout(known);
    padding->setContentsMargins(int(SizeExtension::setWidth(37)), int(SizeExtension::setWidth(10)),
                                int(SizeExtension::setWidth(37)), int(SizeExtension::setWidth(10)));
    padding->addWidget(
        text(QStringLiteral("知道了"), font_config::normal14(), kText, Qt::AlignHCenter, false));
    // onKnown is passed on without closeThenRun, so a tap closes nothing by itself.
    stack->addWidget(onClick(known, std::move(onKnown)), 0, Qt::AlignLeft);
    stack->addStretch();

    DialogOptions show;
    // The card and the hint are placed in overlay coordinates, so the layer's corner has to match
    // the overlay's. Any other alignment could shift the card away from the tile it covers.
    show.alignment = Qt::AlignLeft | Qt::AlignTop;
    show.tag = QString::fromLatin1(kBasicTrainIntroTag);
    // A click outside must not close the introduction, so that it ends through onKnown.
    show.clickMaskDismiss = false;
    showDialogKX(layer, show);
}
