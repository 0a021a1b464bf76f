#pragma once

#include <functional>

class QWidget;

// An empty training record list: the picture, "空空如也，快去训练吧" and the outlined "立即训练"
// button, centred in at least `minHeight` (design units).
struct RecordEmptyView {
    QWidget* view = nullptr;
    QWidget* trainNowButton = nullptr;

    static RecordEmptyView build(qreal minHeight, std::function<void()> onTrainNow);
};
