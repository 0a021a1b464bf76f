/*
 * Sets up a two-level expansion list for a single course chapter. The constructor hands the base
 * class the chapter, its contents, and a set of builders that turn each of them into a row widget.
 * Both kinds of row come from one helper, so they share height and margins; the chapter adds a
 * fold icon and a content may add a mark. Selection is allowed for every content, and the caller's
 * callback is installed as the selection handler.
 */
#include "widget/course/course_content_widget.h"

#include <QHBoxLayout>
#include <QPromise>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

using CourseContentList =
    TwoLevelExpansionList<CourseListDataChapters, CourseListDataChaptersContents>;

// Builds a row without a parent, for the caller to place. The text takes all spare width, which
// pushes the trailing mark, and whatever is added to the row's layout later, to the right edge.
QWidget* courseContentRow(const QString& text, const QVariantMap& style, QRgb color,
                          const QString& trailing = {}) {
    using SizeExtension::setWidth;
    auto* row = new QWidget;
    // A minimum and not a fixed height, so taller content can still stretch the row.
    row->setMinimumHeight(qRound(setWidth(44)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(16)), 0);
    CustomText::Options look;
    look.color = QColor::fromRgba(color);
    layout->addWidget(new CustomText(text, style, look), 1);
    if (!trailing.isEmpty()) {
        CustomText::Options mark;
        mark.color = QColor::fromRgba(KXTheme::kAccentColor);
        layout->addWidget(new CustomText(trailing, font_config::normal11(), mark));
    }
    return row;
}

CourseContentList::Builders courseContentBuilders(bool showLastStudy,
                                                  CourseContentWidget::OnItem onItem) {
    CourseContentList::Builders builders;
    builders.primaryItemBuilder = [](const CourseListDataChapters& chapter, bool expanded) {
        QWidget* row =
            courseContentRow(chapter.chapterName, font_config::bold15(), KXTheme::kBaseTextColor);
        // Relies on courseContentRow having installed a layout; the icon lands after the stretched
        // text, at the right edge.
        row->layout()->addWidget(new ImageItem(
            expanded ? QStringLiteral("assets/image/normal_exam/list/common_ic_fold.png")
                     : QStringLiteral("assets/image/normal_exam/list/common_ic_arrow.png"),
            SizeExtension::setWidth(16), SizeExtension::setWidth(16)));
        return row;
    };
    // The flag is captured by value because the builder outlives this call.
    builders.secondaryItemBuilder = [showLastStudy](const CourseListDataChaptersContents& content,
                                                    int, int, bool) {
        // The mark needs both the caller's flag and the content's own record; otherwise the empty
        // string makes courseContentRow leave the label out.
        const bool last = showLastStudy && content.lastTimeWeLearnedTheTopicSpeech;
        return courseContentRow(content.contentName, font_config::normal14(), 0xFF5A6E70,
                                last ? QStringLiteral("上次学到") : QString());
    };
    builders.canSelectSecondaryItem = [](const CourseListDataChaptersContents&, int, int) {
        // The answer is already complete when the future is returned. finish() must come before
        // the promise goes out of scope, since Qt cancels the future of an unfinished promise.
        QPromise<bool> promise;
        promise.start();
        promise.addResult(true);
        promise.finish();
        return promise.future();
    };
    builders.onSecondaryItemSelected = std::move(onItem);
    return builders;
}

// The chapter opens expanded with no content selected, so every content answers a tap.
TwoLevelExpansionListState::Options courseContentOptions() {
    TwoLevelExpansionListState::Options options;
    options.initialSecondaryIndex = -1;
    return options;
}

}  // namespace

CourseContentWidget::CourseContentWidget(CourseListDataChapters chapter, bool showLastStudy,
                                         OnItem onItem, QWidget* parent)
    : TwoLevelExpansionList({chapter}, {chapter.contents},
                            courseContentBuilders(showLastStudy, std::move(onItem)),
                            courseContentOptions(), parent) {}
