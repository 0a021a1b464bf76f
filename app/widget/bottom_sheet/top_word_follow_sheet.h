#pragma once

#include <cstdint>
#include <functional>

#include <QFuture>
#include <QWidget>

class ArticleReadingCustomSpeedRow;
class ArticleReadingStore;
struct ControlsServices;
class ReadingSettingTile;
class SpUtil;
class TaskSet;

// What the word-list settings reach of the word follow-reading page's state, which lives with
// the shell.
struct WordFollowCalls {
    std::function<void(bool)> setSettingStatus;
    std::function<bool()> isExpandedSetting;
};

// The word-list reading settings: loop, speed, custom speed and volume, always light.
class ERSetting : public QWidget {
    Q_OBJECT
public:
    // The speeds are kept in `preferences`.
    ERSetting(TaskSet& tasks, SpUtil& preferences, std::function<void()> onConfirm,
              QWidget* parent = nullptr);
    ~ERSetting() override;

    // The position of the model's word speed in the steps; -1 when it is none of them.
    int getSpeedIndex() const;

    ReadingSettingTile* loopControl() const { return loop_; }
    ReadingSettingTile* speedControl() const { return speed_; }
    ArticleReadingCustomSpeedRow* customSpeedRow() const { return customSpeed_; }
    QWidget* resetButton() const { return reset_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    void refresh();

    std::function<void()> onConfirm_;
    ArticleReadingStore& provider_;
    int64_t listener_ = 0;
    ReadingSettingTile* loop_ = nullptr;
    ReadingSettingTile* speed_ = nullptr;
    ArticleReadingCustomSpeedRow* customSpeed_ = nullptr;
    QWidget* reset_ = nullptr;
    QWidget* confirm_ = nullptr;
};

namespace TopWordFollowSheet {
// Opens the word-list settings from the top of the page; completes once they have closed.
QFuture<void> show(const ControlsServices& services, QWidget* context);
}  // namespace TopWordFollowSheet
