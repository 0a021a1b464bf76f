#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <optional>

#include "config/size_extension.h"

// A design length of the desktop controls in whole logical pixels.
inline int desktopLength(qreal design) {
    return qRound(SizeExtension::setWidth(design));
}

// A rounded box behind one child: filled, with an optional border 1 wide.
class DesktopBox : public QWidget {
    Q_OBJECT
public:
    DesktopBox(QWidget* child, qreal designRadius, QColor fill, std::optional<QColor> border,
               QMargins padding = {}, QWidget* parent = nullptr);

    QColor fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    QColor fill_;
    std::optional<QColor> border_;
};
