#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "new/model/test_word_result_model.h"

namespace new_widgets {

// A read passage's per-character results as lines of coloured characters under their pinyin;
// a "#" item starts a new, indented line.
class WordWidget : public QWidget {
    Q_OBJECT
public:
    // An item of a line; the indent item has the word "*" and no pinyin.
    using Item = TestWordResultArticleResult;
    using Line = std::vector<Item>;

    explicit WordWidget(TestWordResultModel result, QWidget* parent = nullptr);

    static std::vector<Line> splitArticleIntoLines(const std::vector<Item>& items);
    static QColor colorOf(int64_t mark);
    static bool isIndent(const Item& item);

    const std::vector<Line>& lines() const { return lines_; }
    bool pinyinShown() const { return showPinyin_; }
    void showPinyin(bool value);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Placed {
        const Item* item;
        QRectF area;
    };
    std::vector<Placed> arrange(int width, int* height) const;

    std::vector<Line> lines_;
    bool showPinyin_ = true;
};

}  // namespace new_widgets
