#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

class QLabel;
class TopicArticleProvider;
class TopicCourseList;

// The topic's articles beside the tab bar of the desktop topic-article page, under "全部" and
// the order toggle. A change of the window's metrics is reported through onMetricsChanged so
// that the page can lay the tip out again.
class TopicArticleToolTips : public QWidget {
    Q_OBJECT
public:
    TopicArticleToolTips(std::function<void()> onTap, std::function<void()> onMetricsChanged,
                         QWidget* parent = nullptr);
    ~TopicArticleToolTips() override;

    QWidget* sortToggle() const { return sortToggle_; }
    QString sortText() const;
    TopicCourseList* list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    std::function<void()> onMetricsChanged_;
    TopicArticleProvider& order_;
    int64_t listener_ = 0;
    QWidget* sortToggle_;
    QWidget* ascendingIcon_;
    QWidget* descendingIcon_;
    QLabel* sortLabel_;
    TopicCourseList* list_;
    QObject* watchedWindow_ = nullptr;
};
