/*
 * Draws a chapter and its lessons from the state of a controller that the lists of a course share.
 * The constructor registers or finds that controller, hands it the chapter, starts listening and
 * builds the list at once. Each later updated signal builds the list anew, but only in the widget
 * whose turn is the controller's current one. The helpers at the top make the header and the
 * lesson rows that the list asks for through its builders.
 */
#include "new/pages/exam/course/course_content/course_content_widget.h"

#include <QHBoxLayout>
#include <QPromise>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/extension/widget_extension.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_base/widgets/image_item.h"
#include "new/pages/exam/course/course_content/course_content_logic.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kLessonTagColor = 0xFF2BC5D6;

// Rounded because layout margins and spacings take whole pixels.
int lessonPx(qreal design) {
    return qRound(setWidth(design));
}

// The color is 0xAARRGGBB and fromRgba keeps its alpha: 0x80203D40 has alpha 128 of 255, about
// half opaque.
CustomText* lessonText(const QString& text, int weight, qreal size, QRgb color) {
    CustomText::Options look;
    look.color = QColor::fromRgba(color);
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

QWidget* chapterHeader(const CourseListDataChapters& chapter, bool expanded) {
    auto* row = new QWidget;
    row->setMinimumHeight(lessonPx(48));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(lessonPx(16), 0, lessonPx(16), 0);
    layout->setSpacing(lessonPx(6));
    // The stretch of 1 gives the name all spare width, which pushes the lesson count and the fold
    // mark to the right edge.
    layout->addWidget(
        lessonText(chapter.chapterName, font_config::kBoldWeight, 14, KXTheme::kBaseTextColor), 1,
        Qt::AlignVCenter);
    layout->addWidget(lessonText(QStringLiteral("共") + QString::number(chapter.contents.size()) +
                                     QStringLiteral("课时"),
                                 font_config::kNormalWeight, 12, 0x80203D40),
                      0, Qt::AlignVCenter);
    QWidget* mark =
        new ImageItem(QStringLiteral("assets/image/normal_exam/list/common_ic_fold.png"),
                      setWidth(16), setWidth(16));
    // The picture is shown as it is for an open chapter and turned upside down for a folded one.
    // The wrapper takes the place of the picture, so it is what goes into the layout.
    if (!expanded) {
        mark = WidgetExtension(mark).toTransformRotate(180);
    }
    layout->addWidget(mark, 0, Qt::AlignVCenter);
    return row;
}

QWidget* lessonTag() {
    CustomText* text =
        lessonText(QStringLiteral("上次学习"), font_config::kNormalWeight, 10, kLessonTagColor);
    FrameOptions frame;
    frame.color = QColor::fromRgba(kLessonTagColor);
    frame.radius = setWidth(3);
    frame.padding = QMarginsF(setWidth(4), setWidth(1), setWidth(4), setWidth(1));
    return WidgetExtension(text).toFrame(frame);
}

QWidget* lessonRow(const CourseListDataChaptersContents& lesson, int index, bool showTag) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(lessonPx(16), lessonPx(10), lessonPx(16), lessonPx(10));
    layout->setSpacing(lessonPx(12));
    CustomText::Options numberLook;
    numberLook.color = QColor::fromRgba(0x80203D40);
    numberLook.fontFamily = QStringLiteral("DIN");
    layout->addWidget(
        new CustomText(CourseContentWidget::lessonNumber(index),
                       font_config::textStyle(font_config::kNormalWeight, 16), numberLook),
        0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(lessonPx(4));
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(lessonPx(8));
    nameRow->addWidget(lessonText(CourseContentWidget::lessonName(lesson.contentName),
                                  font_config::kBoldWeight, 14, KXTheme::kBaseTextColor));
    if (showTag) {
        nameRow->addWidget(lessonTag(), 0, Qt::AlignVCenter);
    }
    // The trailing stretch takes the spare width, so the tag stays next to the name instead of
    // drifting to the right edge.
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    texts->addWidget(lessonText(CourseContentWidget::averageText(lesson.averageScore),
                                font_config::kNormalWeight, 12, 0x99203D40));
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

CourseContentWidget::CourseContentWidget(const SpUtil& preferences, CourseListDataChapters chapter,
                                         bool showLastStudy, OnItem onItem, QWidget* parent)
    : QWidget(parent),
      showLastStudy_(showLastStudy),
      onItem_(std::move(onItem)),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    // Copied before the chapter is moved into takeChapter below, after which its fields can no
    // longer be relied on.
    const QString tag = chapter.courseId;
    // The registry keeps the course's controller when a list of it registered one already.
    logic_ = ControllerRegistry::instance().putPermanent(
        std::make_shared<CourseContentLogic>(preferences, std::make_shared<CourseContentState>()),
        tag);
    // Taken before the listener is connected, so the listener compares against a valid turn. With
    // two lists of one course the first gets 1 and the second 2; a later updated rebuilds the
    // second only, and the first keeps the rows it has.
    turn_ = logic_->takeChapter(std::move(chapter), showLastStudy_);
    connect(logic_.get(), &CourseContentLogic::updated, this, [this] {
        // A later list of the course holds the controller's chapter now.
        if (logic_->holder() == turn_) {
            rebuild();
        }
    });
    // takeChapter emits no signal, so the first build is made here, while the state still holds
    // this list's chapter. Until the controller is ready the rows show the averages the chapter
    // came with.
    rebuild();
}

CourseContentWidget::~CourseContentWidget() = default;

// 7 gives "07" and 12 gives "12". The index is shown as passed, with nothing added to it.
QString CourseContentWidget::lessonNumber(int contentIndex) {
    return contentIndex < 10 ? QStringLiteral("0") + QString::number(contentIndex)
                             : QString::number(contentIndex);
}

// Works on a copy, since replace changes the string in place: "1.Travel" becomes "1  Travel".
QString CourseContentWidget::lessonName(const QString& contentName) {
    return QString(contentName).replace(QLatin1Char('.'), QStringLiteral("  "));
}

// 86.5 is shown as "86.50". Papers that average exactly 0 read the same as a lesson without a
// score.
QString CourseContentWidget::averageText(double averageScore) {
    return averageScore != 0 ? QStringLiteral("平均分：") + dart::toStringAsFixed(averageScore, 2)
                             : QStringLiteral("暂未评分");
}

void CourseContentWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startOnRoute(logic_, this);
}

void CourseContentWidget::rebuild() {
    // deleteLater waits for the event loop, so the old list is hidden first; otherwise both lists
    // would take up room in the layout until then.
    if (list_) {
        list_->hide();
        list_->deleteLater();
    }
    const std::vector<CourseListDataChapters>& chapters = logic_->state().chapter;
    // Runs parallel to the chapters: entry i holds the lessons of chapter i. takeChapter stores a
    // single chapter, so both have one entry.
    std::vector<std::vector<CourseListDataChaptersContents>> lessons;
    for (const CourseListDataChapters& chapter : chapters) {
        lessons.push_back(chapter.contents);
    }
    List::Builders builders;
    builders.primaryItemBuilder = &chapterHeader;
    const bool showTag = showLastStudy_;
    // The list calls this after rebuild has returned, so the flag is captured by value. The tag
    // needs both the list's setting and the lesson's own mark.
    builders.secondaryItemBuilder = [showTag](const CourseListDataChaptersContents& lesson, int,
                                              int index, bool) {
        return lessonRow(lesson, index, showTag && lesson.lastTimeWeLearnedTheTopicSpeech);
    };
    // Every lesson can be chosen.
    builders.canSelectSecondaryItem = [](const CourseListDataChaptersContents&, int, int) {
        // The answer is known at once, so the future is returned already finished. A promise
        // destroyed without finish would leave its future canceled.
        QPromise<bool> promise;
        promise.start();
        promise.addResult(true);
        promise.finish();
        return promise.future();
    };
    builders.onSecondaryItemSelected = onItem_;
    TwoLevelExpansionListState::Options options;
    options.frame.backgroundColor = Qt::white;
    options.frame.borderColor = Qt::white;
    options.allowReselect = true;
    list_ = new List(chapters, std::move(lessons), std::move(builders), options);
    layout_->addWidget(list_);
}
