#include "page/exam/normal_exam/topic/right_article_sheet.h"

#include <algorithm>
#include <utility>

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "lib_base/click/custom_click.h"
#include "page/exam/normal_exam/topic_provider.h"

TopicCourseList::TopicCourseList(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      onTap_(std::move(onTap)),
      topic_(globalProvider().readNotifier(topicProvider)),
      order_(globalProvider().readNotifier(topicArticleProvider)),
      scroll_(new QScrollArea),
      scrolling_(new QVariantAnimation(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addStretch(1);
    scroll_->setWidget(content);
    layout->addWidget(scroll_);
    scrolling_->setDuration(200);
    scrolling_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(scrolling_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        scroll_->verticalScrollBar()->setValue(value.toInt());
    });
    topicListener_ = topic_.addListener([this](const TopicModel&, const TopicModel&) { build(); });
    orderListener_ =
        order_.addListener([this](const TopicArticleModel&, const TopicArticleModel&) { build(); });
    build();
}

TopicCourseList::~TopicCourseList() {
    topic_.removeListener(topicListener_);
    order_.removeListener(orderListener_);
}

int64_t TopicCourseList::articleAt(int64_t position) const {
    return order_.state().isAscending ? position : rowCount() - 1 - position;
}

QWidget* TopicCourseList::makeRow(int64_t article) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("topicCourseRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    auto* title = new QLabel;
    auto* tag = new QLabel;
    tag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tag->setMinimumWidth(0);
    tag->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(title);
    line->addWidget(tag, 1);
    labels_.push_back({row, title, tag});
    return onCustomClick(row, [this, article] {
        if (onTap_) {
            onTap_();
        }
        topic_.jumpToPage(article);
    });
}

void TopicCourseList::build() {
    const TopicModel& topic = topic_.state();
    const auto count = std::size_t(topic.tabs.size());
    if (count != rows_.size()) {
        qDeleteAll(rows_);
        rows_.clear();
        labels_.clear();
        for (std::size_t article = 0; article < count; ++article) {
            rows_.push_back(makeRow(int64_t(article)));
        }
    }
    for (std::size_t article = 0; article < count; ++article) {
        const bool current = int64_t(article) == topic.currentArticleIndex;
        const Row& row = labels_[article];
        row.title->setText(topic.titles.value(qsizetype(article)));
        row.tag->setText(topic.tags.value(qsizetype(article)));
        row.title->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold; color: %1;")
                                     .arg(current ? "#2BC5D6" : "#203D40"));
        row.tag->setStyleSheet(QStringLiteral("font-size: 12px; color: rgba(32, 61, 64, 128);"));
        row.box->setStyleSheet(current ? QStringLiteral("#topicCourseRow { background: #E8F8FA; }")
                                       : QString());
    }
    for (int64_t position = 0; position < rowCount(); ++position) {
        column_->insertWidget(int(position), rows_[std::size_t(articleAt(position))]);
    }
    QTimer::singleShot(0, this, &TopicCourseList::scrollToCurrent);
}

void TopicCourseList::scrollToCurrent() {
    if (rows_.empty()) {
        return;
    }
    const int64_t article =
        std::clamp<int64_t>(topic_.state().currentArticleIndex, 0, rowCount() - 1);
    QWidget* row = rows_[std::size_t(article)];
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int target = std::clamp(row->y() - int(scroll_->viewport()->height() * 0.2),
                                  bar->minimum(), bar->maximum());
    scrolling_->stop();
    scrolling_->setStartValue(bar->value());
    scrolling_->setEndValue(target);
    scrolling_->start();
}
