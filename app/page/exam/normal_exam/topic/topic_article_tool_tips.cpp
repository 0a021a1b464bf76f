#include "page/exam/normal_exam/topic/topic_article_tool_tips.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "page/exam/normal_exam/topic/right_article_sheet.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "widget/tool_tips/tool_tip_panel.h"

namespace {

ImageUtilOptions sortIconOptions() {
    ImageUtilOptions options;
    options.width = 16;
    options.height = 16;
    return options;
}

}  // namespace

TopicArticleToolTips::TopicArticleToolTips(std::function<void()> onTap,
                                           std::function<void()> onMetricsChanged, QWidget* parent)
    : QWidget(parent),
      onMetricsChanged_(std::move(onMetricsChanged)),
      order_(globalProvider().readNotifier(topicArticleProvider)),
      ascendingIcon_(ImageUtil::image(QStringLiteral("exam/train_ic_seq"), sortIconOptions())),
      descendingIcon_(ImageUtil::image(QStringLiteral("exam/train_ic_fla"), sortIconOptions())),
      sortLabel_(new QLabel),
      list_(new TopicCourseList(std::move(onTap))) {
    setFixedWidth(250);
    auto* head = new QWidget;
    auto* headLine = new QHBoxLayout(head);
    headLine->setContentsMargins(12, 0, 12, 0);
    auto* all = new QLabel(QStringLiteral("全部"));
    all->setStyleSheet(QStringLiteral("color: #203D40; font-size: 15px; font-weight: bold;"));
    headLine->addWidget(all);
    headLine->addStretch(1);
    auto* toggle = new QWidget;
    auto* toggleLine = new QHBoxLayout(toggle);
    toggleLine->setContentsMargins(0, 0, 0, 0);
    toggleLine->setSpacing(4);
    sortLabel_->setStyleSheet(QStringLiteral("color: #7A8C8E; font-size: 13px;"));
    toggleLine->addWidget(ascendingIcon_);
    toggleLine->addWidget(descendingIcon_);
    toggleLine->addWidget(sortLabel_);
    sortToggle_ =
        onCustomClick(toggle, [this] { order_.changeArticleSort(!order_.state().isAscending); });
    headLine->addWidget(sortToggle_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolTipPanel(head, list_, 10));
    listener_ = order_.addListener(
        [this](const TopicArticleModel&, const TopicArticleModel&) { refresh(); });
    refresh();
}

TopicArticleToolTips::~TopicArticleToolTips() {
    order_.removeListener(listener_);
}

QString TopicArticleToolTips::sortText() const {
    return sortLabel_->text();
}

void TopicArticleToolTips::refresh() {
    const bool ascending = order_.state().isAscending;
    sortLabel_->setText(ascending ? QStringLiteral("正序") : QStringLiteral("倒序"));
    ascendingIcon_->setVisible(ascending);
    descendingIcon_->setVisible(!ascending);
}

void TopicArticleToolTips::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QObject* current = window();
    if (current != this && current != watchedWindow_) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        current->installEventFilter(this);
        watchedWindow_ = current;
    }
}

bool TopicArticleToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize && onMetricsChanged_) {
        onMetricsChanged_();
    }
    return QWidget::eventFilter(watched, event);
}
