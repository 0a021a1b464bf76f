/*
 * Lays out the follow-up buttons under a finished exam and wires each tap to its action. The
 * constructor reads the model once, picks one of two layouts and does not rebuild, so changed
 * results need a new bar. Each tap handler keeps its own copy of the paper, comment or word set
 * plus a reference into MockExamServices, so those services must outlive the bar while the model
 * need not. Both layouts share testAgain, which routes by room type either through the exam home's
 * provider or straight to the exam room page.
 */
#include "page/exam/machine_exam/machine_result/widget/machine_result_bottom_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/dialog/dialog_details_task_review.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_result/machine_result_model.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "widget/machine_result_page_look.h"
#include "widget/result_bottom_parts.h"

namespace look = machine_result_page_look;
namespace mrt = machine_result_text;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

const QString kBottomBarRetestFrom = QStringLiteral("1.机考");

const QString kBottomBarTestAgainPicture =
    QStringLiteral("assets/image/machine_exam/result/score_ic_testagain.png");

// The paper number of a regional index ("guangdong-3"), 1 when it is not a number.
int bottomBarRegionPaperNumber(const QString& regionTestIndex) {
    // A missing or non-numeric second part leaves this false: "guangdong" and "guangdong-x" both
    // give 1, while "guangdong-3" gives 3.
    bool numeric = false;
    const int number = regionTestIndex.section(u'-', 1, 1).toInt(&numeric);
    return numeric ? number : 1;
}

}  // namespace

MachineResultBottomBar::MachineResultBottomBar(const MachineResultModel& model,
                                               const AiPaper& aiPaper,
                                               const MockExamServices& services, QWidget* parent)
    : QWidget(parent), aiPaper_(aiPaper), services_(services) {
    setObjectName(QStringLiteral("machineResultBottomBar"));
    // A QWidget subclass does not paint its style sheet background by itself; without this
    // attribute the white would not show. The id selector must match the object name and keeps the
    // white off the child buttons.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#machineResultBottomBar { background: white; }"));
    const bool showTestAgain = UserUtil::user().duxueUserOrg < 1;
    // Flag and value must both hold, here and for the retest set below, because the builders
    // dereference the optionals without checking again.
    const bool hasComment = model.hasTaskComment && model.taskComment.has_value();
    const bool withRetest = model.hasWrongWord && model.wrongWord.has_value();
    form_ = withRetest ? Form::wrongWord : Form::plain;
    auto* column = new QVBoxLayout(this);
    const int side = setWidthPx(16);
    column->setContentsMargins(side, setWidthPx(8), side, setWidthPx(8));
    column->addWidget(withRetest ? _buildBottomViewHasWrongWord(model, showTestAgain, hasComment)
                                 : _buildBottomViewNoWrongWord(model, showTestAgain, hasComment));
}

// Searches nested children too, since the buttons sit inside a row widget and not directly under
// the bar. Null when the chosen form or the user's organisation leaves the button out.
QWidget* MachineResultBottomBar::button(const QString& name) const {
    return findChild<QWidget*>(name);
}

// Hands the same widget back so that naming can be nested inside the addWidget call.
QWidget* MachineResultBottomBar::named(QWidget* button, const QString& name) {
    button->setObjectName(name);
    return button;
}

QWidget* MachineResultBottomBar::_buildBottomViewNoWrongWord(const MachineResultModel& model,
                                                             bool showTestAgain, bool hasComment) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // This form has room for one button: a test again wins over a teacher's comment, which shows
    // only when test again is hidden. With neither, the row stays empty.
    if (showTestAgain) {
        // The handler captures this copy and the task set, not the bar, so a tap that replaces the
        // page does not lean on the bar's own members.
        const AiPaper paper = aiPaper_;
        row->addWidget(
            named(onCustomClick(result_bottom_parts::roundButton(QStringLiteral("再测一次"), true),
                                [paper, &tasks = services_.tasks] { testAgain(paper, tasks); }),
                  QStringLiteral("testAgain")));
    } else if (hasComment) {
        const ZelTestDuxueTasksDataStudentTaskDetailComment comment = *model.taskComment;
        row->addWidget(named(
            onCustomClick(result_bottom_parts::roundButton(QStringLiteral("老师点评详情"), false),
                          [comment, &tasks = services_.tasks] {
                              result_bottom_parts::showTaskComment(tasks, comment);
                          }),
            QStringLiteral("taskComment")));
    }
    return bar;
}

QWidget* MachineResultBottomBar::_buildBottomViewHasWrongWord(const MachineResultModel& model,
                                                              bool showTestAgain, bool hasComment) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(12));
    // Unlike the plain form, the comment and test again can stand side by side here. The text
    // buttons have stretch 1 and share the free width, while the test again icon has stretch 0.
    if (hasComment) {
        const ZelTestDuxueTasksDataStudentTaskDetailComment comment = *model.taskComment;
        row->addWidget(named(onCustomClick(result_bottom_parts::roundButton(
                                               QStringLiteral("老师点评详情"), false),
                                           [comment, &tasks = services_.tasks] {
                                               result_bottom_parts::showTaskComment(tasks, comment);
                                           }),
                             QStringLiteral("taskComment")),
                       1, Qt::AlignTop);
    }
    if (showTestAgain) {
        const AiPaper paper = aiPaper_;
        row->addWidget(
            named(onCustomClick(result_bottom_parts::testAgainIcon(kBottomBarTestAgainPicture),
                                [paper, &tasks = services_.tasks] { testAgain(paper, tasks); }),
                  QStringLiteral("testAgain")),
            0, Qt::AlignTop);
    }
    if (!hasComment && !showTestAgain) {
        row->addSpacing(setWidthPx(16));
    }
    // Copied while the bar is built: replacing the provider's model afterwards does not change
    // what this button opens.
    const std::optional<WrongWordRetestModel> switches =
        globalProvider().readNotifier(machineResultProvider).wrongWordRetestModel;
    const WrongWord wrongWord = *model.wrongWord;
    row->addWidget(
        named(onCustomClick(result_bottom_parts::roundButton(QStringLiteral("错字重测"), true),
                            [switches, wrongWord, &retest = services_.wrongWordRetest] {
                                retest.open(switches, wrongWord, kBottomBarRetestFrom);
                            }),
              QStringLiteral("wrongWordRetest")),
        1, Qt::AlignTop);
    return bar;
}

void MachineResultBottomBar::testAgain(const AiPaper& aiPaper, TaskSet& tasks) {
    // A paper without a room type counts as 1 and so takes the goTest path below.
    const int64_t roomType = aiPaper.roomType.value_or(1);
    const int64_t testIndex = aiPaper.testIndex.value_or(0);
    const QString regionTestIndex = aiPaper.regionTestIndex.value_or(QString());
    clog(QStringLiteral("testAgain roomType ") + QString::number(roomType) +
         QStringLiteral(" ,testIndex ") + QString::number(testIndex) +
         QStringLiteral(" ,regionTestIndex ") + regionTestIndex);
    if (roomType != 3) {
        MachineExamGoTestOptions options;
        options.isReplace = true;
        MachineExamProvider& exams = globalProvider().readNotifier(machineExamProvider);
        // Of the types other than 3, only 1 passes true; type 2, for example, passes false. The
        // started work belongs to the caller's task set, as this method is static and has no bar
        // to hold it.
        tasks.start(exams.goTest(roomType == 1, options));
        return;
    }
    RealModeExamPageArgs args;
    if (regionTestIndex.isEmpty()) {
        clog(QStringLiteral("testAgain realMode testIndex"));
        // Used as it stands, with 0 for a paper that has no index; unlike the regional number
        // below, nothing is subtracted.
        args.currentChapterIndex = static_cast<int>(testIndex);
    } else {
        clog(QStringLiteral("testAgain realMode region"));
        // Regional numbers count from 1 and chapters from 0: "guangdong-3" opens index 2 and a
        // bare "guangdong" index 0. The part before the hyphen picks the province.
        args.currentChapterIndex = bottomBarRegionPaperNumber(regionTestIndex) - 1;
        args.region = common_utils::getProvince(false, regionTestIndex.section(u'-', 0, 0));
    }
    ones().replace(
        RealModeExamPageBuilder::pageOf(std::move(args), QStringLiteral("RealModeExamPage")));
}
