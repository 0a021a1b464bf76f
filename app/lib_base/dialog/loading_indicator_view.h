#pragma once

#include <QWidget>

class ProgressRing;

// The overlay's loading indicator: a white turning circle over the status text (white, size
// 12) in a dark box. It takes no pointer input, so the page behind stays usable.
class LoadingIndicatorView : public QWidget {
    Q_OBJECT

public:
    explicit LoadingIndicatorView(QString status, QWidget* parent = nullptr);

    const QString& status() const { return status_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString status_;
    ProgressRing* ring_;
};
