/*
 * Picks and creates the widget that shows a mock-exam result. A whole exam goes through build() to
 * the desktop result page; a single part goes through buildPart(), where index 3 leads to the
 * proposition-speaking report, 0 to 2 lead to the normal-exam report and other indexes give
 * nullptr. The two part reports take their input differently: one reads a string-keyed map like a
 * route's arguments, the other a plain struct filled field by field.
 */
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_builder.h"

#include <utility>

#include <QVariantMap>

#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "new/base/page_builders/proposition_speaking_result_page_builder.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"
#include "page/exam/machine_exam/mock_exam_services.h"

namespace {

// The proposition-speaking part taken on its own.
constexpr int kMrdTopicPart = 3;

// The result page's arguments for that part, as the route would carry them, with everything
// for sitting the part again.
QVariantMap topicPartArguments(const MachinePartResultArgs& args) {
    // Both byTask and machineUsePoint are fixed to false here, whatever args.byTask holds; the
    // reading parts pass their byTask on.
    QVariantMap map{
        {QStringLiteral("byTask"), false},
        {QStringLiteral("machineIsFastExam"), args.machineIsFastExam},
        {QStringLiteral("machineUsePoint"), false},
        {QStringLiteral("machineTestContent"), QVariant::fromValue(args.machineTestContent)},
        {QStringLiteral("machineDyeWordPinData"), QVariant::fromValue(args.machineDyeWordPinData)},
        {QStringLiteral("machineSingleTestIndex"), args.machineSingleTestIndex},
    };
    // Optional values enter the map only when they are set, so an unset one is an absent key and
    // not an empty variant.
    if (args.aiPaper) {
        map.insert(QStringLiteral("aiPaper"), QVariant::fromValue(*args.aiPaper));
    }
    if (args.testSubject) {
        map.insert(QStringLiteral("testSubject"), QVariant::fromValue(*args.testSubject));
    }
    if (args.machineChapterIndex) {
        map.insert(QStringLiteral("machineChapterIndex"), *args.machineChapterIndex);
    }
    if (args.machineTestData) {
        map.insert(QStringLiteral("machineTestData"), QVariant::fromValue(*args.machineTestData));
    }
    if (args.machineArticleTitle) {
        map.insert(QStringLiteral("machineArticleTitle"), *args.machineArticleTitle);
    }
    return map;
}

}  // namespace

MachineResultDesktopPageBuilder::MachineResultDesktopPageBuilder(
    std::shared_ptr<const MockExamServices> services)
    : services_(std::move(services)) {}

// Without a paper the page is built on a default AiPaper. The services go in as a reference, which
// gives the page no share in their ownership.
QWidget* MachineResultDesktopPageBuilder::build(const MachineResultPageArgs& args) {
    return new MachineResultDesktopPageState(
        {args.aiPaper ? *args.aiPaper : AiPaper(), args.isFromTest, args.taskId},
        desktopMachineResultShell(), *services_);
}

// The topic index is tested first because the range check after it would turn 3 away: 2 goes on to
// the normal report, while -1 and 4 return nullptr, which the caller has to handle. In both
// branches pageOf() yields a factory that is called at once.
QWidget* MachineResultDesktopPageBuilder::buildPart(const MachinePartResultArgs& args) {
    if (args.machineSingleTestIndex == kMrdTopicPart) {
        PropositionSpeakingResultPageArgs topic;
        topic.arguments = topicPartArguments(args);
        return PropositionSpeakingResultPageBuilder::pageOf(
            std::move(topic), QStringLiteral("PropositionSpeakingResultPage"))();
    }
    if (args.machineSingleTestIndex < 0 || args.machineSingleTestIndex > 2) {
        return nullptr;
    }
    NormalExamResultPageArgs page;
    page.aiPaper = args.aiPaper;
    page.testSubject = args.testSubject;
    page.byTask = args.byTask;
    page.machineChapterIndex = args.machineChapterIndex;
    page.machineIsFastExam = args.machineIsFastExam;
    page.machineTestContent = args.machineTestContent;
    page.machineTestData = args.machineTestData;
    page.machineDyeWordPinData = args.machineDyeWordPinData;
    page.machineSingleTestIndex = args.machineSingleTestIndex;
    page.machineArticleTitle = args.machineArticleTitle;
    return NormalExamResultPageBuilder::pageOf(std::move(page),
                                               QStringLiteral("NormalExamResultPage"))();
}
