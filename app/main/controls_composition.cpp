/*
 * Wires the shared controls to the application. composeControlsServices builds the bundle of
 * services the controls read and, before that, fills hook tables that code elsewhere calls
 * through. Most closures hold the context by reference and ask it for an engine, provider or
 * setting only when they run, so they can reach objects built after this composition; the context
 * therefore has to outlive them. ComposedControls keeps the parts the bundle refers to, and the
 * returned pointer owns that whole object. The QR code routes are installed by a separate call
 * because they need the finished bundle.
 */
#include "main/controls_composition.h"

#include <utility>
#include <vector>
#include "base/base_micro_meter.h"
#include "base/base_video_player_state.h"

#include "common/provider/app_providers.h"
#include "common/provider/practice_provider.h"
#include "common/provider/word_follow_provider.h"
#include "entity/online_param_model.h"
#include "entity/score_log.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/rx.h"
#include "framework/service_locator.h"
#include "framework/shared_views.h"
#include "framework/vodu_vodez.h"
#include "lib_audio_record/audio_utils.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_audio_record/record_utils.h"
#include "lib_base/controls_services.h"
#include "lib_base/route/app_navigation.h"
#include "new/component/recording_evaluation/recording_evaluation_logic.h"
#include "new/component/video_player_controls/video_player_controls_logic.h"
#include "new/dialog/dialog_tip.h"
#include "new/pages/exam/course/course_content/course_content_widget.h"
#include "new/utils/user_util.h"
#include "page/exam/normal_exam/widget/equal_width_wrap.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "platform_channel/qr_code_utils.h"
#include "plugins/screen_wake_lock.h"
#include "service/word_pinyin_match_service.h"
#include "utils/core_algorithm_util.h"
#include "utils/file_utils.h"
#include "utils/permission_utils.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_engine_utils.h"
#include "utils/toast_utils.h"
#include "utils/xf_topic_speech_recognition_utils.h"
#include "utils/xfyun_speed_transcription_utils.h"
#include "widget/audio_player/compare/compare_audio_services.h"
#include "widget/bottom_sheet/basic_train_word_sheet.h"
#include "widget/bottom_sheet/bottom_train_sheet.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/bottom_sheet/top_word_follow_sheet.h"
#include "widget/controls_state.h"
#include "widget/dialog/desktop_dialog/word_dialog.h"
#include "widget/dialog/show_login_dialog.h"
#include "widget/text/term_services.h"

namespace {

// The speech services are built after the controls (and only over the host's channels): the
// compare players reach them when they record.
CompareAudioServices composeCompareAudio(AppContext& c) {
    CompareAudioServices services;
    services.hasInputDevice = [&c] { return c.nerioEngine().hasWindowsAudioInputDevice(); };
    services.hasRecordPermission = [] { return PermissionUtils::initAudioRecorderPermission(); };
    // The user id is read for each new path, not once here, so a recording made after a change of
    // account goes under the new user.
    services.newRecordingPath = [] { return FileUtils::compareAudioPath(UserUtil::user().userId); };
    services.startRecord = [&c](const QString& path) { c.recordUtils().startRecord(path); };
    services.stopRecord = [&c] { return c.recordUtils().stopRecord(); };
    // The return type is spelled out because a lambda that deduced it would return a copy of the
    // run instead of a reference to the context's own.
    services.evaluationRun = [&c]() -> const EvaluationRun& { return c.evaluationRun(); };
    services.fixScores = [&c](const DyeWordPin& pin, std::vector<TestChar>& chars) {
        // Read at each scoring rather than captured, so a parameter that changes while the program
        // runs counts from the next score on.
        const bool forceTrue =
            c.providers().read(onlineParamProvider).white_list_pinyin_socre_force_true;
        // A pin without a pinyin or a word is passed on with a null QString in its place. The
        // scores are corrected inside the caller's vector; nothing is returned.
        c.wordPinyinMatches().fixTestCharScores(pin.pinyin.value_or(QString()), chars,
                                                pin.word.value_or(QString()), forceTrue);
    };
    services.toast = [&c](const QString& message) { c.toasts().show(message); };
    // Unlike the closures above, these four accessors are called during composition, so the
    // context must already be able to answer them. Only addresses are stored: the bundle owns none
    // of the objects.
    services.scheduler = &c.mediaScheduler();
    services.manager = &c.audioDesktopManager();
    services.tasks = &c.tasks();
    services.database = &c.database();
    return services;
}

// The evaluation run is built after the controls: the timed answers reach it when they run.
RecordingEvaluationServices composeRecordingEvaluation(AppContext& c) {
    RecordingEvaluationServices services;
    services.scheduler = &c.mediaScheduler();
    services.tasks = &c.tasks();
    services.evaluationRun = [&c]() -> const EvaluationRun& { return c.evaluationRun(); };
    services.wakeLock = &ScreenWakeLock::instance();
    services.showTip = &DialogTip::show;
    services.closeTip = &DialogTip::dismiss;
    // ones() is evaluated when the page is left, so the navigator that installShellNavigation sets
    // may be installed after this composition.
    services.leavePage = [] { ones().back(); };
    return services;
}

// The engine is a parameter of a free coroutine, so the reference is kept in the coroutine frame;
// a coroutine lambda would reach its captures through a closure that may already be gone. Nothing
// is awaited, so the level is the one at the moment of the poll.
QCoro::Task<double> engineRecordingVolume(TestEngineUtils& engine) {
    co_return engine.getVolumeValue();
}

// Has the same shape as a real query, so a meter can poll it without testing whether a recorder
// exists.
QCoro::Task<double> noRecordingVolume() {
    co_return 0.0;
}

// The level the meters poll: one level for both recorders, read through the engine facade
// while the speech bridge runs (built after the controls); without the bridge every poll reads 0.
BaseMicroMeter::VolumeQuery composeRecordingVolume(AppContext& c) {
    // Decided once, at composition: the query chosen here stays in use for as long as the services
    // live. The engine itself is looked up again at each poll.
    if (!c.options().messenger) {
        return &noRecordingVolume;
    }
    return [&c] { return engineRecordingVolume(c.testEngine()); };
}

// The practice and word follow-reading notifiers are built at their first read, after the
// composition.
PracticeCalls composePracticeCalls(AppContext& c) {
    PracticeCalls calls;
    calls.store = [&c]() -> PracticeStore& { return c.providers().readNotifier(practiceProvider); };
    calls.saveLastSingleTrainRecord = [&c](const TrainTypeModelEntity& entity) {
        Practice::saveLastSingleTrainRecord(c.preferences(), entity);
    };
    // The closure returns nothing; whatever was saved comes back through the caller's entity,
    // which is why it is taken by non-const reference.
    calls.getLastSingleTrainRecord = [&c](TrainTypeModelEntity& entity, bool defaultValue) {
        Practice::getLastSingleTrainRecord(c.preferences(), entity, defaultValue);
    };
    // Both arguments arrive by value and are moved on, so the training does not depend on the
    // caller's objects staying alive.
    calls.goTrainExecute = [&c](TrainTypeModelEntity entity, std::vector<TestWord> words) {
        c.providers()
            .readNotifier(practiceProvider)
            .goTrainExecute(std::move(entity), std::move(words));
    };
    return calls;
}

WordFollowCalls composeWordFollowCalls(AppContext& c) {
    WordFollowCalls calls;
    calls.setSettingStatus = [&c](bool value) {
        c.providers().readNotifier(wordFollowProvider).setSettingStatus(value);
    };
    calls.isExpandedSetting = [&c] {
        return c.providers().read(wordFollowProvider).isExpandedSetting;
    };
    return calls;
}

// The shared views the controls show and a feature draws: a chapter's lessons for the
// change-of-question sheet, the equal-width cells of a score report.
void installControlsViews(const SpUtil& preferences) {
    // The preferences are captured from the context, not from ComposedControls, so these views
    // stay usable after the returned services are dropped, as long as the context lives.
    SharedViews& views = sharedViews();
    views.courseLessons = [&preferences](const CourseListDataChapters& chapter,
                                         SharedViews::OnLesson onLesson) {
        // The widget is given no parent here: whoever receives the pointer has to place it in one
        // or delete it. Its callback also carries two ints, dropped because OnLesson takes the
        // lesson alone.
        return new CourseContentWidget(
            preferences, chapter, false,
            [onLesson = std::move(onLesson)](const CourseListDataChaptersContents& lesson, int,
                                             int) { onLesson(lesson); });
    };
    views.equalWidthCells = [](const QList<QWidget*>& items, int columns, int runSpacing,
                               Rx<bool>& folded) {
        EqualWidthWrap::Options options;
        options.columns = columns;
        options.runSpacing = runSpacing;
        // The option carries only the state at creation; the subscription below carries later
        // changes. With folded true now, the cells start folded, and a change to false reaches
        // them through setFolded(false).
        options.folded = folded.value();
        auto* cells = new EqualWidthWrap(items, options);
        folded.ever(cells, [cells](bool now) { cells->setFolded(now); });
        return cells;
    };
}

// A pointer over a course video reaches the controls overlay registered then, when there is one.
void installVideoPointerHooks() {
    // Turns a member function into a hook with no arguments. The step is captured by value because
    // the parameter is gone once toControls returns.
    const auto toControls = [](void (VideoPlayerControlsLogic::*step)()) {
        return [step] {
            // Looked up at each pointer event, since overlays come and go with their pages. A tap
            // while none is registered finds nothing and is ignored; otherwise the local pointer
            // is held until the step returns.
            if (const auto controls =
                    ControllerRegistry::instance().find<VideoPlayerControlsLogic>()) {
                (controls.get()->*step)();
            }
        };
    };
    VideoPointerHooks& hooks = videoPointerHooks();
    hooks.onEnter = toControls(&VideoPlayerControlsLogic::onEnter);
    hooks.onExit = toControls(&VideoPlayerControlsLogic::onExit);
    hooks.onTap = toControls(&VideoPlayerControlsLogic::switchControls);
}

// The topic segments' second transcription reads its remote switch and threshold, writes the
// scoring calculation log, measures a segment as the players do and waits on their clock.
void installXfTopicSpeechCalls() {
    XfTopicSpeechCalls& calls = xfTopicSpeechCalls();
    calls.param = []() -> const nlohmann::ordered_json& {
        return getIt().get<OnlineParamModel>().xf_topic_speech_param.json();
    };
    // The lines are taken by value so that the JSON tree can be moved into the log entry instead
    // of being copied.
    calls.addCalculationLog = [](const QString& title, nlohmann::ordered_json lines) {
        CoreAlgorithmUtil::addCalculationLog(
            ScoreLog(title, std::nullopt, JsonValue(std::move(lines))));
    };
    calls.audioDurationMs = [](QString path) {
        return AudioUtils::getAudioDuration(std::move(path));
    };
    // Each call makes a new object, so two transcriptions share no state of their own. This
    // function is given no context, so it uses the system scheduler, once for each of the two
    // constructor arguments.
    calls.newTranscription = [] {
        MediaScheduler& clock = MediaScheduler::system();
        return std::make_unique<XfyunSpeedTranscriptionUtils>(clock, clock);
    };
}

// The services with what they refer to that nothing else holds.
struct ComposedControls {
    // Two members capture this, so the object must stay where it was built: a copied or moved one
    // would hold closures that still point at the old address. make_shared constructs it in place
    // and nothing moves it afterwards.
    explicit ComposedControls(AppContext& c)
        : state(c.preferences()),
          compare(composeCompareAudio(c)),
          recordingEvaluation(composeRecordingEvaluation(c)),
          recordingVolume(composeRecordingVolume(c)),
          practice(composePracticeCalls(c)),
          wordFollow(composeWordFollowCalls(c)),
          trainBottomSheet([this](TrainType type, const TrainBottomSheetOptions& options) {
              // The bundle is not yet constructed when this closure is made. That is sound only
              // because the body runs later, when a sheet is opened; calling the opener during
              // construction would use an unbuilt object.
              bottom_train_sheet::openTrainBottomSheet(services, type, options);
          }),
          terms{.showWordDialog =
                    [this](WordDialogRequest request) {
                        // The word dialog gets the compare services alone, while the two sheets
                        // get the whole bundle.
                        showWordDialog(std::move(request), services.compare);
                    },
                .showBasicTrainWordSheet =
                    [this](std::shared_ptr<DyeWordPin> pin, QStringList otherPinyins,
                           std::function<void()> onDismiss) {
                        showBasicTrainWordSheet(services, std::move(pin), std::move(otherPinyins),
                                                std::move(onDismiss));
                    }},
          services{c.tasks(),    c.delayScheduler(),  c.mediaScheduler(),
                   c.database(), c.preferences(),     state,
                   compare,      recordingEvaluation, recordingVolume,
                   practice,     wordFollow,          trainBottomSheet,
                   terms,        navigation} {}

    ControlsState state;
    CompareAudioServices compare;
    RecordingEvaluationServices recordingEvaluation;
    BaseMicroMeter::VolumeQuery recordingVolume;
    PracticeCalls practice;
    WordFollowCalls wordFollow;
    TrainBottomSheetOpener trainBottomSheet;
    TermServices terms;
    // Default-constructed, so it is missing from the initialiser list, yet it must stand above
    // services, which is given it.
    AppNavigation navigation;
    // Must stay the last member. Members are built in declaration order whatever the initialiser
    // list says, and the bundle refers to those above; destruction runs in reverse, so it also
    // goes before them.
    ControlsServices services;
};

}  // namespace

std::shared_ptr<ControlsServices> composeControlsServices(AppContext& c) {
    installControlsViews(c.preferences());
    installVideoPointerHooks();
    installXfTopicSpeechCalls();
    auto composed = std::make_shared<ComposedControls>(c);
    // This shared_ptr points at the inner bundle but shares ownership of the whole
    // ComposedControls. Dropping the last copy destroys state, closures and navigation together; a
    // pointer owning the bundle alone would leave its references dangling.
    return {composed, &composed->services};
}

void installQrCodeDialogRoutes(const ControlsServices& services) {
    QrCodeRoutes& routes = QrCodeUtils::routes();
    // The route keeps a plain reference and no share in ownership, so the pointer from
    // composeControlsServices must be held for as long as a code can be scanned.
    routes.showLoginDialog = [&services](const QString& message) {
        showLoginDialog(message, services);
    };
    routes.showUnsupportedQrcodeDialog = [] { showUnsupportedQrcodeDialog(); };
}
