#pragma once

#include <functional>

#include <QRgb>
#include <QString>

class QWidget;

// The picture and text sizes (design units) and colours of an empty record list.
struct RecordEmptyLook {
    QString picture = QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png");
    qreal pictureWidth = 160;
    qreal pictureHeight = 128;
    qreal textSize = 14;
    QRgb textColor = 0x66203D40;
    qreal buttonTextSize = 13;
    QRgb buttonTextColor = 0xFF203D40;
};

// An empty training record list: the picture, "空空如也，快去训练吧" and the outlined "立即训练"
// button, centred in at least `minHeight` (design units).
struct RecordEmptyView {
    QWidget* view = nullptr;
    QWidget* trainNowButton = nullptr;

    static RecordEmptyView build(qreal minHeight, std::function<void()> onTrainNow,
                                 const RecordEmptyLook& look = {});
};
