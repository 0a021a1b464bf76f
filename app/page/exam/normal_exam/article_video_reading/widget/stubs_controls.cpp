/*
 * Defines the follow-reading controls as bare widgets: each constructor hands its parent to
 * QWidget and drops its other arguments, so callbacks passed to ProgressLoading are never called.
 */
#include "page/exam/normal_exam/article_video_reading/widget/article_video_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/progress_loading.h"
#include "page/exam/normal_exam/article_video_reading/widget/video_state_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/wave_loading.h"
// Interfaces of the follow-reading controls; their bodies replace these.
ProgressLoading::ProgressLoading(std::chrono::milliseconds, std::function<void()>,
                                 std::function<void()>, QString, QWidget* parent, MediaScheduler*)
    : QWidget(parent) {}
// A program can link either these ProgressLoading members or those of progress_loading.cpp, since
// a second definition breaks the one-definition rule.
ProgressLoading::~ProgressLoading() = default;
// No length is kept, so nothing restarts.
void ProgressLoading::setDuration(std::chrono::milliseconds) {}
WaveLoading::WaveLoading(Options, QWidget* parent, MediaScheduler*) : QWidget(parent) {}
WaveLoading::~WaveLoading() = default;
ArticleVideoWidget::ArticleVideoWidget(QWidget* parent) : QWidget(parent) {}
ArticleVideoWidget::~ArticleVideoWidget() = default;
ArticleVideoControllerWidget::ArticleVideoControllerWidget(QWidget* parent) : QWidget(parent) {}
ArticleVideoControllerWidget::~ArticleVideoControllerWidget() = default;
VideoStateWidget::VideoStateWidget(QWidget* parent) : QWidget(parent) {}
VideoStateWidget::~VideoStateWidget() = default;
