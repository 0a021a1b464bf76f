// Evaluating 60 s of speech-like audio (espeak-ng Mandarin, resampled with sox): the engine
// stand-in called directly, through quillon offline, and through quillon online against the
// stand-in scoring service. Reports the real-time factor (processing time per second of audio)
// and the process's peak memory; the gap between the first two is quillon's own layer.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "quillon.h"
#include "soe.h"

namespace {

constexpr double kAudioSeconds = 60.0;
constexpr std::size_t kPcmBytes = 16000 * 2 * 60;
constexpr int kSentences = 10;         // about 66 s when spoken
constexpr int kFeedBytes = 64 * 1024;  // what the host feeds per call
const std::string kLang = "zh-cmn-Hans-CN";

// One sentence, as numbered pinyin for the speech synthesiser and as an engine reference text.
constexpr const char* kSentencePinyin =
    "ni3 hao3 huan1 ying2 can1 jia1 pu3 tong1 hua4 shui3 ping2 ce4 shi4 qing3 ren4 zhen1 lang3 "
    "du2 mei3 yi2 ge4 zi4 ";
constexpr const char* kSentenceReference =
    "你(ni3)好(hao3)欢(huan1)迎(ying2)参(can1)加(jia1)普(pu3)通(tong1)话(hua4)水(shui3)平(ping2)"
    "测(ce4)试(shi4)请(qing3)认(ren4)真(zhen1)朗(lang3)读(du2)每(mei3)一(yi2)个(ge4)字(zi4)。";

struct BenchAudio {
    std::string pcm;
    std::string referenceText;
    std::string error;
};

// Synthesises the sentences once (cached in the build tree) and cuts them to 60 s.
const BenchAudio& benchAudio() {
    static const BenchAudio audio = [] {
        BenchAudio made;
        const std::filesystem::path pcmPath =
            std::filesystem::path(SONARA_BENCH_DIR) / "speech_eval_10_sentences.pcm";
        std::string pinyin;
        for (int i = 0; i < kSentences; ++i) {
            pinyin += kSentencePinyin;
            made.referenceText += kSentenceReference;
        }
        if (!std::filesystem::exists(pcmPath)) {
            const std::string command = "espeak-ng -v cmn-latn-pinyin -s 150 --stdout \"" + pinyin +
                                        "\" | sox -t wav - -r 16000 -c 1 -b 16 -e signed-integer "
                                        "-t raw \"" +
                                        pcmPath.string() + "\"";
            if (std::system(command.c_str()) != 0) {
                made.error = "espeak-ng or sox failed";
                return made;
            }
        }
        std::ifstream file(pcmPath, std::ios::binary);
        const std::string once((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        if (once.empty()) {
            made.error = "no synthesised audio";
            return made;
        }
        while (made.pcm.size() < kPcmBytes) {
            made.pcm += once;
        }
        made.pcm.resize(kPcmBytes);
        return made;
    }();
    return audio;
}

void reportCosts(benchmark::State& state) {
    state.counters["rtf"] =
        benchmark::Counter(kAudioSeconds * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string soeCall(int (*call)(char*, int, const char*), const std::string& request,
                    int capacity) {
    std::vector<char> reply(static_cast<std::size_t>(capacity) + 1, '\0');
    call(reply.data(), capacity, request.c_str());
    return reply.data();
}

std::string jsonText(const std::string& text) {
    return "\"" + text + "\"";
}

void BM_EngineDirect(benchmark::State& state) {
    const BenchAudio& audio = benchAudio();
    if (!audio.error.empty()) {
        state.SkipWithError(audio.error.c_str());
        return;
    }
    const std::string config = std::string(SONARA_RUN_DIR) + "/model/soe/" + kLang + "/config";
    soeCall(soe_init_model,
            "{\"config_path\":" + jsonText(config) + ",\"lang\":" + jsonText(kLang) + "}", 20000);
    soeCall(soe_init_session, "{\"lang\":" + jsonText(kLang) + ",\"uuid\":\"init\"}", 20000);
    std::string previous = "init";
    int round = 0;
    for (auto _ : state) {
        const std::string id = "bench" + std::to_string(++round);
        soeCall(soe_reset_session,
                "{\"lang\":" + jsonText(kLang) +
                    ",\"format\":\"pcm\",\"sample_rate\":\"16000\",\"new_id\":" + jsonText(id) +
                    ",\"old_id\":" + jsonText(previous) +
                    ",\"params\":{\"mode\":\"chapter\","
                    "\"refText\":" +
                    jsonText(audio.referenceText) + "}}",
                20000);
        previous = id;
        std::vector<char> reply(102401);
        for (std::size_t offset = 0; offset < audio.pcm.size(); offset += 7680) {
            const std::size_t size = std::min<std::size_t>(7680, audio.pcm.size() - offset);
            const std::string request = "{\"uuid\":" + jsonText(id) +
                                        ",\"wav_data_size\":" + std::to_string(size) +
                                        ",\"bool_last_packet\":false}";
            soe_set_data(reply.data(), 102400, request.c_str(), audio.pcm.data() + offset);
        }
        const std::string result =
            soeCall(soe_get_result, "{\"uuid\":" + jsonText(id) + "}", 1024000);
        if (result.find("\"error_code\":0") == std::string::npos) {
            state.SkipWithError("the engine refused the utterance");
            break;
        }
        benchmark::DoNotOptimize(result.data());
    }
    char releaseReply[200];
    soe_release_all(releaseReply, sizeof releaseReply, "");
    reportCosts(state);
}
BENCHMARK(BM_EngineDirect)->Unit(benchmark::kMillisecond);

// The outcome of one quillon evaluation, filled by its callbacks (online on its reader thread).
struct QuillonOutcome {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool failed = false;
};

void quillonStarted(const char*, void*) {}
void quillonResult(const char*, void* data, const char*) {
    auto* outcome = static_cast<QuillonOutcome*>(data);
    const std::lock_guard lock(outcome->mutex);
    outcome->finished = true;
    outcome->done.notify_all();
}
void quillonWarning(const char*, void*, const char*, const char*) {}
void quillonError(const char*, void* data, const char*, const char*) {
    auto* outcome = static_cast<QuillonOutcome*>(data);
    const std::lock_guard lock(outcome->mutex);
    outcome->finished = outcome->failed = true;
    outcome->done.notify_all();
}

bool evaluateThroughQuillon(const BenchAudio& audio, int evaluateMode) {
    const std::string params =
        "{\"mode\":\"chapter\",\"refText\":" + jsonText(audio.referenceText) +
        ",\"enable_fluency_dict\": true,\"phonemes\": true}";
    EvaluationParams record{};
    record.looseness = 4;
    record.connectTimeout = 15;
    record.responseTimeout = 15;
    record.scale = 100;
    record.sampleRate = 16000;
    record.ratio = 1.0F;
    record.maxPrefixSilence = 1;
    record.precision = "0.1";
    record.evaluateMode = evaluateMode;
    record.langType = kLang.c_str();
    record.paramsJson = params.c_str();
    QuillonOutcome outcome;
    char* id = start("3c1f5a07-92de-4b6a-a0c3-6e5d27b8f410", "7a04f1e92c6d3b80", &record, &outcome,
                     quillonStarted, quillonResult, quillonWarning, quillonError);
    if (id == nullptr) {
        return false;
    }
    for (std::size_t offset = 0; offset < audio.pcm.size(); offset += kFeedBytes) {
        const std::size_t size = std::min<std::size_t>(kFeedBytes, audio.pcm.size() - offset);
        feed(id, audio.pcm.data() + offset, static_cast<int32_t>(size));
    }
    stop(id);
    std::free(id);
    std::unique_lock lock(outcome.mutex);
    const bool answered = outcome.done.wait_for(lock, std::chrono::seconds(60),
                                                [&outcome] { return outcome.finished; });
    return answered && !outcome.failed;
}

void prepareQuillon() {
    static const std::string storage = [] {
        const std::filesystem::path folder =
            std::filesystem::path(SONARA_BENCH_DIR) / "quillon_storage";
        // A token cached by an earlier run names a server that is gone.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The wrapper keeps its log and token cache only in an owner-only folder.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        return folder.string();
    }();
    setStoragePath(storage.c_str());
    setModelPath(SONARA_RUN_DIR);
    setLogEnabled(false);
}

void BM_QuillonOffline(benchmark::State& state) {
    const BenchAudio& audio = benchAudio();
    if (!audio.error.empty()) {
        state.SkipWithError(audio.error.c_str());
        return;
    }
    prepareQuillon();
    for (auto _ : state) {
        if (!evaluateThroughQuillon(audio, 0)) {
            state.SkipWithError("quillon's offline evaluation failed");
            break;
        }
    }
    reportCosts(state);
}
BENCHMARK(BM_QuillonOffline)->Unit(benchmark::kMillisecond);

// The stand-in server for the online path; it ends when its stdin closes.
class StandinServices {
public:
    StandinServices() {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        char program[] = SONARA_STANDIN_SERVICES;
        char portOption[] = "--port";
        char anyPort[] = "0";
        char* arguments[] = {program, portOption, anyPort, nullptr};
        const bool started =
            posix_spawn(&child_, program, &actions, nullptr, arguments, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        stdin_ = input[1];
        FILE* announcements = fdopen(output[0], "r");
        char line[64] = {};
        if (started && announcements != nullptr &&
            std::fgets(line, sizeof line, announcements) != nullptr &&
            std::string(line).rfind("port ", 0) == 0) {
            port_ = std::stoi(std::string(line + 5));
        }
        if (announcements != nullptr) {
            std::fclose(announcements);
        }
    }
    ~StandinServices() {
        if (stdin_ >= 0) {
            close(stdin_);
        }
        if (child_ > 0) {
            waitpid(child_, nullptr, 0);
        }
    }
    StandinServices(const StandinServices&) = delete;
    StandinServices& operator=(const StandinServices&) = delete;

    int port() const { return port_; }

private:
    pid_t child_ = 0;
    int stdin_ = -1;
    int port_ = 0;
};

void BM_QuillonOnline(benchmark::State& state) {
    const BenchAudio& audio = benchAudio();
    static StandinServices services;
    if (!audio.error.empty() || services.port() == 0) {
        state.SkipWithError(audio.error.empty() ? "the stand-in server did not start"
                                                : audio.error.c_str());
        return;
    }
    prepareQuillon();
    const std::string url = "http://127.0.0.1:" + std::to_string(services.port()) + "/";
    setServerAPI(url.c_str());
    for (auto _ : state) {
        if (!evaluateThroughQuillon(audio, 1)) {
            state.SkipWithError("quillon's online evaluation failed");
            break;
        }
    }
    reportCosts(state);
}
BENCHMARK(BM_QuillonOnline)->Unit(benchmark::kMillisecond);

}  // namespace
