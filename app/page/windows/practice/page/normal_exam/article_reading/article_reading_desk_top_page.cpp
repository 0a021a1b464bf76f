/*
 * Wraps the reading state in a plain widget that owns the arguments the state reads, and registers
 * the function through which the page's builder creates it.
 */
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"

#include <utility>

#include <QVBoxLayout>

#include "page/windows/practice/page/normal_exam/article_reading/article_reading_state.h"
#include "widget/desktop/desktop_load_state_view.h"

ArticleReadingDeskTopPage::ArticleReadingDeskTopPage(Arguments arguments,
                                                     const NormalExamServices& services,
                                                     MediaEnvironment media, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)), state_(nullptr) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    // The state keeps a reference to the arguments, so it must get the member: the parameter has
    // been moved from.
    state_ = new article_reading_desk_top::ArticleReadingState(arguments_, services,
                                                               std::move(media), this);
    frame->addWidget(state_);
}

ArticleReadingDeskTopPage::~ArticleReadingDeskTopPage() {
    // The state goes while the arguments it reads are still here.
    delete state_;
}

void registerArticleReadingDeskTopPage(std::shared_ptr<const NormalExamServices> services) {
    ArticleReadingDeskTopPageBuilder::set(
        [services](const ArticleReadingDeskTopPageArgs& args) -> QWidget* {
            // The page takes the services by reference; the lambda's shared pointer keeps them
            // alive for as long as the builder holds the lambda.
            return new ArticleReadingDeskTopPage(args, *services);
        });
}
