// The operations of the record store that act on one record: deleting it, opening its result
// page, and the action button of the record lists.

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/train_ai_paper_dao.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "lib_base/controls_services.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/base/page_builders/machine_exam_page_builder.h"
#include "new/base/page_builders/machine_result_desktop_page.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "new/model/frequent_word_store.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/exam_service.h"
#include "service/train_serivce.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"

namespace {

using RecordActionJson = nlohmann::ordered_json;

// Shown while no mock exam is listed; in that state the button opens the exam page.
const QString kRecordMachineTitleEmpty = QStringLiteral("前往测试");
// Shown once exams are listed. onCallActionButton hands back the same constant in that case, so
// the title and the answer to a tap cannot drift apart.
const QString kRecordMachineTitleListed = QStringLiteral("想要更真实评分吗");

// A JSON value as its text: a text without quotes, anything else as written.
QString recordActionValueText(const RecordActionJson& value) {
    // A string value is read with get, because dump would keep its quotes: "busy" gives busy,
    // while 500 gives 500.
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// The toast of a refused or failed mock-exam deletion: the answer's "msg", or the general text
// with the answer's code.
QString recordDeleteFailureText(const RecordActionJson& answer) {
    // The answer may be a null value when the service sent no text, so its type is checked before
    // any lookup.
    if (answer.is_object()) {
        const auto msg = answer.find("msg");
        if (msg != answer.end() && !msg->is_null()) {
            const QString text = recordActionValueText(*msg);
            // A blank message counts as none: {"code":500,"msg":"  "} falls through to the general
            // text and ends in " (500)". A message that has content is returned untrimmed.
            if (!text.trimmed().isEmpty()) {
                return text;
            }
        }
    }
    QString text = QStringLiteral("删除失败，请稍后重试");
    if (answer.is_object() && answer.contains("code")) {
        text +=
            QStringLiteral(" (") + recordActionValueText(answer.at("code")) + QStringLiteral(")");
    }
    return text;
}

// Success needs an object whose "code" is the number 200. A missing answer, a missing code or the
// text "200" counts as a refusal, so a record is never dropped on an unclear answer.
bool recordDeleteConfirmed(const RecordActionJson& answer) {
    if (!answer.is_object()) {
        return false;
    }
    const auto code = answer.find("code");
    return code != answer.end() && code->is_number() && code->get<double>() == 200;
}

// Builds a new vector and leaves the given one alone, because published lists are shared through
// pointers and deleteTrainRecord may need the old one back. The order is kept, each entry with the
// id is dropped, and an unknown id gives an equal copy.
template <class Paper>
std::shared_ptr<std::vector<Paper>> recordListWithout(const std::vector<Paper>& papers,
                                                      const QString& id) {
    auto kept = std::make_shared<std::vector<Paper>>();
    std::copy_if(papers.begin(), papers.end(), std::back_inserter(*kept),
                 [&id](const Paper& paper) { return paper.id != id; });
    return kept;
}

// Takes the builder by value, so whatever a page needs must be captured in it by value too.
void recordPushPage(PageBuilder builder) {
    ones().to(builder);
}

}  // namespace

// Picks the deletion path by kind. The id and the callback are taken by value because the
// coroutine can be suspended on the network long after the caller's own variables are gone.
QCoro::Task<void> MachineExamResultRecordProvider::deleteRecord(
    TestResultType type, QString id, std::function<void()> onDeleteSuccess) {
    switch (type) {
        case TestResultType::machine:
            co_await deleteMachineRecord(std::move(id), std::move(onDeleteSuccess));
            co_return;
        case TestResultType::basicTrain:
        case TestResultType::intensityTrain:
            co_await deleteTrainRecord(std::move(id), std::move(onDeleteSuccess));
            co_return;
        case TestResultType::word:
        case TestResultType::term:
        case TestResultType::article:
            // These tests have no request to wait for. The published state is not touched either,
            // so onDeleteSuccess is how the caller learns that the row is gone.
            AiPaperDao(services_.database).deleteAiPaperByPaperId(id);
            if (onDeleteSuccess) {
                onDeleteSuccess();
            }
            co_return;
    }
}

// Asks the service first and changes the list and the database only after a confirmed answer, so a
// failure leaves nothing to undo. onDeleteSuccess runs last, after the reload, and not at all on a
// refusal or an error.
QCoro::Task<void> MachineExamResultRecordProvider::deleteMachineRecord(
    QString id, std::function<void()> onDeleteSuccess) {
    QString error;
    try {
        const std::optional<QString> text = co_await ExamService::deleteMachineExamRecord(id);
        // No text becomes a null JSON value, which recordDeleteConfirmed rejects, so it takes the
        // same path as a refusal.
        const RecordActionJson answer =
            text ? BoundedJson::parse<RecordActionJson>(text->toStdString()) : RecordActionJson();
        if (!recordDeleteConfirmed(answer)) {
            clog(QStringLiteral("deleteMachineExamRecord failed: paperId=") + id +
                 QStringLiteral(", response=") + text.value_or(QStringLiteral("null")));
            toastUtils().show(recordDeleteFailureText(answer));
            co_return;
        }
    } catch (const std::exception& failure) {
        // Exceptions from the request and from reading its answer both end here and get the
        // network toast; an answer that was read but refused has already returned above with its
        // own text.
        error = QString::fromUtf8(failure.what());
    }
    if (!error.isNull()) {
        clog(QStringLiteral("deleteMachineExamRecord error: paperId=") + id +
             QStringLiteral(", error=") + error);
        toastUtils().show(QStringLiteral("删除失败，请检查网络后重试"));
        co_return;
    }
    // The model is copied after the wait, not before it, so changes published while the request
    // ran are kept.
    MachineExamResultRecordModel next = state();
    next.machineResultList = recordListWithout(*state().machineResultList, id);
    setState(std::move(next));
    // The local row goes before the online reload, so the reload starts with the record gone from
    // both the list and the database.
    AiPaperDao(services_.database).deleteAiPaperByPaperId(id);
    co_await getMachineListOnline();
    if (onDeleteSuccess) {
        onDeleteSuccess();
    }
}

// Removes the run from the screen first and asks the service afterwards, keeping enough to take
// that back. With runs A, B and C, deleting B shows A and C at once; a refusal brings back A, B
// and C in their old order.
QCoro::Task<void> MachineExamResultRecordProvider::deleteTrainRecord(
    QString id, std::function<void()> onDeleteSuccess) {
    // Copies of the pointers keep the old vectors alive across the wait, even after the state has
    // moved on to the new ones.
    const auto keptBasic = state().basicTrainResultList;
    const auto keptIntensive = state().intensityResultList;
    MachineExamResultRecordModel next = state();
    // Both lists are filtered, because the id alone does not tell which kind of training it
    // belongs to.
    next.basicTrainResultList = recordListWithout(*keptBasic, id);
    next.intensityResultList = recordListWithout(*keptIntensive, id);
    // Remembered to recognise later whether the state still holds exactly these two lists.
    const auto shownBasic = next.basicTrainResultList;
    const auto shownIntensive = next.intensityResultList;
    setState(std::move(next));
    std::optional<QString> text;
    QString error;
    try {
        // Only the request is guarded here. If it throws, the text stays empty, the answer below
        // becomes null and the failure branch restores the lists.
        text = co_await TrainService::deleteTrainAiPaper(id);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    const RecordActionJson answer =
        text ? BoundedJson::tryParse<RecordActionJson>(text->toStdString()) : RecordActionJson();
    if (!recordDeleteConfirmed(answer)) {
        clog(QStringLiteral("delWordScoreByWid failed: wid=") + id + QStringLiteral(", response=") +
             text.value_or(QStringLiteral("null")) +
             (error.isNull() ? QString() : QStringLiteral(", error=") + error));
        toastUtils().show(text ? recordDeleteFailureText(answer)
                               : QStringLiteral("删除失败，请稍后重试"));
        // The run comes back, unless a reload has replaced the lists meanwhile.
        if (state().basicTrainResultList == shownBasic &&
            state().intensityResultList == shownIntensive) {
            MachineExamResultRecordModel restored = state();
            restored.basicTrainResultList = keptBasic;
            restored.intensityResultList = keptIntensive;
            setState(std::move(restored));
        }
        co_return;
    }
    // The stored row must go before the local lists are read again, or the read could bring the
    // deleted run back.
    TrainAiPaperDao(services_.database).deleteTrainAiPaper(id);
    getBasicTrainRecordList();
    // The lists reload even when the totals do not.
    try {
        co_await getTrainData();
    } catch (const std::exception& failure) {
        clog(QStringLiteral("getTrainData after a deletion failed: ") +
             QString::fromUtf8(failure.what()));
    }
    co_await getTrainListOnline();
    if (onDeleteSuccess) {
        onDeleteSuccess();
    }
}

// The kind and the record's actual type must agree. get_if gives null for the wrong alternative,
// so a training passed with the machine kind opens no page and ends in the log line at the bottom.
void MachineExamResultRecordProvider::directToDetailPage(TestResultType type,
                                                         const ResultRecord& record) {
    const AiPaper* paper = std::get_if<AiPaper>(&record);
    const TrainAiPaper* training = std::get_if<TrainAiPaper>(&record);
    switch (type) {
        case TestResultType::machine:
            if (paper) {
                MachineResultPageArgs args;
                // The page gets its own copy of the record, since the reference may no longer be
                // valid when the builder runs.
                args.aiPaper = std::make_shared<AiPaper>(*paper);
                args.isFromTest = false;
                recordPushPage([args]() -> QWidget* {
                    // The page object is looked up when the builder runs, not when it is pushed;
                    // without one the builder yields a null widget.
                    const std::shared_ptr<MachineResultDesktopPage> page =
                        machineResultDesktopPage();
                    return page ? page->build(args) : nullptr;
                });
                return;
            }
            break;
        case TestResultType::basicTrain:
        case TestResultType::intensityTrain:
            if (training) {
                recordPushPage(BasicTrainResultDesktopPageBuilder::pageOf(
                    {std::make_shared<TrainAiPaper>(*training)},
                    QStringLiteral("BasicTrainResultDesktopPage")));
                return;
            }
            break;
        case TestResultType::word:
        case TestResultType::term:
        case TestResultType::article:
            if (paper) {
                recordPushPage(NormalExamResultDeskTopPageBuilder::pageOf(
                    {std::make_shared<AiPaper>(*paper), std::make_shared<TestSubject>()},
                    QStringLiteral("NormalExamResultDeskTopPage")));
                return;
            }
            break;
    }
    clog(QStringLiteral("directToDetailPage: the record does not fit the kind ") + toString(type));
}

// The machine title depends on the list at the moment of the call, so it has to be asked for again
// after the list changes.
QString MachineExamResultRecordProvider::getActionButtonTitle(TestResultType type) const {
    switch (type) {
        case TestResultType::machine:
            return state().machineResultList->empty() ? kRecordMachineTitleEmpty
                                                      : kRecordMachineTitleListed;
        case TestResultType::basicTrain:
            return QStringLiteral("基础训练");
        case TestResultType::intensityTrain:
            return QStringLiteral("强化训练");
        default:
            return QStringLiteral("去训练");
    }
}

// A returned text is a title for the caller to show; nullopt means there is none, whether a page
// or sheet opened, a toast appeared or the kind has no action.
std::optional<QString> MachineExamResultRecordProvider::onCallActionButton(TestResultType type) {
    TrainBottomSheetOptions fromRecords;
    fromRecords.enterFromRecords = true;
    switch (type) {
        case TestResultType::machine:
            if (!state().machineResultList->empty()) {
                return kRecordMachineTitleListed;
            }
            recordPushPage(MachineExamPageBuilder::pageOf({}, QStringLiteral("MachineExamPage")));
            return std::nullopt;
        case TestResultType::basicTrain:
            services_.controls.trainBottomSheet(TrainType::basic, fromRecords);
            return std::nullopt;
        case TestResultType::intensityTrain: {
            const FrequentWordModel& words = frequentWordStore().state();
            // Either source of words is enough; the toast appears only when both the tested and
            // the collected words are empty.
            if (!words.testWords.empty() || !words.collectAll.empty()) {
                services_.controls.trainBottomSheet(TrainType::intensity, fromRecords);
            } else {
                toastUtils().show(QStringLiteral("暂无可强化训练的字词"), 1, 0.05);
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}
