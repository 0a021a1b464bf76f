/*
 * Builds the services of the home pages, hands their ownership to installHomeServices and
 * registers the phone and frequent-word pages with the reference that comes back. The exam,
 * practice and course calls look up their provider each time they run, so composing them does not
 * read one. Two store sources are filled last, through which other code reaches the frequent words
 * and the dashboard figures without naming the providers.
 */
#include "main/home_composition.h"

#include <memory>
#include <utility>

#include "common/provider/practice_provider.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "lib_base/controls_services.h"
#include "new/pages/study/study_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/home/frequent_wrong_word/frequent_word_page.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "page/home/home_services.h"
#include "page/login/phone/phone_page.h"
#include "platform_channel/huawei_login_platform_channel.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"

namespace {

HomeExamCalls composeHomeExamCalls() {
    HomeExamCalls calls;
    calls.changeChapter = [](int chapter) {
        return globalProvider().readNotifier(machineExamProvider).changeChapter(chapter);
    };
    // The explicit return type hands out the provider's own state; a deduced one would copy the
    // whole model at each call.
    calls.state = []() -> const MachineExamModel& {
        return globalProvider().read(machineExamProvider);
    };
    // Both lists come by value and are moved on, so the caller's lists are untouched unless it
    // moves them in.
    calls.replaceWordParts = [](DyeWordPinList words, DyeWordPinList terms) {
        globalProvider()
            .readNotifier(machineExamProvider)
            .replaceWordPartsInPlace(std::move(words), std::move(terms));
    };
    return calls;
}

HomePracticeCalls composeHomePracticeCalls(const ControlsServices& controls) {
    HomePracticeCalls calls;
    calls.needsContinueLastTrain = [] {
        return globalProvider().read(practiceProvider).isNeedContinueLastTrain;
    };
    calls.askContinueOrStart = [](TrainTypeModelEntity card) {
        globalProvider()
            .readNotifier(practiceProvider)
            .showMyContinueNewTrainSelectDialog(std::move(card));
    };
    calls.clear = [] { globalProvider().readNotifier(practiceProvider).clear(); };
    // Binds to the opener itself, not to the controls parameter, and copies nothing. The composed
    // controls must therefore outlive these calls.
    calls.openTrainSheet = [&sheet = controls.trainBottomSheet](
                               TrainType type, const TrainBottomSheetOptions& options) {
        sheet(type, options);
    };
    return calls;
}

HomeOneTapLoginCalls composeHomeOneTapLoginCalls(runtime::BinaryMessenger* messenger) {
    HomeOneTapLoginCalls calls;
    // Without a messenger both calls stay empty, so a caller has to test them before invoking one.
    // Otherwise the closures keep the raw pointer, and the messenger must outlive them.
    if (!messenger) {
        return calls;
    }
    calls.getQuickLoginAnonymousPhone = [messenger] {
        return HuaweiLoginPlatformChannel::getQuickLoginAnonymousPhone(*messenger);
    };
    calls.pushHuaweiLogin = [messenger](const QString& phone) {
        HuaweiLoginPlatformChannel::pushHuaweiLogin(*messenger, phone);
    };
    return calls;
}

// The braces fill HomeServices by position, so the order here has to follow its declaration.
std::unique_ptr<const HomeServices> composeHomeServices(AppContext& c) {
    return std::make_unique<const HomeServices>(
        HomeServices{c.tasks(), c.database(), c.preferences(),
                     composeHomeOneTapLoginCalls(c.options().messenger), composeHomeExamCalls(),
                     composeHomePracticeCalls(c.controls()),
                     [] { return globalProvider().readNotifier(studyProvider).getCourseList(); },
                     []() -> const StateNotifier<MachineExamResultRecordModel>& {
                         // Given out as a const notifier: the home pages get the object itself and
                         // not a snapshot of its state, but only its const members.
                         return globalProvider().readNotifier(machineExamResultRecordProvider);
                     },
                     c.controls().terms});
}

}  // namespace

void registerHomePages() {
    // The context owns them; the builders run while it lives.
    const HomeServices& services =
        installHomeServices(composeHomeServices(AppContext::current("The home composition")));
    // The phone login the account helpers open.
    registerPhonePage(services);
    // The frequent and collected words, from the mock-exam records and the training result.
    registerFrequentWordPage(services);
    // The frequent-word store the trainings, the exams and the word controls update.
    frequentWordStoreSource().store = []() -> FrequentWordStore& {
        // Looked up at each use, and returned by reference so that callers update the provider's
        // own store and not a copy.
        return globalProvider().readNotifier(frequentWordProvider);
    };
    // The dashboard figures the exam and practice tabs show and the finished tests refresh.
    homeStoreSource().store = []() -> HomeStore& {
        return globalProvider().readNotifier(homeProvider);
    };
}
