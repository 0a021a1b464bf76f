/*
 * Wraps the article-reading catalogue tile in a titled tool-tip panel inside a margin-free layout;
 * the callback is moved straight into the tile, so this widget keeps no copy.
 */
#include "page/exam/normal_exam/widget/normal_exam_chapter_tool_tips.h"

#include <QVBoxLayout>

#include "page/exam/normal_exam/widget/normal_exam_article_reading_expansion_tile.h"
#include "widget/tool_tips/tool_tip_panel.h"

NormalExamChapterToolTips::NormalExamChapterToolTips(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolTipPanel(toolTipTitle(QStringLiteral("课程目录")),
                                   new NormalExamArticleReadingExpansionTile(std::move(onTap)), 0));
}
