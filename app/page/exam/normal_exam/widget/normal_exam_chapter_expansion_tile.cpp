/*
 * Lists a course's chapters with their lessons, filtered by a search keyword, and opens the
 * clicked lesson on the page that suits it. The chapter model and the learner's papers are
 * watched; build() turns them into fresh rows, and a click on a row leads to openLesson(). Chapter
 * and lesson indexes always refer to the full course, never to the filtered view, because the fold
 * flags and the opened pages depend on them.
 */
#include "page/exam/normal_exam/widget/normal_exam_chapter_expansion_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <exception>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/line_content_entity.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/article_reading_page_builder.h"
#include "new/model/mine_desktop_store.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/windows/practice/article_reading_desk_top_page_builder.h"
#include "page/windows/practice/topic_desktop_page_builder.h"
#include "theme/kx_theme.h"
#include "utils/ai_paper_utils.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::sw;

constexpr QRgb kEvenRowColor = 0xFFF8FAFB;
const QString kMalformedLessonToast = QStringLiteral("资料格式有误");

// A lesson can be read when it has a text, an audio address and at least one paragraph that is not
// empty. A text of bare line breaks can therefore fail although contentText itself is not empty.
bool hasReadableBody(const NormalExamCourseContentEntity& lesson) {
    if (lesson.contentText.isEmpty() || lesson.audioUrl.isEmpty()) {
        return false;
    }
    try {
        for (const ArticleParagraph& paragraph :
             AiPaperUtils::getArticleParagraphsByLineBreak(lesson.contentText)) {
            if (!paragraph.empty()) {
                return true;
            }
        }
    } catch (const std::exception&) {
        // A text the split cannot read holds no paragraph.
    }
    return false;
}

// A lesson row's ground: even rows grey-blue, odd rows half-white.
class LessonRowGround : public QWidget {
public:
    // The index counts from 0, so the lesson numbered 1 gets the grey-blue ground.
    explicit LessonRowGround(int lessonIndex) : even_(lessonIndex % 2 == 0) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), even_ ? QColor::fromRgba(kEvenRowColor)
                                              : KXTheme::withOpacity(0xFFFFFFFF, 0.5));
    }

private:
    bool even_;
};

QWidget* chapterTitle(const QString& name) {
    auto* title = new CustomText(name, font_config::textStyle(font_config::kMediumWeight, 13),
                                 QColor::fromRgba(KXTheme::kBaseTextColor));
    return title;
}

}  // namespace

NormalExamChapterExpansionTile::NormalExamChapterExpansionTile(const SpUtil& preferences,
                                                               int64_t textType,
                                                               bool isSchoolCustom,
                                                               QString searchKeyword,
                                                               QWidget* parent)
    : CatalogueTile(parent),
      preferences_(preferences),
      textType_(textType),
      isSchoolCustom_(isSchoolCustom),
      searchKeyword_(std::move(searchKeyword)) {
    // A change in the chapter model also resets the folds, as the old flags may belong to other
    // chapters. A change in the papers has no such callback and leaves the folds alone.
    watch(normalExamChapterProvider, [this] { resetExpanded(); });
    watch(mineDesktopStore());
    // The flags must exist before the first build, which reads them to decide which chapters are
    // open.
    resetExpanded();
    rebuildNow();
}

void NormalExamChapterExpansionTile::resetExpanded() {
    const auto& chapters =
        globalProvider().read(normalExamChapterProvider).courseDetailEntity.chapters;
    // There is one flag for each chapter of the course, including those the search hides, so a
    // chapter's index finds its flag whatever the keyword.
    expanded_.assign(chapters ? chapters->size() : 0, false);
    if (!expanded_.empty()) {
        expanded_.front() = true;
    }
}

void NormalExamChapterExpansionTile::build(QVBoxLayout* column) {
    chapters_.clear();
    const auto& course = globalProvider().read(normalExamChapterProvider).courseDetailEntity;
    if (!course.chapters) {
        return;
    }
    const auto& chapters = *course.chapters;
    const catalogue_tile::LessonScores scores(mineDesktopStore().state().basicResultAllList,
                                              isSchoolCustom_);
    for (size_t i = 0; i < chapters.size(); ++i) {
        const int chapterIndex = static_cast<int>(i);
        const std::vector<NormalExamCourseContentEntity> none;
        const auto& lessons = chapters[i].contents ? *chapters[i].contents : none;
        std::vector<QWidget*> rows;
        for (size_t l = 0; l < lessons.size(); ++l) {
            // The match is case-sensitive and may lie anywhere in the name. An empty keyword
            // matches every lesson; a lesson without a name is left out as soon as there is a
            // keyword.
            if (lessons[l].contentName.value_or(QString()).contains(searchKeyword_)) {
                // The row gets its index in the chapter, not its place among the matches. If the
                // second and fifth lessons match, they pass 1 and 4, are numbered 2 and 5, and
                // open as those lessons.
                rows.push_back(_tileItem(chapterIndex, lessons[l], static_cast<int>(l), scores));
            }
        }
        // A chapter without a matching lesson is left out altogether, title included. The index i
        // still moves on, so the chapters after it keep their own flags.
        if (rows.empty()) {
            continue;
        }
        // A chapter beyond the end of the flags reads as closed.
        const bool expanded = i < expanded_.size() && expanded_[i];
        auto* chapter = new CatalogueChapter(
            chapterTitle(chapters[i].chapterName.value_or(QString())),
            catalogue_tile::trailing(QStringLiteral("共%1课").arg(rows.size()), expanded, {}), rows,
            expanded, [this, i] {
                // The flags can shrink between building this chapter and the click: after a reset
                // to 3 chapters, a click on old chapter index 4 does nothing.
                if (i < expanded_.size()) {
                    expanded_[i] = !expanded_[i];
                    scheduleRebuild();
                }
            });
        chapter->header()->setContentsMargins(qRound(sw(16)), 0, 0, 0);
        chapters_.push_back(chapter);
        column->addWidget(chapter);
    }
}

QWidget* NormalExamChapterExpansionTile::_tileItem(int chapterIndex,
                                                   const NormalExamCourseContentEntity& lesson,
                                                   int lessonIndex,
                                                   const catalogue_tile::LessonScores& scores) {
    auto* ground = new LessonRowGround(lessonIndex);
    auto* row = new QHBoxLayout(ground);
    row->setContentsMargins(qRound(sw(16)), qRound(sw(9)), qRound(sw(16)), qRound(sw(9)));
    row->addWidget(new CustomText(catalogue_tile::formatNumber(lessonIndex + 1) +
                                      QStringLiteral(".") + lesson.contentName.value_or(QString()),
                                  font_config::textStyle(font_config::kNormalWeight, 12),
                                  QColor::fromRgba(KXTheme::kBaseTextColor)),
                   1);
    row->addWidget(new CustomText(scores.text(lesson.contentId, QStringLiteral("暂未评分")),
                                  font_config::textStyle(font_config::kNormalWeight, 11),
                                  KXTheme::ff203d40With50()),
                   0);
    // The callback keeps its own copy of the lesson, as the row may outlast the list the reference
    // points into.
    return onCustomClick(ground,
                         [this, chapterIndex, lesson, lessonIndex] {
                             openLesson(chapterIndex, lesson, lessonIndex);
                         },
                         {.enableSplashColor = true});
}

// Chooses the page in a fixed order: an unreadable school lesson stops with a toast, a topic goes
// to the topic page, and the rest go to the text or the video reading page. Each branch returns,
// so one click opens at most one page.
void NormalExamChapterExpansionTile::openLesson(int chapterIndex,
                                                const NormalExamCourseContentEntity& lesson,
                                                int lessonIndex) const {
    // The body is checked for school-made courses alone; lessons of other courses open without it.
    if (isSchoolCustom_ && !hasReadableBody(lesson)) {
        toastUtils().show(kMalformedLessonToast);
        return;
    }
    const int64_t textType = textType_;
    if (textType == kTopicTextType) {
        TopicDesktopPageArgs arguments;
        arguments.content = lesson;
        arguments.textType = textType;
        ones().to(TopicDesktopPageBuilder::pageOf(std::move(arguments),
                                                  QStringLiteral("TopicDesktopPage")));
        return;
    }
    const auto& course = globalProvider().read(normalExamChapterProvider).courseDetailEntity;
    const QString fileUrlPath2 = course.fileUrlPath2.value_or(QString());
    // A stored mode beyond the known ones reads as the text mode.
    const bool videoMode = preferences_.getInt(PreferenceKeys::articleReadingStudyModeIndex, 0) ==
                           static_cast<int64_t>(ArticleStudyMode::videoMode);
    // Word lists open on the text page even when video is the stored study mode, so the video page
    // is reached only by other reading texts in video mode.
    if (!videoMode || textType == kWordsTextType) {
        // The values go in by position. chapterIndex and lessonIndex have the same type, so
        // swapping them would still compile but point to a different lesson.
        ArticleReadingDeskTopPageArgs arguments{lesson,      fileUrlPath2, chapterIndex,
                                                lessonIndex, textType,     course.learnType};
        ones().to(ArticleReadingDeskTopPageBuilder::pageOf(
            std::move(arguments), QStringLiteral("ArticleReadingDeskTopPage")));
        return;
    }
    ArticleVideoReadingPageArgs arguments;
    arguments.chapterIndex = chapterIndex;
    arguments.content = lesson;
    arguments.fileUrlPath2 = fileUrlPath2;
    // Counts from 0 within the chapter, unlike the number shown in the row.
    arguments.sectionIndex = lessonIndex;
    arguments.textType = textType;
    ones().to(ArticleVideoReadingPageBuilder::pageOf(std::move(arguments),
                                                     QStringLiteral("ArticleVideoReadingPage")));
}

QWidget* normalExamChapterExpansionTile(const SpUtil& preferences, int64_t textType,
                                        bool isSchoolCustom, const QString& searchKeyword) {
    return new NormalExamChapterExpansionTile(preferences, textType, isSchoolCustom, searchKeyword);
}
