#pragma once

#include <memory>

#include <QDir>
#include <QStringList>

#include "entity/kt_online_param_model.h"
#include "framework/app_context.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_audio_record/record_utils.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "run_tree_speech_fixture.h"
#include "support/counted_wav_input.h"
#include "support/provider_container.h"
#include "support/spoken_pinyin_wav.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/train_engine.h"
#include "widget/audio_player/compare/compare_audio_services.h"

// The compare players' engine calls over a speech channel of the test's own: they only have a
// recorded file evaluated.
class CompareChannelEngine : public TrainEngine {
public:
    explicit CompareChannelEngine(NerioEnginePlatformChannel& channel) : channel_(channel) {}

    void startRecord(const QString&, const QString&, int) override {}
    QCoro::Task<EngineReply> stopRecord() override { co_return EngineReply(); }
    QCoro::Task<std::optional<QString>> startPath(QString path, QString refText,
                                                  int type) override {
        return channel_.startPath(std::move(path), std::move(refText), type);
    }
    QString getAudioOnlineUrl() const override { return QString(); }

private:
    NerioEnginePlatformChannel& channel_;
};

// A compare player's services on a spoken WAV as the input, evaluated through the host's speech
// channel by the wrapper and the engine stand-in of the run tree. Toasts are collected.
class CompareStandinSpeech : public RunTreeSpeechFixture {
protected:
    CompareStandinSpeech() : RunTreeSpeechFixture(true) { installProviderContainer(); }

    // Speaks `pinyin` into the input and builds the services; false when the WAV is unusable.
    bool prepare(const QString& pinyin, const QString& recordingName) {
        const QString wav = spokenPinyinWav(temp.path(), pinyin);
        if (wav.isEmpty()) {
            return false;
        }
        input = runtime::inspectAudioInputWav(wav);
        if (!input.usable()) {
            return false;
        }
        MediaScheduler& scheduler = MediaScheduler::system();
        channelInput = std::make_unique<CountedWavInput>(input, scheduler);
        recorderInput = std::make_unique<CountedWavInput>(input, scheduler);
        channel = std::make_unique<NerioEnginePlatformChannel>(
            engine.messenger(), scheduler, appContext().tasks(),
            [from = channelInput.get()] { return from->makeRecorder(); });
        recorder = std::make_unique<RecordUtils>(
            scheduler, appContext().tasks(), RecordUtils::Recognizer{},
            [from = recorderInput.get()] { return from->makeRecorder(); });
        services.hasRecordPermission = [] { return true; };
        services.fixScores = [](const DyeWordPin&, std::vector<TestChar>&) {};
        services.scheduler = &scheduler;
        services.manager = &appContext().audioDesktopManager();
        services.tasks = &appContext().tasks();
        services.database = &appContext().database();
        NerioEnginePlatformChannel* speech = channel.get();
        RecordUtils* stream = recorder.get();
        services.hasInputDevice = [speech] { return speech->hasWindowsAudioInputDevice(); };
        recording = QDir(temp.path()).filePath(recordingName);
        services.newRecordingPath = [path = recording] { return path; };
        services.startRecord = [stream](const QString& path) { stream->startRecord(path); };
        services.stopRecord = [stream] { return stream->stopRecord(); };
        run = std::make_unique<EvaluationRun>(std::make_shared<CompareChannelEngine>(*speech), [] {
            return std::make_shared<KtOnlineParamModel>();
        });
        services.evaluationRun = [this]() -> const EvaluationRun& { return *run; };
        services.toast = [this](const QString& message) { toasts << message; };
        return true;
    }

    // Far beyond the input's own length: the input is read in real time on a loaded machine.
    int inputDeadlineMs() const { return static_cast<int>(input.dataSize / 32) * 10 + 30000; }

    runtime::AudioInputWav input;
    // The inputs of the speech channel and of the file recorder, which outlive both.
    std::unique_ptr<CountedWavInput> channelInput;
    std::unique_ptr<CountedWavInput> recorderInput;
    std::unique_ptr<NerioEnginePlatformChannel> channel;
    std::unique_ptr<RecordUtils> recorder;
    std::unique_ptr<EvaluationRun> run;
    CompareAudioServices services;
    QString recording;
    QStringList toasts;
};
