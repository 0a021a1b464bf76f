/*
 * Gives the panel a constructor that ignores its first two widgets and a position change that only
 * records a height.
 */
#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"

// The interface of the sentence panel; its body replaces this.
ArticleVideoDraggablePanelWidget::ArticleVideoDraggablePanelWidget(QWidget*, QWidget*,
                                                                   QWidget* parent)
    : QWidget(parent) {}
ArticleVideoDraggablePanelWidget::~ArticleVideoDraggablePanelWidget() = default;
void ArticleVideoDraggablePanelWidget::changePanelPosition(PanelPosition position) {
    // No resize or repaint is asked for here.
    panelHeightFactor_ = panelHeightFraction(position);
}
