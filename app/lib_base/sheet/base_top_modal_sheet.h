#pragma once

#include <QFuture>
#include <QWidget>

// What the top panel's route shows: the panel just under the top of the screen, moved down by
// a share of its own height, and the screen darkened below. The darkened layer swallows taps;
// a tap on the uncovered strip at the top closes the route.
class TopModalSheetSurface : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `panel`. `offsetFraction` is the share of the panel's own height it
    // is moved down by.
    TopModalSheetSurface(QWidget* panel, qreal offsetFraction, QWidget* parent = nullptr);

    // (56 + height) / screen height.
    static qreal offsetFraction(qreal height, qreal screenHeight);

    QWidget* panelBox() const { return panelBox_; }
    QWidget* darkLayer() const { return darkLayer_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();

    qreal offsetFraction_;
    QWidget* darkLayer_;
    QWidget* panelBox_;
    bool pressed_ = false;
};

// Opens the settings panel on the root navigator; once it has closed, its result is logged
// ("null" when none) and the future completes (at once when there is no root navigator).
QFuture<void> showTopModalSheet(QWidget* context, QWidget* panel, qreal height);
