#pragma once

#include <memory>

#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "page/windows/practice/article_reading_desk_top_page_builder.h"

struct NormalExamServices;

namespace article_reading_desk_top {
class ArticleReadingState;
}  // namespace article_reading_desk_top

// The desktop study page of one lesson of a normal-exam course: a word list or a passage with
// pinyin and marks, the model reading under it and the ways on to a free reading, the test and
// the records. Other features open it through its builder: the catalogue the state shows leads
// back to them.
class ArticleReadingDeskTopPage : public QWidget {
    Q_OBJECT
public:
    using Arguments = ArticleReadingDeskTopPageArgs;

    // `media` plays the model reading.
    ArticleReadingDeskTopPage(Arguments arguments, const NormalExamServices& services,
                              MediaEnvironment media = MediaEnvironment::system(),
                              QWidget* parent = nullptr);
    ~ArticleReadingDeskTopPage() override;

    const Arguments& arguments() const { return arguments_; }
    article_reading_desk_top::ArticleReadingState* state() const { return state_; }

private:
    Arguments arguments_;
    article_reading_desk_top::ArticleReadingState* state_;
};

// Registers the builder the lesson openers use.
void registerArticleReadingDeskTopPage(std::shared_ptr<const NormalExamServices> services);
