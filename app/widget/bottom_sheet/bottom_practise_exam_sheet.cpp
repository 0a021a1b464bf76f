/*
 * Fills the practice paper picker's sheet and turns a choice into a change of the current chapter.
 * Row texts, scores and the highlighted row are computed from the practice store and the exam
 * record store, and the list follows both. A tapped row goes through choosePaper, which leaves the
 * change running in the caller's TaskSet, while the random button starts randomPaper there as a
 * whole. Either way the chapter is marked in the store first and then changed through
 * practisePickerChange, which logs failures. The TaskSet is held by reference throughout, so it
 * must outlive the sheet.
 */
#include "widget/bottom_sheet/bottom_practise_exam_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/global_providers.h"
#include "framework/rx.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/widgets/image_item.h"
#include "new/model/machine_exam_stores.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/random_source.h"
#include "widget/bottom_sheet/paper_list_view.h"

namespace {

constexpr qreal kPractiseSheetScreenShare = 0.88;

const ChapterPracticeModel& practiseState() {
    return chapterPracticeStore().state();
}

// Catches std::exception itself, because choosePaper starts this task without awaiting it and has
// nowhere to receive a failure. For randomPaper it means a failed change looks the same as a
// finished one.
QCoro::Task<void> practisePickerChange(int index) {
    try {
        co_await chapterPracticeStore().changeChapter(index);
    } catch (const std::exception& error) {
        clog(QStringLiteral("ChapterPractiseProvider.changeChapter failed: ") +
             QString::fromUtf8(error.what()));
    }
}

// Empty when the parameters are not registered or carry no banner; the pinned area then stays
// without an image.
QString practiseBanner() {
    ServiceLocator& locator = getIt();
    return locator.isRegistered<OnlineParamModel>()
               ? locator.get<OnlineParamModel>().publicity_banner_4.value_or(QString())
               : QString();
}

// The pinned banner area, holding the height the sheet shows it at.
class PractiseSheetPinnedArea : public QWidget {
public:
    // A member of the widget, so the pointer handed to the sheet options stays valid as long as
    // the widget does.
    Rx<qreal> height{SizeExtension::setWidth(40)};
};

}  // namespace

namespace bottom_practise_exam_sheet {

// Default papers count from 100 and regional ones from 1, so index 0 gives "100" or "hunan-1".
// Scores are looked up by this text, so a changed format leaves rows without their averages.
QString paperKey(int index, const QString& region) {
    return region.isEmpty() ? QString::number(index + 100)
                            : region + u'-' + QString::number(index + 1);
}

QString paperTitle(int index, const QString& region) {
    const QString numeral = common_utils::numberToChinese(index + 1);
    if (region.isEmpty()) {
        return QStringLiteral("vu试题") + numeral;
    }
    return common_utils::getProvince(false, region) + QStringLiteral("·考试模拟卷") + numeral;
}

void choosePaper(TaskSet& tasks, int index) {
    chapterPracticeStore().markChosenChapter(index);
    tasks.start(practisePickerChange(index));
}

// True says that a paper was drawn, not that its change succeeded. The generator is read before
// the first suspension and not afterwards.
QCoro::Task<bool> randomPaper(const RandomSource& random) {
    const int count = practiseState().chapterCount;
    if (count == 0) {
        co_return false;
    }
    // With 30 papers a draw of 0.5 gives index 15. The min keeps a draw of exactly 1.0 at 29
    // instead of one past the end.
    const int drawn =
        std::min(static_cast<int>(std::floor(random.nextDouble() * count)), count - 1);
    chapterPracticeStore().markChosenChapter(drawn);
    co_await practisePickerChange(drawn);
    co_return true;
}

PaperListView* machineExamChapterList(TaskSet& tasks, const QString& region,
                                      std::function<void()> onTap) {
    PaperListView::Source source;
    // Reads both stores anew on each call, so a refresh shows the current chapter and scores; only
    // the region is fixed when the list is built.
    source.rows = [region] {
        const ChapterPracticeModel& state = practiseState();
        const std::vector<AiPaper>& records = *machineExamRecordStore().state().machineResultList;
        // Averaged once per call, outside the loop, and then looked up by key for each row.
        const auto averages = AiPaperUtils::calculateAverageScores(records);
        std::vector<PaperRowLook> rows;
        for (int i = 0; i < state.chapterCount; ++i) {
            const QString key = paperKey(i, region);
            PaperRowLook row;
            row.title = paperTitle(i, region);
            row.score = paperScoreText(averages, key);
            row.current = state.currentChapterIndex == i;
            rows.push_back(std::move(row));
        }
        return rows;
    };
    source.choose = [&tasks](int index) { choosePaper(tasks, index); };
    source.onTap = std::move(onTap);
    // The index is clamped into the list: 7 among 3 papers gives row 2. The count is tested first
    // because std::clamp needs its lower bound not above its upper one; -1 stands for an empty
    // list.
    source.initialRow = [] {
        const ChapterPracticeModel& state = practiseState();
        return state.chapterCount >= 1
                   ? std::clamp(state.currentChapterIndex, 0, state.chapterCount - 1)
                   : -1;
    };
    auto* list = new PaperListView(std::move(source));
    list->follow(chapterPracticeStore());
    list->follow(machineExamRecordStore());
    return list;
}

}  // namespace bottom_practise_exam_sheet

QFuture<void> showPractiseExamBottomSheet(TaskSet& tasks, QWidget* context, const QString& region,
                                          const RandomSource* random) {
    BottomModalSheetOptions options;
    options.headTitle = QStringLiteral("选择试题");
    const QWidget* window = context ? context->window() : nullptr;
    // A window 800 high gives a sheet of 704.
    options.height = kPractiseSheetScreenShare * (window ? window->height() : 0);
    options.enableDrag = true;
    auto* pinned = new PractiseSheetPinnedArea;
    pinned->setObjectName(QStringLiteral("practiseExamBannerArea"));
    auto* pinnedLine = new QHBoxLayout(pinned);
    pinnedLine->setContentsMargins(16, 0, 16, 0);
    const QString banner = practiseBanner();
    if (!banner.isEmpty()) {
        pinnedLine->addWidget(
            new ImageItem(banner, SizeExtension::setWidth(328), SizeExtension::setWidth(32)), 0,
            Qt::AlignCenter);
    }
    options.bodyLeading = pinned;
    options.bodyLeadingHeightListenable = &pinned->height;
    // The builder keeps its own copy of the region but only the pointer to the generator, so a
    // generator passed in must live until the last random tap. A null one selects the system
    // source at the tap.
    return showBottomModalSheet(
        context,
        [&tasks, region, random](QWidget*, const SheetStateSetter&) -> QWidget* {
            return paperSheetBody(bottom_practise_exam_sheet::machineExamChapterList(tasks, region),
                                  [&tasks, random] {
                                      tasks.start(bottom_practise_exam_sheet::randomPaper(
                                          random ? *random : RandomSource::system()));
                                  });
        },
        std::move(options));
}
