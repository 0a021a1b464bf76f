#pragma once

#include <QSizeF>
#include <QString>
#include <functional>

#include "lib_base/widgets/tap_target.h"

class TextView;

// The "返回" button of the desktop pages: a rounded "#F6F9FB" box holding the back picture, a
// 2 gap and the text. It has either a fixed size (content centred) or its padding's size.
class BackButton : public TapTarget {
    Q_OBJECT
public:
    struct Look {
        QString picture;           // asset path
        QSizeF pictureSize;        // logical pixels
        TextView* text = nullptr;  // taken over
        QSizeF fixedSize;          // empty: sized by the padding
        qreal horizontalPadding = 0;
        qreal verticalPadding = 0;
    };

    BackButton(Look look, std::function<void()> onTap, QWidget* parent = nullptr);
};
