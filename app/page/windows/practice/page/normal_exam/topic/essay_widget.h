#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "utils/article_paragraphs.h"
#include "widget/text/font_style.h"

class LongTextWithEllipsis;

// One model essay as a scrolling column of paragraph blocks, each paragraph shown once in the
// learner's text size and cut after 2000 characters.
class EssayWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 2000;

    EssayWidget(QString rawText, ArticleParagraphs paragraphs, FontStyleType fontStyleType,
                QWidget* parent = nullptr);

    // The text of each block: the raw text cut at its paragraph marks, one piece per entry of
    // the paragraph list; the whole text when it has no marks.
    static QStringList blockTexts(const QString& rawText, const ArticleParagraphs& paragraphs);

    const QList<LongTextWithEllipsis*>& blocks() const { return blocks_; }

private:
    QList<LongTextWithEllipsis*> blocks_;
};
