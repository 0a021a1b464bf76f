#pragma once

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "framework/rx.h"
#include "lib_base/widgets/text_span.h"

class DecoratedBox;
class KXScrollView;
class QVBoxLayout;
class TextView;

struct BaseDialogDesktopOptions {
    QString positiveLabel = QStringLiteral("确定");
    QString negativeLabel = QStringLiteral("取消");
    // Without one, the button closes the newest dialog.
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    // Runs right after the close button has asked for the close.
    std::function<void()> onClose;
    QString title;  // no title row when empty
    std::optional<TextStyle> titleFontStyle;
    bool centerTitle = true;
    qreal titleTopPadding = 50;
    std::optional<qreal> bottomPadding;
    std::optional<qreal> horPadding;
    bool showBottomAction = false;
    std::optional<qreal> height;
    // At most 0.8 of the screen height.
    bool constrainsHeight = false;
    std::optional<qreal> width;
    std::optional<QColor> backgroundColor;
    bool confirmEnabled = true;
    // Lets `confirmEnabled` govern the confirm button.
    bool enableValidation = false;
    // The confirm loses something, such as a deletion: Enter and Space leave it alone.
    bool destructive = false;
};

// The card's sizes for a set of options, in logical pixels.
struct DesktopDialogMetrics {
    qreal cardWidth = 0;
    QMarginsF contentMargins;
    std::optional<qreal> maxCardHeight;

    static DesktopDialogMetrics of(const BaseDialogDesktopOptions& options, qreal screenHeight);
};

// The action bar's buttons; a guarded tap runs `onTap` unless `disabled` holds true.
QWidget* desktopDialogConfirmButton(const QString& label, std::function<void()> onTap,
                                    Rx<bool>* disabled = nullptr);
QWidget* desktopDialogCancelButton(const QString& label, std::function<void()> onTap);

// The frame of a desktop dialog: a white rounded card with an optional title, a close button,
// the content in a scroll area and an optional action bar; below the card a free space of the
// view's bottom inset over 1.5. Esc presses the close button; Enter and Space the confirm
// button unless it is destructive, or the content's only button.
class BaseDialogDesktopBuilder : public QWidget {
    Q_OBJECT
public:
    explicit BaseDialogDesktopBuilder(QWidget* content, BaseDialogDesktopOptions options = {},
                                      QWidget* parent = nullptr);

    const BaseDialogDesktopOptions& options() const { return options_; }
    const DesktopDialogMetrics& metrics() const { return metrics_; }

    // The caller's rebuild with a new form state.
    void setConfirmEnabled(bool enabled);
    // The view's bottom inset (an on-screen keyboard's height; none on the desktop).
    void setBottomInset(qreal inset);
    qreal bottomSpace() const;

    QWidget* card() const;
    QWidget* content() const { return content_; }
    KXScrollView* scrollArea() const { return scroll_; }
    TextView* titleView() const { return title_; }
    QWidget* closeButton() const { return closeButton_; }
    QWidget* cancelButton() const { return cancelButton_; }
    QWidget* confirmButton() const { return confirmButton_; }
    QWidget* actionBar() const { return actionBar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Card;

    void confirm();
    void cancel();
    void close();
    QWidget* buildActionRow();
    void layoutCard();
    bool confirmBlocked() const { return options_.enableValidation && !options_.confirmEnabled; }

    BaseDialogDesktopOptions options_;
    DesktopDialogMetrics metrics_;
    Rx<bool> confirmDisabled_;
    qreal bottomInset_ = 0;
    QWidget* content_;
    Card* card_ = nullptr;
    KXScrollView* scroll_ = nullptr;
    TextView* title_ = nullptr;
    QWidget* closeButton_ = nullptr;
    QWidget* cancelButton_ = nullptr;
    QWidget* confirmButton_ = nullptr;
    DecoratedBox* confirmBox_ = nullptr;
    QWidget* actionBar_ = nullptr;
    QWidget* bottomSpacer_ = nullptr;
};
