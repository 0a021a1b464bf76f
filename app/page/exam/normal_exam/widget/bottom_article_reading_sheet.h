#pragma once

#include <cstdint>

#include <QFuture>
#include <QWidget>

class ArticleReadingProvider;
class ImageItem;
class QLabel;

namespace bottom_article_reading_sheet {

// The loop switch at the head of the course catalogue: the passage loop for a short passage
// (text type 2), the word-list loop otherwise; only a passage or a word list (1) can switch.
class HeadLeading : public QWidget {
    Q_OBJECT
public:
    explicit HeadLeading(int textType, QWidget* parent = nullptr);
    ~HeadLeading() override;

    QString text() const;
    QString icon() const;
    QWidget* button() const { return button_; }

private:
    bool loopFlag() const;
    void toggle();
    void refresh();

    int textType_;
    ArticleReadingProvider& provider_;
    int64_t listener_ = 0;
    QWidget* iconBox_;
    ImageItem* iconItem_ = nullptr;
    QLabel* label_;
    QWidget* button_;
};

}  // namespace bottom_article_reading_sheet

// Opens the course catalogue "课程目录" from the bottom of the reading page, 0.6 of the screen
// high, with `leading` (or the loop switch for `textType`) at its head; returns at once.
void showArticleReadingBottomSheet(QWidget* context, int textType, bool isVideo = false,
                                   QWidget* leading = nullptr);
