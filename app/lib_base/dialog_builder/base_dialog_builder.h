#pragma once

#include <QColor>
#include <QDebug>
#include <QMarginsF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class ImageItem;

// The button layout of a card dialog.
enum class DialogActionType {
    none,
    horizontalAction,
    verticalAction,
    bottomDualAction,
    bottomSingleAction,
    bottomSingleRoundAction,
    examTipDualAction,
    realModeExamTipDualAction,
    realModeExamTipSingleAction,
};

// "DialogActionType." and the value's name, e.g. "DialogActionType.bottomSingleAction".
QString toString(DialogActionType type);
QDebug operator<<(QDebug debug, DialogActionType type);

struct BaseDialogOptions {
    bool showGradientColor = true;
    qreal topHeight = 50;
    QString positiveLabel = QStringLiteral("确认");
    std::optional<QColor> positiveLabelColor;
    std::optional<QColor> positiveButtonColor;
    QString negativeLabel = QStringLiteral("取消");
    std::optional<QColor> negativeLabelColor;
    std::optional<QColor> negativeButtonColor;
    // Without one, the button closes the newest dialog.
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    // Esc answers with the confirm button rather than the cancel one: for a question whose
    // confirm is the answer that goes on, such as "继续考试", or a notice whose one button is
    // the only way on.
    bool escapeConfirms = false;
    // The confirm loses something, such as a deletion: Enter and Space leave it alone.
    bool destructive = false;
    QString title;
    qreal titleTopPadding = 15;
    std::optional<qreal> width;
    qreal borderRadius = 12;
    // Laid over the frame's top-right area, free to reach out of the card; owned by the frame.
    ImageItem* overlayChild = nullptr;
    qreal overlayTop = 52;
    qreal overlayRight = 12;
};

// The frame's sizes for a layout, in logical pixels.
struct CardDialogMetrics {
    static constexpr qreal kCardTop = 60;

    qreal frameWidth = 0;
    qreal sideMargin = 0;
    qreal bottomMargin = 0;
    // Around the content inside the card.
    QMarginsF contentMargins;

    static CardDialogMetrics of(DialogActionType type, const BaseDialogOptions& options);
};

// The card-style dialog frame: a rounded card 60 below the frame's top with a light gradient at
// its top, a centred title, the content and one of the button layouts; room above the card for
// an overlay image. `height` is the whole frame's, the 60 above the card included. Enter and
// Space press the confirm button; Esc presses the cancel button, and without one only closes.
class BaseDialogBuilder : public QWidget {
    Q_OBJECT
public:
    BaseDialogBuilder(QWidget* content, DialogActionType type, qreal height,
                      BaseDialogOptions options = {}, QWidget* parent = nullptr);

    DialogActionType actionType() const { return type_; }
    const CardDialogMetrics& metrics() const { return metrics_; }

    QWidget* frame() const { return frame_; }
    QWidget* card() const;
    QWidget* content() const { return content_; }
    QWidget* buttonArea() const { return buttonArea_; }
    QWidget* confirmButton() const { return confirmButton_; }
    QWidget* cancelButton() const { return cancelButton_; }
    ImageItem* overlayChild() const { return options_.overlayChild; }

private:
    class Card;
    struct ButtonLook;

    void confirm();
    void cancel();
    QWidget* buildButtonArea();
    QWidget* button(const ButtonLook& look, const QString& label, bool confirm);
    void layoutCard();
    void placeOverlay();

    DialogActionType type_;
    qreal height_;
    BaseDialogOptions options_;
    CardDialogMetrics metrics_;
    QWidget* content_;
    QWidget* frame_ = nullptr;
    Card* card_ = nullptr;
    QWidget* title_ = nullptr;
    QWidget* buttonArea_ = nullptr;
    QWidget* confirmButton_ = nullptr;
    QWidget* cancelButton_ = nullptr;
};
