#pragma once

#include <QWidget>

// The teacher's video of the follow-reading screen, on the whole screen.
class ArticleVideoWidget : public QWidget {
    Q_OBJECT

public:
    explicit ArticleVideoWidget(QWidget* parent = nullptr);
    ~ArticleVideoWidget() override;
};

// The transparent layer over the video: the controls while no follow reading runs, the exit
// from follow reading while it does, and room at the bottom for the panel.
class ArticleVideoControllerWidget : public QWidget {
    Q_OBJECT

public:
    explicit ArticleVideoControllerWidget(QWidget* parent = nullptr);
    ~ArticleVideoControllerWidget() override;
};
