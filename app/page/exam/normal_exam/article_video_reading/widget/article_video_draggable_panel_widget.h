#pragma once

#include <QWidget>

#include "common/provider/article_reading_provider.h"

// The follow-reading screen in layers: the video, a shade, the controls, the page's top bar, the
// sentence panel sliding over the video from the bottom edge, and the status overlays. The panel
// takes one of the three heights of `PanelPosition`; a drag of its handle moves it one step and
// tells the reading state, and the reading state moves it through `changePanelPosition`.
class ArticleVideoDraggablePanelWidget : public QWidget {
    Q_OBJECT

public:
    ArticleVideoDraggablePanelWidget(QWidget* articleContent, QWidget* appBar,
                                     QWidget* parent = nullptr);
    ~ArticleVideoDraggablePanelWidget() override;

    // The panel goes to `position` at once; the reading state is not told.
    void changePanelPosition(PanelPosition position);
    double panelHeightFactor() const { return panelHeightFactor_; }

private:
    double panelHeightFactor_ = 0.6;
};
