#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;
class TopicProvider;
class TopicArticleProvider;

// The topic's articles in the list order (ascending or descending), the current one
// highlighted and scrolled to; a tap closes the tip and moves the topic page to the article.
class TopicCourseList : public QWidget {
    Q_OBJECT
public:
    explicit TopicCourseList(std::function<void()> onTap, QWidget* parent = nullptr);
    ~TopicCourseList() override;

    // The row of an article; each article keeps its row whatever the order.
    QWidget* rowOf(int64_t article) const { return rows_.at(std::size_t(article)); }
    // The article shown at a position of the list.
    int64_t articleAt(int64_t position) const;
    int64_t rowCount() const { return int64_t(rows_.size()); }
    QScrollArea* scrollArea() const { return scroll_; }

private:
    struct Row {
        QWidget* box;
        QLabel* title;
        QLabel* tag;
    };

    void build();
    void scrollToCurrent();
    QWidget* makeRow(int64_t article);

    std::function<void()> onTap_;
    TopicProvider& topic_;
    TopicArticleProvider& order_;
    int64_t topicListener_ = 0;
    int64_t orderListener_ = 0;
    std::vector<QWidget*> rows_;
    std::vector<Row> labels_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QVariantAnimation* scrolling_;
};
