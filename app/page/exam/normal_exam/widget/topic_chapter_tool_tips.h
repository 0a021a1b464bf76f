#pragma once

#include <functional>

#include <QWidget>

// The topic catalogue beside the "更换" button of the desktop topic page; a picked topic
// closes the tip through `onTap`.
class TopicChapterToolTips : public QWidget {
    Q_OBJECT
public:
    explicit TopicChapterToolTips(std::function<void()> onTap, QWidget* parent = nullptr);
};
