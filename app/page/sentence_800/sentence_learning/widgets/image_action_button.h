#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QWidget>

class ImageItem;

// An icon built of a background picture with overlay pictures centred on it, with the label
// under it. A tap anywhere runs the action.
class _ImageActionButton : public QWidget {
    Q_OBJECT
public:
    _ImageActionButton(const QString& label, const QString& background, const QStringList& overlays,
                       std::function<void()> onTap, QWidget* parent = nullptr);

    // Design sizes.
    static constexpr qreal kBoxSize = 88;
    static constexpr qreal kBackgroundSize = 60;
    static constexpr qreal kOverlaySize = 40;
    static constexpr qreal kGap = 6;

    QString background() const;
    QStringList overlays() const { return overlays_; }
    void setImages(const QString& background, const QStringList& overlays);

private:
    QWidget* stack_ = nullptr;
    ImageItem* background_ = nullptr;
    QStringList overlays_;
    QList<ImageItem*> overlayItems_;
};
