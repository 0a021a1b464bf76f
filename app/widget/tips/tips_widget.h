#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class TipBubble;

// Opens and closes the tip of one anchor; the caller keeps it.
class TipController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void showTip() { emit showRequested(); }
    void hideTip() { emit hideRequested(); }
    bool isShown() const { return shown_; }

signals:
    void showRequested();
    void hideRequested();

private:
    friend class TipsWidget;
    bool shown_ = false;
};

struct TipsOptions {
    QMarginsF contentMargin;  // around the content inside the bubble
    qreal offset = 4;         // between the anchor and the bubble
    // The bubble's fill; only an opaque one casts the shadow.
    QColor color = Qt::white;
    // A small pointer on the bubble's top edge, under the anchor's centre.
    bool tail = false;
    // Whether a tap on the anchor opens the bubble; the controller always can.
    bool opensOnAnchorTap = true;
    std::function<void()> onShow;
    std::function<void()> onDismiss;
};

// An anchor with a tip bubble (white unless told) that opens below it: on a tap of the anchor or
// when its controller asks, and closes on a tap outside the bubble, on Esc or when the controller
// asks. It fades in over 150 ms and out over 75 ms.
class TipsWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeInMs = 150;
    static constexpr int kFadeOutMs = 75;
    static constexpr qreal kScreenMargin = 8;
    static constexpr qreal kCornerRadius = 3;
    static constexpr qreal kElevation = 3;
    static constexpr qreal kTailHeight = 6;

    // Takes over `anchor` and `content`.
    TipsWidget(QWidget* anchor, QWidget* content, TipController& controller, TipsOptions options,
               QWidget* parent = nullptr);
    ~TipsWidget() override;

    // The bubble while it is open or fading; none otherwise.
    QWidget* bubble() const;
    QVariantAnimation& fade() { return fade_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void close();
    void place();
    void finishFade();

    QWidget* anchor_;
    QPointer<QWidget> content_;
    QPointer<TipController> controller_;
    TipsOptions options_;
    QPointer<TipBubble> bubble_;
    // A child, so what looks for motion under the window finds it.
    QVariantAnimation fade_;
};

// The anchor wrapped in its tip; the caller keeps the controller.
QWidget* tipsWidget(QWidget* anchor, QWidget* content, TipController& controller,
                    TipsOptions options = {});
