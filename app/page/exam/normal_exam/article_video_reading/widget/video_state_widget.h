#pragma once

#include <QWidget>

// The top layer of the follow-reading screen: loading, error, buffering and the completed panel
// over the video. It detects the video's end, stops it and marks it completed.
class VideoStateWidget : public QWidget {
    Q_OBJECT

public:
    explicit VideoStateWidget(QWidget* parent = nullptr);
    ~VideoStateWidget() override;
};
