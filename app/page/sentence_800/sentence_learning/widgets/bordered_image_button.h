#pragma once

#include <functional>

#include <QColor>
#include <QString>
#include <QWidget>

class ImageItem;

// A round icon button: a filled circle with a soft shadow of its colour and the icon in it,
// with the label under it. A tap on the icon or the label runs the action.
class _BorderedImageButton : public QWidget {
    Q_OBJECT
public:
    _BorderedImageButton(const QString& label, QRgb color, const QString& image,
                         std::function<void()> onTap, QWidget* parent = nullptr);

    // Design sizes.
    static constexpr qreal kBoxSize = 88;
    static constexpr qreal kCircleSize = 60;
    static constexpr qreal kImageSize = 40;
    static constexpr qreal kGap = 6;

    QString image() const;
    void setImage(const QString& image);

private:
    ImageItem* image_ = nullptr;
};
