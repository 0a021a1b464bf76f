/*
 * Builds the course catalogue shown over a study page, in an article form and a speech form that
 * differ in layout, fold state and the provider they talk to. Each build() recreates the chapters
 * and lesson rows from the models and notes the running position of the studied lesson. The
 * desktop article tip scrolls to that position once after it is first shown. A picked lesson goes
 * to the matching provider, at once for speech and after a delay for articles, and the catalogue
 * is then closed or its owner told.
 */
#include "page/exam/normal_exam/widget/lesson_catalogue_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/click/touch_ripple_behavior.h"
#include "new/model/mine_desktop_store.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/desktop/desktop_box.h"
#include "widget/expansion_tile/rkl_chapter_expansion_tile.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kRowSeparator = 0xFFF0F3F5;
constexpr qreal kArticleTileWidth = 280;
constexpr qreal kSpeechTextWidth = 170;
// Where the studied lesson's row comes to rest, as a share of the view's height.
constexpr qreal kScrollAlignment = 0.2;

class RowSeparator : public QWidget {
public:
    RowSeparator() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromRgba(kRowSeparator));
    }
};

bool sameLesson(const NormalExamCourseContentEntity& a, const NormalExamCourseContentEntity& b) {
    // Course and index identify a lesson; names and texts are not compared.
    return a.courseId == b.courseId && a.contentIndex == b.contentIndex;
}

}  // namespace

LessonCatalogueTile::LessonCatalogueTile(Options options, QWidget* parent)
    : CatalogueTile(parent), options_(std::move(options)) {
    watch(normalExamChapterProvider);
    watch(mineDesktopStore());
    if (isArticle()) {
        watch(articleReadingProvider);
        setFixedWidth(desktopLength(kArticleTileWidth));
    } else {
        watch(topicProvider);
    }
    const auto& chapters =
        globalProvider().read(normalExamChapterProvider).courseDetailEntity.chapters;
    // The first chapter starts open. The article forms keep these flags over later rebuilds, so
    // they are set here and not in build().
    expanded_.assign(chapters ? chapters->size() : 0, false);
    if (!expanded_.empty()) {
        expanded_.front() = true;
    }
    scroll_.setDuration(kScrollDurationMs);
    scroll_.setEasingCurve(TouchRippleCurves::easeInOut());
    // The animation runs over scroll bar values, so each step is passed straight to the bar.
    connect(&scroll_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        scrollArea()->verticalScrollBar()->setValue(value.toInt());
    });
    enableScrolling();
    rebuildNow();
}

std::optional<NormalExamCourseContentEntity> LessonCatalogueTile::studiedLesson() const {
    return isArticle() ? globalProvider().read(articleReadingProvider).currentContent
                       : globalProvider().read(topicProvider).content;
}

void LessonCatalogueTile::build(QVBoxLayout* column) {
    // Both lists point at widgets of the previous build, so they are emptied before new ones are
    // made.
    chapters_.clear();
    rows_.clear();
    const auto& course = globalProvider().read(normalExamChapterProvider).courseDetailEntity;
    // chapters is bound by reference, so the empty list needs a name and must live as long as
    // build() runs.
    const std::vector<NormalExamCourseChapterEntity> noChapters;
    const auto& chapters = course.chapters ? *course.chapters : noChapters;
    if (!isArticle()) {
        // The speech tile starts again from its first chapter at every rebuild.
        expanded_.assign(chapters.size(), false);
        if (!expanded_.empty()) {
            expanded_.front() = true;
        }
    }
    // Resizing keeps the flags already there: going from 2 chapters to 3 leaves the first two as
    // they were and adds the third closed.
    expanded_.resize(chapters.size(), false);
    const std::optional<NormalExamCourseContentEntity> studied = studiedLesson();
    const catalogue_tile::LessonScores scores(mineDesktopStore().state().basicResultAllList,
                                              isArticle() && !course.learnType.isEmpty());
    std::optional<int> target;
    catalogue_tile::TrailingLook look;
    look.fontSize = 10;
    look.arrowSize = 17;
    look.rightInset = 16;
    const QString unit = isArticle() ? QStringLiteral("课时") : QStringLiteral("课");
    for (size_t i = 0; i < chapters.size(); ++i) {
        const std::vector<NormalExamCourseContentEntity> none;
        const auto& lessons = chapters[i].contents ? *chapters[i].contents : none;
        std::vector<QWidget*> rows;
        for (size_t l = 0; l < lessons.size(); ++l) {
            const bool isStudied = studied && sameLesson(*studied, lessons[l]);
            // Taken before the row is appended, rows_.size() is the row's own running position.
            // With 3 lessons in the first chapter, the second lesson of the next one gets 3 + 1 =
            // 4. If several rows match, the first one counts.
            if (isStudied && !target) {
                target = static_cast<int>(rows_.size());
            }
            QWidget* row = _tileItem(lessons[l], static_cast<int>(l), isStudied,
                                     l + 1 == lessons.size(), scores);
            rows.push_back(row);
            rows_.push_back(row);
        }
        const bool expanded = expanded_[i];
        auto* chapter = new CatalogueChapter(
            rkl_chapter_expansion_tile::_titleWidget(chapters[i].chapterName.value_or(QString())),
            catalogue_tile::trailing(QStringLiteral("共%1").arg(lessons.size()) + unit, expanded,
                                     look),
            rows, expanded, [this, i] {
                // The index stays valid because expanded_ changes size only in build(), which also
                // makes new chapters with new callbacks.
                expanded_[i] = !expanded_[i];
                scheduleRebuild();
            });
        chapters_.push_back(chapter);
        column->addWidget(chapter);
    }
    // Without a match the position is one past the last row, which scrollToTarget() takes as
    // nothing to scroll to.
    targetPosition_ = target.value_or(static_cast<int>(rows_.size()));
    if (isArticle()) {
        column->addSpacing(desktopLength(20));
    } else {
        clog(QString::number(rows_.size()));
        clog(QString::number(targetPosition_));
    }
}

// The row shows the lesson's place in its chapter counted from 1. Article names stay on one line
// and are cut with an ellipsis, while speech names wrap within a fixed width.
QWidget* LessonCatalogueTile::_tileItem(const NormalExamCourseContentEntity& lesson,
                                        int lessonIndex, bool studied, bool last,
                                        const catalogue_tile::LessonScores& scores) {
    auto* rowView = new QWidget;
    auto* column = new QVBoxLayout(rowView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    const int inside = desktopLength(isArticle() ? 4 : 16);
    line->setContentsMargins(inside, desktopLength(8), inside, desktopLength(8));
    CustomText::Options look;
    look.color = studied ? QColor::fromRgba(KXTheme::kAccentColor)
                         : QColor::fromRgba(KXTheme::kBaseTextColor);
    look.softWrap = !isArticle();
    look.ellipsis = isArticle();
    auto* name = new CustomText(QString::number(lessonIndex + 1) + QStringLiteral(".") +
                                    lesson.contentName.value_or(QString()),
                                font_config::textStyle(font_config::kNormalWeight, 11), look);
    if (!isArticle()) {
        name->setFixedWidth(desktopLength(kSpeechTextWidth));
    }
    // The spare width goes to the name in article rows and to the gap after it in speech rows;
    // either way the score sits at the right edge.
    line->addWidget(name, isArticle() ? 1 : 0);
    line->addStretch(isArticle() ? 0 : 1);
    line->addWidget(new CustomText(scores.text(lesson.contentId, QStringLiteral("未测试")),
                                   font_config::textStyle(font_config::kNormalWeight, 11),
                                   KXTheme::ff203d40With50()),
                    0, Qt::AlignTop);
    column->addLayout(line);
    if (!last) {
        column->addWidget(new RowSeparator);
    }
    // Before scaling, article text is inset 16 + 4 = 20 and its separator 16. Speech text is inset
    // 16, and its separator runs the full width.
    if (isArticle()) {
        const int outside = desktopLength(16);
        rowView->setContentsMargins(outside, 0, outside, 0);
    }
    CustomClickOptions click;
    click.enableSplashColor = isArticle();
    // The lesson is captured by value, since the reference points into the model's list, which may
    // change before the click.
    return onCustomClick(
        rowView, [this, lesson, lessonIndex] { pick(lesson, lessonIndex); }, click);
}

void LessonCatalogueTile::closeOrTell() const {
    if (options_.onPicked) {
        options_.onPicked();
    } else {
        ones().back();
    }
}

// Speech lessons switch before the catalogue closes. Article lessons switch kChangeDelayMs later,
// so closing does not wait for the new content.
void LessonCatalogueTile::pick(const NormalExamCourseContentEntity& lesson, int lessonIndex) {
    if (!isArticle()) {
        globalProvider().readNotifier(topicProvider).changeCurrentChapter(lesson);
        closeOrTell();
        return;
    }
    // The video flag counts for the bottom sheet alone; the desktop tip always passes false.
    const bool isVideo = options_.kind == Kind::articleSheet && options_.isVideo;
    // Closing the catalogue may delete this tile: the change is owned by the application.
    DelayScheduler::system().schedule(
        std::chrono::milliseconds(kChangeDelayMs), QCoreApplication::instance(),
        [lesson, lessonIndex, isVideo] {
            // Checked when the delay ends, because the application context may have been taken
            // down in the meantime.
            if (AppContext::isInstalled()) {
                appContext().tasks().start(globalProvider()
                                               .readNotifier(articleReadingProvider)
                                               .changeContent(lesson, lessonIndex, isVideo));
            }
        });
    closeOrTell();
}

void LessonCatalogueTile::showEvent(QShowEvent* event) {
    CatalogueTile::showEvent(event);
    // The scroll happens on the first showing only; showing the tip again leaves the learner's own
    // scroll position alone.
    if (shownOnce_ || options_.kind != Kind::articleTip) {
        return;
    }
    shownOnce_ = true;
    // After the first frame, then a short wait for the tip to settle.
    QTimer::singleShot(0, this, [this] {
        // Row and position are looked up when the wait ends, so a rebuild in between does not
        // leave the scroll with an old row.
        DelayScheduler::system().schedule(std::chrono::milliseconds(kScrollDelayMs), this,
                                          [this] { scrollToTarget(); });
    });
}

void LessonCatalogueTile::scrollToTarget() {
    if (targetPosition_ >= static_cast<int>(rows_.size())) {
        return;
    }
    animateScrollTo(rows_[static_cast<size_t>(targetPosition_)], kScrollAlignment, scroll_);
}
