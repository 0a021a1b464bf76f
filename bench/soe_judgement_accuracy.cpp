// Whether the engine stand-in's verdicts are ones a teacher would not contradict, on recordings
// of the kind learners make: syllables of the confusion groups (z/zh, n/l, an/ang, ...) and words
// with neutral tones and glide initials, spoken by espeak-ng voices, then passed through the
// effects of ordinary recording (noise at several levels, hum, phone codecs, MP3, resampling,
// pitch and tempo shifts, EQ, rooms, and combinations of these). Each syllable is evaluated
// against its own reference, against the other syllable of its pair and in another tone.
// Prints per condition: how often a correct reading's initial or final scores under 60, how
// often a misreading passes, right-against-wrong shares of parts and tones, neutral tones heard,
// syllables dropped; then per group over voices and effects; then what Cantonese and reversed
// speech score; first of all, how long a result takes against the audio it scores.
// Two halves: the thresholds were tuned on the first ("tuning": its voices and syllables); the
// second ("held-out": other voices, syllables and words) shows how they carry over.
//   soe_judgement_accuracy [--set tuning|held-out] [--condition NAME] [--full] [--details]
//     by default a subset of the conditions (every effect family at one strength) runs;
//     --full: every condition; --condition (repeated): only those; --details: one line per wrong
//     verdict
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../tests/support/speech_with_noise.h"
#include "soe_bench_session.h"

namespace {

using nlohmann::json;

constexpr int kPassScore = 60;

struct PairGroup {
    const char* name;
    bool initial;  // the pair differs in its initial; otherwise in its final
    std::vector<std::pair<std::string, std::string>> tuning;
    std::vector<std::pair<std::string, std::string>> heldOut;
};

const std::vector<PairGroup> kGroups = {
    {"z/zh", true, {{"zao", "zhao"}, {"zan", "zhan"}}, {{"zu", "zhu"}, {"zeng", "zheng"}}},
    {"c/ch",
     true,
     {{"cao", "chao"}, {"ceng", "cheng"}, {"cai", "chai"}},
     {{"cu", "chu"}, {"can", "chan"}}},
    {"s/sh", true, {{"sao", "shao"}, {"suo", "shuo"}}, {{"su", "shu"}, {"san", "shan"}}},
    {"n/l", true, {{"nao", "lao"}, {"nian", "lian"}}, {{"nan", "lan"}, {"nu", "lu"}}},
    {"f/h",
     true,
     {{"fang", "hang"}, {"fen", "hen"}, {"fei", "hei"}},
     {{"fu", "hu"}, {"fan", "han"}}},
    {"r/l", true, {{"rao", "lao"}, {"ruan", "luan"}}, {{"re", "le"}, {"rou", "lou"}}},
    {"an/ang",
     false,
     {{"tan", "tang"}, {"kan", "kang"}, {"pan", "pang"}},
     {{"fan", "fang"}, {"man", "mang"}}},
    {"en/eng", false, {{"gen", "geng"}, {"sen", "seng"}}, {{"ben", "beng"}, {"men", "meng"}}},
    {"in/ing", false, {{"min", "ming"}, {"jin", "jing"}}, {{"lin", "ling"}, {"xin", "xing"}}},
    {"ian/iang", false, {{"xian", "xiang"}, {"lian", "liang"}}, {{"jian", "jiang"}}},
    {"uan/uang", false, {{"guan", "guang"}, {"huan", "huang"}}, {{"zhuan", "zhuang"}}},
};

// Words: the spoken pinyin and the reference; neutral syllables are written with tone 0.
struct Word {
    std::string spoken;
    std::string reference;
};
const std::vector<Word> kTuningWords = {
    {"peng2 you5", "朋(peng2)友(you0)"}, {"ma1 ma5", "妈(ma1)妈(ma0)"},
    {"you2 yong3", "游(you2)泳(yong3)"}, {"yi1 yuan4", "医(yi1)院(yuan4)"},
    {"wan3 an1", "晚(wan3)安(an1)"},     {"shi2 hou5", "时(shi2)候(hou0)"},
    {"wo3 men5", "我(wo3)们(men0)"},     {"jie3 jie5", "姐(jie3)姐(jie0)"},
    {"xie4 xie5", "谢(xie4)谢(xie0)"},
};
const std::vector<Word> kHeldOutWords = {
    {"xi3 huan5", "喜(xi3)欢(huan0)"},          {"er3 duo5", "耳(er3)朵(duo0)"},
    {"dong1 xi5", "东(dong1)西(xi0)"},          {"yu3 yan2", "语(yu3)言(yan2)"},
    {"wai4 wen2", "外(wai4)文(wen2)"},          {"ye2 ye5", "爷(ye2)爷(ye0)"},
    {"ni3 hao3 ma5", "你(ni2)好(hao3)吗(ma0)"},
};

// What is done to a recording: sox effects, a codec round trip, or noise mixed in at an SNR.
struct Effect {
    std::string sox;    // effects after the 16 kHz conversion
    std::string codec;  // "gsm", "amr-nb" (through sox) or "mp3:16k" (through ffmpeg)
    std::string noise;  // "pink", "babble" or "hum"
    double snrDb = 0.0;
};

struct Condition {
    std::string name;
    std::string voice;
    std::vector<Effect> effects;  // applied in order
    bool core = true;             // run without --full
};

struct Half {
    const char* name;
    std::vector<std::string> voices;  // the first is the plain one the effects are applied to
    // Voices of the bench's own variants (BenchVariants), heard alone.
    std::vector<std::string> ownVoices;
};

const Half kTuning{
    "tuning",
    {"cmn-latn-pinyin+m3", "cmn-latn-pinyin+f2", "cmn-latn-pinyin+m1", "cmn-latn-pinyin+grandpa"},
    {"cmn-latn-pinyin+bench-oldwoman", "cmn-latn-pinyin+bench-oldman"}};
const Half kHeldOut{"held-out",
                    {"cmn-latn-pinyin+m6", "cmn-latn-pinyin+f4", "cmn-latn-pinyin+grandma",
                     "cmn-latn-pinyin+iven2 -s 200", "cmn-latn-pinyin+linda -p 70"},
                    {}};

// Voices of neither half, heard only in the tuning half's hall.
const char* const kHallOnlyVoices[] = {"m2", "m4", "m5", "m7", "m8", "f1", "f3", "f5"};

// Old, breathy voices with a wavering pitch and weak voicing, which espeak-ng's own variants
// hold too few of to tune on: an old woman's range and an old man's.
const std::pair<const char*, const char*> kBenchVariants[] = {
    {"bench-oldwoman",
     "language variant\nname bench-oldwoman\ngender female 80\npitch 135 215\nflutter 24\n"
     "roughness 2\nvoicing 60\nbreath 0 6 8 6 4 3 2 1\nformant 0 100 130 140\n"
     "formant 1 96 85 110\nformant 2 97 90 110\nformant 3 88 75 100\nformant 4 75 65 80\n"
     "formant 5 90 85 90\nformant 6 20 20 20\nformant 7 20 20 20\nformant 8 20 20 20\n"},
    {"bench-oldman",
     "language variant\nname bench-oldman\ngender male 80\npitch 92 140\nflutter 26\n"
     "voicing 55\nbreath 0 5 7 5 3 2 1 1\nformant 0 100 110 110\nformant 1 95 90 105\n"
     "formant 2 95 90 105\nformant 3 90 80 100\nformant 4 80 70 80\nformant 5 90 90 90\n"
     "formant 6 15 15 15\nformant 7 15 15 15\nformant 8 15 15 15\n"},
};

std::vector<Condition> conditionsOf(const Half& half) {
    std::vector<Condition> all;
    for (std::size_t v = 0; v < half.voices.size(); ++v) {
        all.push_back({"voice " + half.voices[v].substr(half.voices[v].find('+') + 1),
                       half.voices[v],
                       {},
                       v < 2});
    }
    for (const std::string& voice : half.ownVoices) {
        all.push_back({"voice " + voice.substr(voice.find('+') + 1), voice, {}, false});
    }
    const std::string& plain = half.voices.front();
    const auto add = [&](std::string name, std::vector<Effect> effects, bool core) {
        all.push_back({std::move(name), plain, std::move(effects), core});
    };
    for (const double snr : {20.0, 15.0, 10.0, 5.0, 0.0}) {
        const bool core = snr == 10.0;
        add("pink " + std::to_string(static_cast<int>(snr)) + " dB", {{"", "", "pink", snr}}, core);
        add("babble " + std::to_string(static_cast<int>(snr)) + " dB", {{"", "", "babble", snr}},
            core);
    }
    add("hum 50 Hz", {{"", "", "hum", 15.0}}, true);
    add("gsm", {{"", "gsm", "", 0.0}}, true);
    add("amr", {{"", "amr-nb", "", 0.0}}, false);
    add("mp3 16k", {{"", "mp3:16k", "", 0.0}}, true);
    add("mp3 32k", {{"", "mp3:32k", "", 0.0}}, false);
    add("8 kHz", {{"rate 8000 rate 16000", "", "", 0.0}}, true);
    add("pitch -400", {{"pitch -400", "", "", 0.0}}, true);
    add("pitch +500", {{"pitch 500", "", "", 0.0}}, false);
    add("tempo 0.7", {{"tempo 0.7", "", "", 0.0}}, false);
    add("tempo 1.5", {{"tempo 1.5", "", "", 0.0}}, true);
    add("muffled", {{"lowpass 1800", "", "", 0.0}}, true);
    add("formant eq", {{"equalizer 700 1q +9 equalizer 2500 1q -9", "", "", 0.0}}, false);
    add("small room", {{"reverb 30 50 30", "", "", 0.0}}, true);
    add("wet hall", {{"reverb 80 50 100 100 20", "", "", 0.0}}, false);
    add("gsm + pink 15", {{"", "", "pink", 15.0}, {"", "gsm", "", 0.0}}, true);
    add("room + 8 kHz", {{"reverb 30 50 30 rate 8000 rate 16000", "", "", 0.0}}, false);
    add("mp3 + babble 15", {{"", "", "babble", 15.0}, {"", "mp3:32k", "", 0.0}}, false);
    add("pitch + room", {{"pitch -300 reverb 30 50 30", "", "", 0.0}}, false);
    // The hall above on the other tuning voices, and a longer, wetter one: how its ring bends a
    // tone is tuned on these, never on the held-out voices.
    if (&half == &kTuning) {
        for (std::size_t v = 1; v < half.voices.size(); ++v) {
            all.push_back({"wet hall " + half.voices[v].substr(half.voices[v].find('+') + 1),
                           half.voices[v],
                           {{"reverb 80 50 100 100 20", "", "", 0.0}},
                           false});
        }
        add("wetter hall", {{"reverb 95 50 100 100 40", "", "", 0.0}}, false);
        // And on espeak-ng voices of neither half: a hall's ring is tuned on more voices than
        // the tuning half's four.
        for (const char* voice : kHallOnlyVoices) {
            all.push_back({std::string("wet hall ") + voice,
                           std::string("cmn-latn-pinyin+") + voice,
                           {{"reverb 80 50 100 100 20", "", "", 0.0}},
                           false});
        }
        // Babble's other voices and a phone line on other voices than the plain one, the old
        // ones first: a bend another talker or the codec makes must not pass for a voice's flutter.
        const auto addOn = [&](const std::string& voice, std::string name,
                               std::vector<Effect> effects) {
            all.push_back({std::move(name) + " " + voice.substr(voice.find('+') + 1), voice,
                           std::move(effects), false});
        };
        const std::string& oldWoman = half.ownVoices.front();
        const std::string& oldMan = half.ownVoices.back();
        for (const double snr : {15.0, 10.0}) {
            const std::string name = "babble " + std::to_string(static_cast<int>(snr)) + " dB";
            addOn(oldWoman, name, {{"", "", "babble", snr}});
            addOn(oldMan, name, {{"", "", "babble", snr}});
        }
        addOn(half.voices[1], "babble 10 dB", {{"", "", "babble", 10.0}});
        addOn(half.voices[2], "babble 10 dB", {{"", "", "babble", 10.0}});
        addOn(oldWoman, "gsm", {{"", "gsm", "", 0.0}});
        addOn(half.voices[3], "gsm", {{"", "gsm", "", 0.0}});
    }
    return all;
}

std::string quoted(const std::filesystem::path& path) {
    std::string text = path.string();
    text.insert(text.begin(), '\'');
    text.push_back('\'');
    return text;
}

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The folder espeak-ng reads its data from, as it names it ("Data at: ...").
std::optional<std::filesystem::path> systemVoiceData() {
    FILE* pipe = popen("espeak-ng --version", "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::array<char, 512> line{};
    std::optional<std::filesystem::path> data;
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe) != nullptr) {
        const std::string text(line.data());
        if (const std::size_t at = text.find("Data at: "); at != std::string::npos) {
            data = text.substr(at + 9, text.find_last_not_of("\r\n") - at - 8);
        }
    }
    pclose(pipe);
    return data;
}

// A data folder for the bench's recordings: the system's data linked in, and the bench's own
// variants beside the system's ones (espeak-ng looks variants up only under its data folder).
// Only the recordings' espeak-ng reads it; the engine's renderings never find these variants.
std::optional<std::filesystem::path> writeVoiceData(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const std::optional<fs::path> system = systemVoiceData();
    if (!system) {
        return std::nullopt;
    }
    // Links to every entry of `from` in `to` but the one named `except`.
    const auto linkAll = [](const fs::path& from, const fs::path& to, const fs::path& except) {
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            if (entry.path().filename() != except) {
                fs::create_symlink(entry.path(), to / entry.path().filename());
            }
        }
    };
    const fs::path data = folder / "espeak-ng-data";
    try {
        linkAll(*system, data, "voices");
        linkAll(*system / "voices", data / "voices", "!v");
        linkAll(*system / "voices" / "!v", data / "voices" / "!v", {});
    } catch (const fs::filesystem_error&) {
        return std::nullopt;
    }
    for (const auto& [name, text] : kBenchVariants) {
        if (!(std::ofstream(data / "voices" / "!v" / name) << text)) {
            return std::nullopt;
        }
    }
    return data;
}

std::vector<int16_t> readSamples(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

void writeSamples(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(samples.data()),
               static_cast<std::streamsize>(samples.size() * 2));
}

// Noise recordings made once per run, the same in every run: pink noise from sox, babble from
// six voices speaking other texts at once, and a 50 Hz hum with its harmonics.
class NoiseBank {
public:
    explicit NoiseBank(const std::filesystem::path& folder) {
        const std::filesystem::path pink = folder / "pink.raw";
        run("sox -R -n -r 16000 -c 1 -b 16 -e signed-integer " + quoted(pink) +
            " synth 20 pinknoise");
        noises_["pink"] = readSamples(pink);
        std::vector<int16_t> babble;
        const char* texts[] = {"ta1 men5 zai4 jia1 li3 chi1 fan4 kan4 dian4 shi4",
                               "jin1 tian1 tian1 qi4 hen3 hao3 wo3 men5 qu4 gong1 yuan2",
                               "qing3 wen4 huo3 che1 zhan4 zai4 na3 li3",
                               "the weather was fine and everyone went to the park",
                               "ming2 tian1 shang4 wu3 jiu3 dian3 kai1 hui4",
                               "xue2 sheng1 men5 zheng4 zai4 du2 shu1"};
        const char* voices[] = {"cmn-latn-pinyin+m4", "cmn-latn-pinyin+f3",
                                "cmn-latn-pinyin+m7", "en+f5",
                                "cmn-latn-pinyin+f1", "cmn-latn-pinyin+m2"};
        for (int i = 0; i < 6; ++i) {
            const std::filesystem::path voice = folder / ("babble" + std::to_string(i) + ".raw");
            run("espeak-ng -v " + std::string(voices[i]) + " --stdout '" + texts[i] +
                "' | sox -D -t wav - -r 16000 -c 1 -b 16 -e signed-integer -t raw " +
                quoted(voice) + " repeat 3");
            const std::vector<int16_t> talker = readSamples(voice);
            babble.resize(std::max(babble.size(), talker.size()), 0);
            for (std::size_t k = 0; k < talker.size(); ++k) {
                babble[k] =
                    static_cast<int16_t>(std::clamp(babble[k] + talker[k] / 3, -32768, 32767));
            }
        }
        noises_["babble"] = babble;
        std::vector<int16_t> hum(16000 * 10);
        for (std::size_t i = 0; i < hum.size(); ++i) {
            const double t = static_cast<double>(i) / 16000.0;
            hum[i] = static_cast<int16_t>(8000.0 * (std::sin(2 * M_PI * 50 * t) +
                                                    0.5 * std::sin(2 * M_PI * 150 * t) +
                                                    0.25 * std::sin(2 * M_PI * 250 * t)));
        }
        noises_["hum"] = hum;
    }

    // `speech` with the named noise mixed in at `snrDb` against the speech's own power.
    std::vector<int16_t> mixed(const std::vector<int16_t>& speech, const std::string& name,
                               double snrDb, unsigned offset) const {
        return withNoise(speech, noises_.at(name), snrDb, offset);
    }

private:
    std::map<std::string, std::vector<int16_t>> noises_;
};

class Recorder {
public:
    // `voiceData`: the data folder of the recordings' espeak-ng.
    Recorder(std::filesystem::path folder, const std::filesystem::path& voiceData,
             const NoiseBank& noises)
        : folder_(std::move(folder)),
          espeak_("espeak-ng --path=" + quoted(voiceData.parent_path()) + " -v "),
          noises_(noises) {}

    // `text` spoken by `voice` ("cmn-latn-pinyin+m3 -s 200") through `effects`, as PCM bytes.
    std::optional<std::string> record(const std::string& voice, const std::string& text,
                                      const std::vector<Effect>& effects, bool reversed = false) {
        const std::filesystem::path raw = folder_ / "take.raw";
        if (!run(espeak_ + voice + " --stdout '" + text +
                 "' | sox -D -t wav - -r 16000 -c 1 -b 16 -e signed-integer -t raw " + quoted(raw) +
                 " pad 0.2 0.3" + (reversed ? " reverse" : ""))) {
            return std::nullopt;
        }
        for (const Effect& effect : effects) {
            if (!apply(effect, raw)) {
                return std::nullopt;
            }
        }
        const std::vector<int16_t> samples = readSamples(raw);
        if (samples.empty()) {
            return std::nullopt;
        }
        return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
    }

private:
    static constexpr const char* kRaw = "-t raw -r 16000 -c 1 -b 16 -e signed-integer ";

    bool apply(const Effect& effect, const std::filesystem::path& raw) {
        const std::filesystem::path out = folder_ / "effect.raw";
        if (!effect.noise.empty()) {
            writeSamples(
                raw, noises_.mixed(readSamples(raw), effect.noise, effect.snrDb, ++takes_ * 7919U));
            return true;
        }
        if (!effect.sox.empty() && !run(std::string("sox -D ") + kRaw + quoted(raw) + " " + kRaw +
                                        quoted(out) + " " + effect.sox)) {
            return false;
        }
        if (effect.codec.rfind("mp3:", 0) == 0) {
            const std::filesystem::path mp3 = folder_ / "take.mp3";
            if (!run("ffmpeg -y -loglevel error -f s16le -ar 16000 -ac 1 -i " + quoted(raw) +
                     " -b:a " + effect.codec.substr(4) + " " + quoted(mp3)) ||
                !run("ffmpeg -y -loglevel error -i " + quoted(mp3) + " -f s16le -ar 16000 -ac 1 " +
                     quoted(out))) {
                return false;
            }
        } else if (!effect.codec.empty()) {
            const std::filesystem::path coded = folder_ / ("take." + effect.codec);
            if (!run(std::string("sox -D ") + kRaw + quoted(raw) + " -r 8000 " + quoted(coded)) ||
                !run("sox -D " + quoted(coded) + " " + kRaw + quoted(out))) {
                return false;
            }
        }
        std::filesystem::rename(out, raw);
        return true;
    }

    std::filesystem::path folder_;
    std::string espeak_;
    const NoiseBank& noises_;
    unsigned takes_ = 0;
};

// Counts of one condition, or of one group over conditions.
enum Count : std::size_t {
    CorrectParts,   // parts of correct readings
    FailedCorrect,  // of them scored under the pass mark
    WrongParts,
    PassedWrong,  // parts read against the other syllable of the pair that passed
    Pairs,
    PairsRight,  // the right reference scored the part higher
    TonePairs,
    TonesRight,
    Neutral,
    NeutralHeard,
    Syllables,
    Dropped,
    kCounts
};

struct Tally {
    std::array<int, kCounts> counts{};

    int& operator[](Count count) { return counts[count]; }
    int operator[](Count count) const { return counts[count]; }
    void add(const Tally& other) {
        for (std::size_t i = 0; i < kCounts; ++i) {
            counts[i] += other.counts[i];
        }
    }
};

double percent(int part, int whole) {
    return whole == 0 ? NAN : 100.0 * part / whole;
}

std::string reference(const std::string& pinyin, int tone) {
    return "字(" + pinyin + std::to_string(tone) + ")";
}

class JudgementBench {
public:
    JudgementBench(SoeBenchSession& session, Recorder& recorder, bool details)
        : session_(session), recorder_(recorder), details_(details) {}

    bool failed() const { return failed_; }
    const std::map<std::string, Tally>& groups() const { return groups_; }
    double engineSeconds() const { return engineSeconds_; }
    int evaluations() const { return evaluations_; }

    Tally condition(const Condition& condition, bool heldOut) {
        Tally tally;
        int tone = 0;
        for (const PairGroup& group : kGroups) {
            Tally groupTally;
            for (const auto& [one, other] : heldOut ? group.heldOut : group.tuning) {
                for (const auto& [said, wrong] : {std::pair{one, other}, std::pair{other, one}}) {
                    tone = tone % 4 + 1;
                    syllable(condition, group, said, wrong, tone, groupTally);
                }
            }
            tally.add(groupTally);
            if (!condition.effects.empty() || condition.voice != conditionVoice_) {
                groups_[group.name].add(groupTally);
            }
        }
        for (const Word& word : heldOut ? kHeldOutWords : kTuningWords) {
            this->word(condition, word, tally);
        }
        return tally;
    }

    void setPlainVoice(const std::string& voice) { conditionVoice_ = voice; }

    std::optional<json> evaluate(const std::string& pcm, const std::string& text) {
        const std::clock_t start = std::clock();
        std::optional<json> result = session_.evaluate(pcm, text);
        engineSeconds_ += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        ++evaluations_;
        if (!result) {
            failed_ = true;
        }
        return result;
    }

private:
    static std::optional<json> onlyCharacter(const std::optional<json>& result) {
        if (!result) {
            return std::nullopt;
        }
        const std::vector<json> characters = soeBenchCharacters(*result);
        return characters.size() == 1 ? std::optional<json>(characters[0]) : std::nullopt;
    }

    static int partOf(const json& character, bool initial) {
        const json& phonemes = character["phonemes"];
        return (initial && phonemes.size() > 1 ? phonemes.front() : phonemes.back())["score"];
    }

    void syllable(const Condition& condition, const PairGroup& group, const std::string& said,
                  const std::string& wrong, int tone, Tally& tally) {
        const std::optional<std::string> pcm =
            recorder_.record(condition.voice, said + std::to_string(tone), condition.effects);
        if (!pcm) {
            std::fprintf(stderr, "soe_judgement_accuracy: no recording of %s%d (%s)\n",
                         said.c_str(), tone, condition.name.c_str());
            failed_ = true;
            return;
        }
        const std::optional<json> right = onlyCharacter(evaluate(*pcm, reference(said, tone)));
        const std::optional<json> other = onlyCharacter(evaluate(*pcm, reference(wrong, tone)));
        const int wrongTone = tone % 4 + 1;
        const std::optional<json> toned = onlyCharacter(evaluate(*pcm, reference(said, wrongTone)));
        if (!right || !other || !toned) {
            failed_ = true;
            return;
        }
        ++tally[Syllables];
        if ((*right)["type"] == "delete") {
            ++tally[Dropped];
            return;
        }
        for (const json& phoneme : (*right)["phonemes"]) {
            ++tally[CorrectParts];
            if (phoneme["score"] < kPassScore) {
                ++tally[FailedCorrect];
                note(condition, said + std::to_string(tone),
                     "correct part " + phoneme["phoneme"].get<std::string>() + " scored " +
                         phoneme["score"].dump() + " heard " + phoneme["hypothesis"].dump());
            }
        }
        const int rightPart = partOf(*right, group.initial);
        const int wrongPart = partOf(*other, group.initial);
        ++tally[WrongParts];
        tally[PassedWrong] += wrongPart >= kPassScore ? 1 : 0;
        ++tally[Pairs];
        tally[PairsRight] += rightPart > wrongPart ? 1 : 0;
        if (rightPart <= wrongPart) {
            note(condition, said + std::to_string(tone),
                 "scores " + std::to_string(rightPart) + ", as " + wrong + " " +
                     std::to_string(wrongPart));
        }
        ++tally[TonePairs];
        const bool toneRight =
            (*right)["toneScore"].get<double>() > (*toned)["toneScore"].get<double>();
        tally[TonesRight] += toneRight ? 1 : 0;
        if (!toneRight) {
            note(condition, said + std::to_string(tone),
                 "tone heard as " + (*right)["toneSoundLike"].dump());
        }
    }

    void word(const Condition& condition, const Word& word, Tally& tally) {
        const std::optional<std::string> pcm =
            recorder_.record(condition.voice, word.spoken, condition.effects);
        const std::optional<json> result =
            pcm ? evaluate(*pcm, word.reference) : std::optional<json>();
        if (!result) {
            failed_ = true;
            return;
        }
        for (const json& character : soeBenchCharacters(*result)) {
            ++tally[Syllables];
            if (character["type"] == "delete") {
                ++tally[Dropped];
                note(condition, word.spoken, character["refText"].get<std::string>() + " dropped");
            }
            if (character["toneRef"] == 0) {
                ++tally[Neutral];
                const bool heard = character["toneSoundLike"] == 0;
                tally[NeutralHeard] += heard ? 1 : 0;
                if (!heard) {
                    note(condition, word.spoken,
                         "neutral tone heard as " + character["toneSoundLike"].dump());
                }
            }
        }
    }

    void note(const Condition& condition, const std::string& what, const std::string& how) const {
        if (details_) {
            std::fprintf(stderr, "  %s: %s %s\n", condition.name.c_str(), what.c_str(),
                         how.c_str());
        }
    }

    SoeBenchSession& session_;
    Recorder& recorder_;
    bool details_;
    bool failed_ = false;
    std::string conditionVoice_;
    std::map<std::string, Tally> groups_;
    double engineSeconds_ = 0.0;
    int evaluations_ = 0;
};

void printHeader() {
    std::printf("%-28s %9s %9s %9s %9s %9s %9s\n", "condition", "false-fail", "wrong-pass",
                "parts r/w", "tones r/w", "neutral", "dropped");
}

void printRow(const std::string& name, const Tally& t) {
    std::printf("%-28s %8.1f%% %8.1f%% %8.1f%% %8.1f%% %8.1f%% %5d/%-4d\n", name.c_str(),
                percent(t[FailedCorrect], t[CorrectParts]), percent(t[PassedWrong], t[WrongParts]),
                percent(t[PairsRight], t[Pairs]), percent(t[TonesRight], t[TonePairs]),
                percent(t[NeutralHeard], t[Neutral]), t[Dropped], t[Syllables]);
}

// What Cantonese and reversed Mandarin score against the Mandarin reference.
void notMandarin(JudgementBench& bench, Recorder& recorder) {
    struct Case {
        const char* what;
        const char* voice;
        const char* text;
        bool reversed;
        const char* reference;
    };
    const Case cases[] = {
        {"cantonese 中国", "yue", "中国", false, "中(zhong1)国(guo2)"},
        {"cantonese 你好", "yue", "你好", false, "你(ni2)好(hao3)"},
        {"cantonese 学生", "yue", "学生", false, "学(xue2)生(sheng1)"},
        {"reversed zhong1 guo2", "cmn-latn-pinyin+m3", "zhong1 guo2", true, "中(zhong1)国(guo2)"},
        {"reversed ni2 hao3", "cmn-latn-pinyin+f2", "ni2 hao3", true, "你(ni2)好(hao3)"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> pcm = recorder.record(c.voice, c.text, {}, c.reversed);
        const std::optional<json> result = pcm ? bench.evaluate(*pcm, c.reference) : std::nullopt;
        if (result) {
            std::printf("not Mandarin: %-22s overall %5.1f\n", c.what,
                        (*result)["overall"].get<double>());
        }
    }
}

// The real-time factor of evaluations as the host makes them: the reset, the recording (as long
// as its audio), then the result. Texts of syllables no evaluation here asked for before, each
// evaluated first and then again; run before everything else, so that none is rendered yet.
void realTimeFactors(SoeBenchSession& session, Recorder& recorder) {
    const Word texts[] = {
        {"qiong2 kun4", "穷(qiong2)困(kun4)"},
        {"chuai3 mo2 zhuai4 sheng2", "揣(chuai3)摩(mo2)拽(zhuai4)绳(sheng2)"},
        {"que2 tui3 lve4 guo4", "瘸(que2)腿(tui3)掠(lve4)过(guo4)"},
        {"sun3 ren2 li4 ji3", "损(sun3)人(ren2)利(li4)己(ji3)"},
    };
    double firstWorst = 0.0;
    double againWorst = 0.0;
    for (const Word& text : texts) {
        const std::optional<std::string> pcm =
            recorder.record("cmn-latn-pinyin+m3", text.spoken, {});
        if (!pcm) {
            continue;
        }
        const double seconds = static_cast<double>(pcm->size()) / 32000.0;
        const auto recording = std::chrono::milliseconds(static_cast<int>(1000.0 * seconds));
        for (double* worst : {&firstWorst, &againWorst}) {
            if (session.evaluate(*pcm, text.reference, recording)) {
                *worst = std::max(*worst, session.resultSeconds() / seconds);
            }
        }
    }
    std::printf(
        "real-time factor of a result, worst of %zu texts: first evaluation %.4f, "
        "again %.4f\n",
        std::size(texts), firstWorst, againWorst);
}

}  // namespace

int main(int argc, char** argv) {
    bool full = false;
    bool details = false;
    std::string only;
    std::set<std::string> onlyConditions;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0) {
            full = true;
        } else if (std::strcmp(argv[i], "--details") == 0) {
            details = true;
        } else if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--condition") == 0 && i + 1 < argc) {
            onlyConditions.insert(argv[++i]);
        } else {
            // Anything else would run the default set, the held-out half with it.
            std::fprintf(stderr,
                         "usage: soe_judgement_accuracy [--set tuning|held-out] "
                         "[--condition NAME]... [--full] [--details]\n");
            return 2;
        }
    }
    if (!only.empty() && only != kTuning.name && only != kHeldOut.name) {
        std::fprintf(stderr, "soe_judgement_accuracy: no set named \"%s\"\n", only.c_str());
        return 2;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "soe_judgement_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("soe_judgement_accuracy: no temporary folder");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    SoeBenchSession session;
    if (!session.open()) {
        std::fprintf(stderr, "soe_judgement_accuracy: the engine model did not start\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    const std::optional<std::filesystem::path> voiceData = writeVoiceData(folder);
    if (!voiceData) {
        std::fprintf(stderr, "soe_judgement_accuracy: no espeak-ng data folder for the bench\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    const NoiseBank noises(folder);
    Recorder recorder(folder, *voiceData, noises);
    realTimeFactors(session, recorder);
    JudgementBench bench(session, recorder, details);
    for (const Half* half : {&kTuning, &kHeldOut}) {
        if (!only.empty() && only != half->name) {
            continue;
        }
        const bool heldOut = half == &kHeldOut;
        bench.setPlainVoice(half->voices.front());
        std::printf("\n== %s half\n", half->name);
        printHeader();
        Tally all;
        std::map<std::string, Tally> families;
        for (const Condition& condition : conditionsOf(*half)) {
            if (onlyConditions.empty() ? !full && !condition.core
                                       : !onlyConditions.contains(condition.name)) {
                continue;
            }
            const Tally tally = bench.condition(condition, heldOut);
            printRow(condition.name, tally);
            std::fflush(stdout);
            all.add(tally);
            const std::string family = condition.name.rfind("voice", 0) == 0 ? "voices"
                                       : condition.name.find(" + ") != std::string::npos
                                           ? "combinations"
                                           : "effects";
            families[family].add(tally);
        }
        for (const auto& [family, tally] : families) {
            printRow("all " + family, tally);
        }
        printRow("all conditions", all);
    }
    std::printf("\n== per group, over voices and effects (both halves run)\n");
    printHeader();
    for (const auto& [group, tally] : bench.groups()) {
        printRow(group, tally);
    }
    notMandarin(bench, recorder);
    std::printf(
        "engine: %d evaluations, %.1f ms CPU each\n", bench.evaluations(),
        bench.evaluations() == 0 ? 0.0 : 1000.0 * bench.engineSeconds() / bench.evaluations());
    std::filesystem::remove_all(folder);
    return bench.failed() ? 1 : 0;
}
