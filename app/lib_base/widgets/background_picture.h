#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include "lib_base/widgets/box_fit.h"

// A page's background picture: drawn with a fit and an alignment over its whole box, `color`
// showing where the picture is transparent; it lets every pointer event through.
class BackgroundPicture : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundPicture(QWidget* parent = nullptr);

    void set(const QString& assetPath, BoxFit fit, const QColor& color,
             Qt::Alignment alignment = Qt::AlignTop | Qt::AlignHCenter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    QImage picture_;
    BoxFit fit_ = BoxFit::fitWidth;
    QColor color_;
    Qt::Alignment alignment_ = Qt::AlignTop | Qt::AlignHCenter;
};
