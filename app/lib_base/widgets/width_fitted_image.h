#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class ImageItem;

// A picture as wide as its column and as high as its proportions ask; one line high until it
// has loaded.
class WidthFittedImage : public QWidget {
    Q_OBJECT
public:
    explicit WidthFittedImage(const QString& source, QWidget* parent = nullptr);

    ImageItem* picture() const { return picture_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageItem* picture_;
    QSize ownSize_;
};
