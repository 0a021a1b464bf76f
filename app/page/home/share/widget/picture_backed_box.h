#pragma once

#include <QString>
#include <QWidget>

#include "lib_base/widgets/box_fit.h"

class ImageItem;

// A box with a picture behind its children: stretched over the box (`fill`), or as wide as the
// box and as high as its proportions ask, from the top (`fitWidth`), so that it moves with
// whatever the box holds.
class PictureBackedBox : public QWidget {
    Q_OBJECT
public:
    PictureBackedBox(const QString& picture, BoxFit fit, QWidget* parent = nullptr);

    ImageItem* picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageItem* picture_;
    BoxFit fit_;
};
