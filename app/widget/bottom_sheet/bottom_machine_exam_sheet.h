#pragma once

#include <functional>

#include <QCoroTask>
#include <QFuture>
#include <QString>
#include <QVariant>

#include "framework/event_bus_util.h"
#include "framework/rx.h"
#include "lib_base/widgets/tab_bar_widget.h"

class PaperListView;
class RandomSource;
class TaskSet;

// The three paper kinds, by the values stored under "paperType".
enum class MachineExamPaperKind { defaultPapers = 0, regional = 1, organisation = 2 };

// What the pickers ask outside themselves: the chance behind "随机试题" and the region dialog
// (its result is the chosen region's name, or no value).
struct MachineExamPickerSeams {
    const RandomSource* random = nullptr;  // none: the machine's generator
    std::function<QFuture<QVariant>()> askRegion;
};

// The remote parameters the pickers read; object parameters the server did not send are empty.
struct MachineExamPickerParams {
    bool mobileRegion = false;
    bool desktopRegion = false;
    QString regionListTitle;
    QString organisationTitle;
    QString organisationTips;
    QString banner;
    QString defaultTabLabel;

    static MachineExamPickerParams current();
};

struct MachineExamInitOptions;

namespace bottom_machine_exam_sheet {

// The region tab's label: "浙江卷", or "区域卷" without a region.
QString regionTabLabel(const QString& region);
// The region tab's tip for the region (none set: the invitation to choose one).
QString regionTipText(const QString& region);
// A tab's tip; the region tab's points up to its tab and carries the regional-paper icon.
QWidget* paperTip(const QString& text, bool regional, int fontSize);
// The tab row: the selected label in full colour, the others at half strength, equal shares.
TabBarWidget* paperTabBar(const QStringList& labels, TabController* controller);
// Loads the region's paper sets into the area papers, then the exam's regional list.
QCoro::Task<void> loadRegionPapers(QString region, MachineExamInitOptions options);

// Organisation papers exist and the learner belongs to an organisation.
bool organisationPapersShown();
// 2 when organisation papers are shown, else 0.
int defaultPaperType();
// The stored "paperType", the default one when none is stored.
int storedPaperType();

// The number of papers of a kind.
int paperCount(MachineExamPaperKind kind);
// The key a paper's records are averaged under: "102" for default paper 3, "zhejiang-3" for
// the third paper of 浙江 (the region's short name), "2" for organisation paper 3.
QString paperKey(MachineExamPaperKind kind, int index, const QString& region);
QString paperTitle(MachineExamPaperKind kind, int index, const QString& region);
// The row to scroll to when the list opens.
int initialRow(MachineExamPaperKind kind, const QString& region);

// Points the exam at paper `index` of the kind (the change runs on in `tasks`, not awaited),
// stores the kind under "paperType" and clears the paper lock.
void choosePaper(TaskSet& tasks, MachineExamPaperKind kind, int index, const QString& region);
// A random paper of the kind, chosen as a tap would; false when the kind has no papers.
bool randomPaper(TaskSet& tasks, MachineExamPaperKind kind, const QString& region,
                 const RandomSource& random);

// The scrolling paper list: organisation papers with `isDuXue`, the regional papers of `region`
// when it is not empty, else the default papers. Follows the exam state and the records.
struct ChapterListOptions {
    bool animateInitialScroll = true;
    bool isDuXue = false;
    std::function<void()> onTap;
    QString region;
};
PaperListView* machineExamChapterList(TaskSet& tasks, ChapterListOptions options);

}  // namespace bottom_machine_exam_sheet

// The state of one open mobile sheet, shown as its pinned area: the banner, the tab row and the
// tip of the current tab. The body and the head's region chip follow its notifiers.
class MachineExamSheetState : public QWidget {
    Q_OBJECT
public:
    // `tasks` owns the tab and region changes and the paper changes.
    MachineExamSheetState(TaskSet& tasks, MachineExamPickerSeams seams, QWidget* parent = nullptr);

    TabController& scoreTabController() { return *scoreTabController_; }
    Rx<int>& tabPosition() { return tabPosition_; }
    Rx<QString>& region() { return region_; }
    Rx<qreal>& leadingHeight() { return leadingHeight_; }
    const MachineExamPickerParams& params() const { return params_; }
    bool organisationShown() const { return organisationShown_; }

    // The kind listed at a tab position.
    MachineExamPaperKind kindAt(int position) const;
    // The height of the pinned area for a tab position, in logical pixels.
    qreal calcBodyLeadingHeight(int type) const;

    // The head leading: the region chip; none without the region feature.
    QWidget* buildHeadLeading();
    // The current tab's list and the "随机试题" bar.
    QWidget* buildBody();

    void tapTab(int position);
    void tapRegionChip();
    void randomPaper();

private:
    QCoro::Task<void> openTab(int position);
    // The region dialog, then the chosen region's papers; from the chip the lock is cleared and
    // the exam picks its paper anew when a region was set before.
    QCoro::Task<void> changeRegion(bool fromChip);
    QFuture<QVariant> askRegion();
    void showTip();
    void onTabIndex(int position);

    TaskSet& tasks_;
    MachineExamPickerSeams seams_;
    MachineExamPickerParams params_;
    bool regionPaperTip_;
    bool organisationShown_;
    TabController* scoreTabController_;
    Rx<int> tabPosition_;
    Rx<QString> region_;
    Rx<qreal> leadingHeight_;
    EventSubscription regionEvents_;
    QWidget* tip_ = nullptr;
    bool movingTabBack_ = false;
};

// Opens the mobile paper picker on the navigator holding `context`; completes when it closes.
// The choice reaches the caller through the exam state and "paperType".
QFuture<void> showMachineExamBottomSheet(TaskSet& tasks, QWidget* context,
                                         MachineExamPickerSeams seams = {});
