#pragma once

#include <functional>

#include <QWidget>

class SpUtil;
class TaskSet;

// The reading settings beside the "学习设置" action of the desktop reading page: the passage
// settings for a short passage (type 2), the word-list settings otherwise.
class ArticleReadingSettingToolTips : public QWidget {
    Q_OBJECT
public:
    ArticleReadingSettingToolTips(TaskSet& tasks, SpUtil& preferences, int type,
                                  std::function<void()> onClose, QWidget* parent = nullptr);

    QWidget* settings() const { return settings_; }

private:
    QWidget* settings_;
};
