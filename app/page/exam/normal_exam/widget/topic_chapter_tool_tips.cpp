/*
 * Puts the speech catalogue under a heading in a tool-tip panel, in a widget fixed at 250 wide;
 * the callback moves on into the catalogue and is not kept here.
 */
#include "page/exam/normal_exam/widget/topic_chapter_tool_tips.h"

#include <QVBoxLayout>

#include "page/exam/normal_exam/widget/normal_exam_speech_expansion_tile.h"
#include "widget/tool_tips/tool_tip_panel.h"

TopicChapterToolTips::TopicChapterToolTips(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(250);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolTipPanel(toolTipTitle(QStringLiteral("选择试题")),
                                   normalExamSpeechExpansionTile(std::move(onTap)), 10));
}
