#include "page/windows/practice/page/compare_course/compare_course_result_desk_top_page.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/compare_course/compare_course_result_provider.h"
#include "page/windows/practice/page/compare_course/compare_course_result_analy_page.h"
#include "page/windows/practice/page/compare_course/widgets/compare_course_score_bar.h"
#include "utils/file_utils.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_result_parts.h"
#include "widget/legend_dot.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
namespace mrt = machine_result_text;

namespace {

constexpr QRgb kResultCellBorder = 0xFFE1E4E6;
const QString kResultBadge =
    QStringLiteral("assets/image/compare_course/result/score_img_badge.png");
const QString kResultEmptyImage = QStringLiteral("assets/image/rkl/xcointask_img_notask1.png");

// The two mark colours with their meanings, for the right of a section title.
QWidget* resultLegend(const QString& inexact, const QString& wrong) {
    auto* legend = new QWidget;
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(setWidthPx(12), 0, 0, 0);
    row->setSpacing(setWidthPx(12));
    row->addWidget(legendDot(mrt::kInexactOrange, inexact));
    row->addWidget(legendDot(mrt::kWrongRed, wrong));
    row->addStretch(1);
    return legend;
}

QWidget* resultSectionColumn(QVBoxLayout*& column) {
    auto* section = new QWidget;
    column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(12));
    return section;
}

}  // namespace

CompareCourseResultDeskTopPage::CompareCourseResultDeskTopPage(
    CompareCourseResultDeskTopPageArgs args, const CoursesServices& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      _provider(globalProvider().readNotifier(compareCourseResultProvider)) {
    setObjectName(QStringLiteral("CompareCourseResultDeskTopPage"));
    if (!args_.aiPaper) {
        args_.aiPaper = std::make_shared<AiPaper>();
    }
    if (!args_.testSubject) {
        args_.testSubject = std::make_shared<TestSubject>();
    }
    QPointer<CompareCourseResultDeskTopPage> self(this);
    listener_ = _provider.addListener(
        [self](const CompareCourseResultModel&, const CompareCourseResultModel&) {
            if (self) {
                self->watch();
            }
        });
}

CompareCourseResultDeskTopPage::~CompareCourseResultDeskTopPage() {
    _provider.removeListener(listener_);
    _provider.clear();
}

CompareCourseResultAnalyPage* CompareCourseResultDeskTopPage::reviewPage() const {
    return review_;
}

void CompareCourseResultDeskTopPage::initStateAsync() {
    started_ = true;
    _provider.initData(args_.testSubject, args_.aiPaper);
    if (!args_.fromRecord) {
        desktopShellCalls().addPointShow(*args_.aiPaper, PointTestKind::compareCourse);
    }
}

void CompareCourseResultDeskTopPage::watch() {
    if (!started_) {
        return;
    }
    rebuildSections();
    rebuildReview(_provider.state());
}

QWidget* CompareCourseResultDeskTopPage::buildUI() {
    auto* card = desktop_result::card(9);
    card->setObjectName(QStringLiteral("compareCourseResultCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);

    auto* scrolled = new QWidget;
    QVBoxLayout* column = desktop_result::column(scrolled, 20);
    column->addWidget(_buildHeader());
    sectionsSlot_ = desktop_result::addSlot(column);
    reviewSlot_ = desktop_result::addSlot(column);
    column->addStretch(1);
    cardColumn->addWidget(new KXScrollView(scrolled), 1);
    return card;
}

void CompareCourseResultDeskTopPage::rebuildSections() {
    if (!sectionsSlot_) {
        return;
    }
    const CompareCourseResultModel& model = _provider.state();
    retireView(sections_);
    QVBoxLayout* column = nullptr;
    sections_ = resultSectionColumn(column);
    column->setSpacing(setWidthPx(20));
    column->addWidget(_buildAnalySuggestions(model));
    column->addWidget(_buildWeakWord(model));
    sectionsSlot_->addWidget(sections_);
    sections_->show();
}

void CompareCourseResultDeskTopPage::rebuildReview(const CompareCourseResultModel& model) {
    if (!reviewSlot_) {
        return;
    }
    const QString key = QString::number(model.dyeWordPins.size());
    if (review_ && review_->key() == key) {
        return;
    }
    retireView(reviewSection_);
    reviewSection_ = _buildTestReview(model);
    reviewSlot_->addWidget(reviewSection_);
    reviewSection_->show();
}

QWidget* CompareCourseResultDeskTopPage::_buildHeader() {
    shownScore_ = dart::doubleToString(args_.aiPaper->score);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("compareCourseResultHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(16));

    const qreal badgeWidth = setWidth(74);
    const qreal badgeHeight = setWidth(90);
    auto* badge = new QWidget;
    badge->setFixedSize(qRound(badgeWidth), qRound(badgeHeight));
    auto* picture = new ImageItem(
        kResultBadge, {.width = badgeWidth, .height = badgeHeight, .fit = BoxFit::fill}, badge);
    picture->setGeometry(0, 0, qRound(badgeWidth), qRound(badgeHeight));
    auto* badgeColumn = new QVBoxLayout(badge);
    badgeColumn->setContentsMargins(0, 0, 0, qRound(badgeHeight * 0.12));
    badgeColumn->setSpacing(0);
    badgeColumn->addStretch(1);
    badgeColumn->addWidget(mrt::text(shownScore_, 17, Qt::white, {.weight = 700}), 0,
                           Qt::AlignHCenter);
    QColor caption(Qt::white);
    caption.setAlphaF(0.9);
    badgeColumn->addWidget(mrt::text(QStringLiteral("本次得分"), 10, caption), 0, Qt::AlignHCenter);
    badgeColumn->addStretch(1);
    row->addWidget(badge);

    auto* info = new QVBoxLayout;
    info->setSpacing(setWidthPx(6));
    info->addStretch(1);
    info->addWidget(mrt::text(QStringLiteral("本次得分: ") + shownScore_ + QStringLiteral("分"), 18,
                              mrt::dark(), {.weight = 600}));
    info->addWidget(mrt::text(QStringLiteral("恭喜你完成本课程！"), 12, mrt::dark(0.6)));
    info->addStretch(1);
    row->addLayout(info, 1);
    return header;
}

QWidget* CompareCourseResultDeskTopPage::_buildAnalySuggestions(
    const CompareCourseResultModel& model) {
    QVBoxLayout* column = nullptr;
    QWidget* section = resultSectionColumn(column);
    section->setObjectName(QStringLiteral("compareCourseResultAnalysis"));
    column->addWidget(desktopCardTitle(QStringLiteral("分析与建议")));
    shownSuggestion_ = model.suggestion;
    if (!shownSuggestion_.isEmpty()) {
        column->addWidget(mrt::text(shownSuggestion_, 14, mrt::dark(0.75), {.wrap = true}));
    }
    scoreBars_.clear();
    const QStringList& letters = model.letters;
    const std::vector<double>& scores = model.letterScores;
    if (!letters.isEmpty() && static_cast<std::size_t>(letters.size()) == scores.size()) {
        qsizetype longest = 0;
        for (const QString& letter : letters) {
            longest = std::max(longest, letter.size());
        }
        const qreal labelWidth = static_cast<qreal>(longest) * 10;
        CustomGridView::Options grid;
        grid.itemCount = static_cast<int>(letters.size());
        grid.crossAxisCount = grid.itemCount;
        grid.crossAxisSpacing = setWidth(12);
        grid.itemBuilder = [this, letters, scores, labelWidth](QWidget*, int index) {
            return _buildScoreBar(letters.at(index), scores[static_cast<std::size_t>(index)],
                                  labelWidth);
        };
        column->addWidget(new CustomGridView(std::move(grid)));
    }
    return section;
}

QWidget* CompareCourseResultDeskTopPage::_buildScoreBar(const QString& letter, double score,
                                                        qreal labelWidth) {
    BoxDecoration look;
    look.borderColor = QColor::fromRgba(kResultCellBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(6));
    auto* cell = new DecoratedBox(look);
    auto* padding = new QVBoxLayout(cell);
    const int inset = setWidthPx(12);
    padding->setContentsMargins(inset, inset, inset, inset);
    auto* bar = new CompareCourseScoreBar(letter, score, labelWidth);
    padding->addWidget(bar);
    scoreBars_.append(bar);
    return cell;
}

QWidget* CompareCourseResultDeskTopPage::_buildWeakWord(const CompareCourseResultModel& model) {
    QVBoxLayout* column = nullptr;
    QWidget* section = resultSectionColumn(column);
    section->setObjectName(QStringLiteral("compareCourseResultWeakWords"));
    column->addWidget(
        desktopCardTitle(QStringLiteral("薄弱字词"), {},
                         resultLegend(QStringLiteral("黄色不准"), QStringLiteral("红色读错"))));
    const QString recording = compareCourseRecordingPath(*args_.aiPaper);
    const QString myAudioUrl =
        !recording.isEmpty() && FileUtils::isFileExist(recording) ? recording : QString();
    weakWordGroups_.clear();
    for (const auto& [key, words] : model.wordPinsMap) {
        column->addWidget(mrt::text(key, 14, mrt::dark(), {.weight = 600}));
        if (words.empty()) {
            column->addWidget(_emptyDataWidget());
            weakWordGroups_.append({key, nullptr});
            continue;
        }
        ChartWord::Options options;
        options.dyeWordPins = words;
        options.myAudioUrl = myAudioUrl;
        options.terms = &services_.terms;
        auto* grid = new ChartWord(std::move(options));
        column->addWidget(grid);
        weakWordGroups_.append({key, grid});
    }
    return section;
}

QWidget* CompareCourseResultDeskTopPage::_emptyDataWidget() {
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("compareCourseResultEmptyWords"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(0, setWidthPx(8), 0, setWidthPx(8));
    column->setSpacing(setWidthPx(8));
    column->addWidget(new ImageItem(kResultEmptyImage, setWidth(96), setWidth(120)), 0,
                      Qt::AlignHCenter);
    column->addWidget(mrt::text(QStringLiteral("空空如也，本轮字词已掌握"), 12, mrt::dark(0.5)), 0,
                      Qt::AlignHCenter);
    return empty;
}

QWidget* CompareCourseResultDeskTopPage::_buildTestReview(const CompareCourseResultModel& model) {
    QVBoxLayout* column = nullptr;
    QWidget* section = resultSectionColumn(column);
    section->setObjectName(QStringLiteral("compareCourseResultReview"));
    column->addWidget(desktopCardTitle(
        QStringLiteral("测试回顾"), {},
        resultLegend(QStringLiteral("橘色字为不准"), QStringLiteral("红色字为读错/漏读"))));
    review_ =
        new CompareCourseResultAnalyPage(args_.aiPaper, args_.testSubject, model.dyeWordPins,
                                         QString::number(model.dyeWordPins.size()), services_);
    column->addWidget(review_);
    return section;
}
