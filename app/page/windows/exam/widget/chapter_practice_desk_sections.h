#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "entity/line_content_entity.h"
#include "page/exam/machine_exam/machine_exam_paper_key.h"
#include "utils/article_paragraphs.h"

// The white panel of the desktop chapter practice: the scrolling column over its whole area and
// the model-reading bar floating above its bottom edge.
class ChapterPracticeDeskPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChapterPracticeDeskPanel(QWidget* column, QWidget* parent = nullptr);

    QWidget* column() const { return column_; }
    QWidget* bar() const { return bar_; }
    // Takes `bar`; the one before goes on the next turn.
    void setBar(QWidget* bar);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeBar();

    QWidget* column_;
    QPointer<QWidget> bar_;
};

// The views of the desktop chapter practice's column.
namespace ChapterPracticeDeskSections {

// A part's heading.
QWidget* examTitle(const QString& heading);
// The tabs "普友常错" and "我的常错" over the two-colour legend once the learner has results on
// the paper; the one-dot legend before.
QWidget* topInfo(int testCount, WrongTabIndex selected, std::function<void(WrongTabIndex)> onTab);
// The characters or words of part one or two in a grid of `crossAxisCount` columns, built a
// turn later; none for no lines.
QWidget* partGrid(const std::vector<LineContentEntity>& lines, int crossAxisCount,
                  const QString& sheetTitle, bool showFrequentWrong, WrongTabIndex tab,
                  const QString& name);
// The grey note strip of part three.
QWidget* passageNote();
// Part three's paragraphs, one text under the other, in a bordered box.
QWidget* passage(const ArticleParagraphs& paragraphs);
// Part four's topics in a bordered box; empty box for no topics.
QWidget* speechExam(const QStringList& topics);
// The frequent-error switch icon and its label.
QWidget* frequentWrongSwitch(bool on, std::function<void()> onTap);

}  // namespace ChapterPracticeDeskSections
