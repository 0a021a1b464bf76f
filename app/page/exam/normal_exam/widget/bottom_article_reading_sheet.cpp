/*
 * Shows the course catalogue in a bottom sheet and, at its head, a switch between looping one item
 * and looping the list. A click on the switch changes the flag in the article-reading provider;
 * the provider's listener then calls refresh(), which redraws icon and label. The widget therefore
 * keeps no loop state of its own and follows changes made elsewhere too.
 */
#include "page/exam/normal_exam/widget/bottom_article_reading_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include "lib_base/click/custom_click.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/widget/normal_exam_article_reading_expansion_tile.h"

namespace bottom_article_reading_sheet {

HeadLeading::HeadLeading(int textType, QWidget* parent)
    : QWidget(parent),
      textType_(textType),
      provider_(globalProvider().readNotifier(articleReadingProvider)),
      iconBox_(new QWidget),
      label_(new QLabel) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    iconBox_->setFixedSize(20, 20);
    new QHBoxLayout(iconBox_);
    iconBox_->layout()->setContentsMargins(0, 0, 0, 0);
    label_->setStyleSheet(QStringLiteral("color: #203D40; font-size: 13px;"));
    line->addWidget(iconBox_);
    line->addWidget(label_);
    auto* content = new QWidget;
    content->setLayout(line);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 0, 0);
    button_ = onClick(content, [this] { toggle(); });
    layout->addWidget(button_);
    listener_ = provider_.addListener(
        [this](const ArticleReadingModel&, const ArticleReadingModel&) { refresh(); });
    // Icon and label are still empty here, so the current state is drawn once without waiting for
    // a change.
    refresh();
}

HeadLeading::~HeadLeading() {
    // The listener captures this, so it must be gone before the widget is.
    provider_.removeListener(listener_);
}

QString HeadLeading::text() const {
    return label_->text();
}

QString HeadLeading::icon() const {
    return iconItem_ ? iconItem_->source() : QString();
}

bool HeadLeading::loopFlag() const {
    const ArticleReadingModel& model = provider_.state();
    return textType_ == 2 ? model.loopSingleArticle : model.loopSingleWordWord;
}

void HeadLeading::toggle() {
    const ArticleReadingModel& model = provider_.state();
    // Text types other than 1 and 2 fall through: they show the word-list flag, but a click
    // changes nothing.
    if (textType_ == 2) {
        provider_.toggleLoopSingleArticle(!model.loopSingleArticle);
    } else if (textType_ == 1) {
        provider_.toggleLoopSingleWordWord(!model.loopSingleWordWord);
    }
}

void HeadLeading::refresh() {
    const bool single = loopFlag();
    const QString icon =
        single
            ? QStringLiteral("assets/image/normal_exam/list/hearcourse_ic_catalog_loopsingle.png")
            : QStringLiteral("assets/image/normal_exam/list/hearcourse_ic_catalog_looplist.png");
    // The image is rebuilt only when its path differs. On the first call icon() is empty because
    // iconItem_ is null, so the image is created then; deleting the old one also takes it out of
    // the layout.
    if (icon != this->icon()) {
        delete iconItem_;
        iconItem_ = new ImageItem(icon, 20, 20);
        iconBox_->layout()->addWidget(iconItem_);
    }
    label_->setText(single ? QStringLiteral("单篇循环") : QStringLiteral("列表循环"));
}

}  // namespace bottom_article_reading_sheet

void showArticleReadingBottomSheet(QWidget* context, int textType, bool isVideo, QWidget* leading) {
    BottomModalSheetOptions options;
    options.headTitle = QStringLiteral("课程目录");
    options.headLeading =
        leading ? leading : new bottom_article_reading_sheet::HeadLeading(textType);
    const QWidget* window = context ? context->window() : nullptr;
    // A window 800 high gives a sheet of 480; without a context the height is 0.
    options.height = 0.6 * (window ? window->height() : 0);
    showBottomModalSheet(
        context,
        [isVideo](QWidget*, const SheetStateSetter&) {
            auto* scroll = new QScrollArea;
            // The catalogue follows the width of the viewport, leaving vertical scrolling to this
            // area.
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
            scroll->viewport()->setAutoFillBackground(false);
            scroll->setWidget(normalExamArticleReadingExpansionTile(isVideo));
            return static_cast<QWidget*>(scroll);
        },
        std::move(options));
}
