#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "new/pages/login/qr_code_symbol.h"
#include "new/pages/login/qr_login_status.h"

// A white framed square with an 8-unit quiet zone holding the QR symbol and its centre logo,
// or a small progress indicator while there is no code yet.
class FramedQrCode : public QWidget {
    Q_OBJECT
public:
    FramedQrCode(const QString& data, qreal designSize, QWidget* parent = nullptr);

    bool hasSymbol() const { return symbol_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QrCodeSymbol> symbol_;
    qreal inset_;
};

// The code box of the QR panel: the code, the code under a status overlay, or, while the
// pointer rests on a waiting code, the guide beside a smaller code.
class QrCodeBox : public QWidget {
    Q_OBJECT
public:
    QrCodeBox(std::function<void()> onRefresh, std::function<void(bool)> onHover,
              QWidget* parent = nullptr);

    void showState(QrLoginStatus status, const QString& data, bool hovering);
    // The key of what shows: "qr-code-<size>-<status>" or "qr-code-hover-guide".
    QString shownKey() const { return shownKey_; }
    // The overlay's button; none for the statuses without one.
    QWidget* overlayButton() const { return overlayButton_; }
    QString overlayTitle() const { return overlayTitle_; }

    static QString statusName(QrLoginStatus status);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* framed(const QString& data, qreal size, QrLoginStatus status);
    QWidget* hoverGuide(const QString& data);
    QWidget* statusOverlay(QrLoginStatus status, QSize size);

    std::function<void()> onRefresh_;
    std::function<void(bool)> onHover_;
    QWidget* content_ = nullptr;
    QWidget* overlayButton_ = nullptr;
    QString overlayTitle_;
    QString shownKey_;
    bool acceptsHover_ = false;
};
