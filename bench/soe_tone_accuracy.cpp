// How well the engine stand-in hears tones: single syllables in the four tones, two-syllable
// words over the tone pairs and short phrases, spoken by espeak-ng into a temporary folder under
// conditions a learner's recordings vary in (voice, pitch, pitch range, speed, noise, telephone
// band, gain, reverb). Each recording is evaluated against its right reference and against
// references with one syllable in another tone. Prints one row per condition: the share of
// right-against-wrong pairs in which the right reference gets the higher tone score, the share of
// single syllables heard in the tone they were spoken in, and the same for syllables in words and
// phrases; then the engine's CPU time per evaluation.
// Two sets of recordings: the scoring's thresholds were tuned on the first ("tuning"); the
// second ("held-out", other syllables, words and phrases) shows how well they carry over.
//   soe_tone_accuracy [--set tuning|held-out] [--condition NAME] [--details]
//     --set, --condition: only that set or condition; --details: one line per recording
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "soe_bench_session.h"

namespace {

using nlohmann::json;

struct Syllable {
    const char* character;
    std::string pinyin;  // toneless
    int tone;
};

// A recording's text: what espeak-ng is given and the reference the learner's app would send.
struct Item {
    std::vector<Syllable> spoken;
    std::vector<Syllable> reference;  // the tones to expect: a 3-3 pair carries its sandhi
};

// Four characters of one syllable, in its tones 1 to 4.
struct SyllableRow {
    const char* pinyin;
    const char* characters[4];
};

using Phrase = std::vector<Syllable>;

// The recordings of one set: syllables in each tone, two words for each pair of tones and
// phrases of three or four syllables (without 3-3 runs or neutral tones).
struct RecordingSet {
    const char* name;
    std::vector<SyllableRow> singles;
    std::vector<Phrase> words;
};

const RecordingSet kTuningSet = {
    "tuning",
    {
        {"ma", {"妈", "麻", "马", "骂"}},
        {"yi", {"衣", "姨", "椅", "意"}},
        {"ba", {"八", "拔", "把", "爸"}},
        {"tang", {"汤", "糖", "躺", "烫"}},
        {"fei", {"飞", "肥", "匪", "费"}},
        {"tong", {"通", "同", "桶", "痛"}},
        {"qi", {"七", "骑", "起", "气"}},
        {"wu", {"屋", "无", "五", "雾"}},
        {"hui", {"灰", "回", "毁", "会"}},
        {"shi", {"诗", "十", "使", "是"}},
        {"jie", {"街", "节", "姐", "借"}},
        {"yu", {"迂", "鱼", "雨", "玉"}},
    },
    {
        {{"今", "jin", 1}, {"天", "tian", 1}},
        {{"飞", "fei", 1}, {"机", "ji", 1}},
        {{"中", "zhong", 1}, {"国", "guo", 2}},
        {{"欢", "huan", 1}, {"迎", "ying", 2}},
        {{"开", "kai", 1}, {"始", "shi", 3}},
        {{"身", "shen", 1}, {"体", "ti", 3}},
        {{"音", "yin", 1}, {"乐", "yue", 4}},
        {{"工", "gong", 1}, {"作", "zuo", 4}},
        {{"明", "ming", 2}, {"天", "tian", 1}},
        {{"昨", "zuo", 2}, {"天", "tian", 1}},
        {{"银", "yin", 2}, {"行", "hang", 2}},
        {{"学", "xue", 2}, {"习", "xi", 2}},
        {{"没", "mei", 2}, {"有", "you", 3}},
        {{"啤", "pi", 2}, {"酒", "jiu", 3}},
        {{"学", "xue", 2}, {"校", "xiao", 4}},
        {{"愉", "yu", 2}, {"快", "kuai", 4}},
        {{"老", "lao", 3}, {"师", "shi", 1}},
        {{"北", "bei", 3}, {"京", "jing", 1}},
        {{"美", "mei", 3}, {"国", "guo", 2}},
        {{"语", "yu", 3}, {"言", "yan", 2}},
        {{"你", "ni", 3}, {"好", "hao", 3}},
        {{"水", "shui", 3}, {"果", "guo", 3}},
        {{"马", "ma", 3}, {"上", "shang", 4}},
        {{"考", "kao", 3}, {"试", "shi", 4}},
        {{"面", "mian", 4}, {"包", "bao", 1}},
        {{"唱", "chang", 4}, {"歌", "ge", 1}},
        {{"问", "wen", 4}, {"题", "ti", 2}},
        {{"大", "da", 4}, {"学", "xue", 2}},
        {{"电", "dian", 4}, {"影", "ying", 3}},
        {{"报", "bao", 4}, {"纸", "zhi", 3}},
        {{"再", "zai", 4}, {"见", "jian", 4}},
        {{"电", "dian", 4}, {"话", "hua", 4}},
        {{"他", "ta", 1}, {"喝", "he", 1}, {"茶", "cha", 2}},
        {{"明", "ming", 2}, {"天", "tian", 1}, {"见", "jian", 4}},
        {{"火", "huo", 3}, {"车", "che", 1}, {"站", "zhan", 4}},
        {{"电", "dian", 4}, {"视", "shi", 4}, {"台", "tai", 2}},
        {{"北", "bei", 3}, {"京", "jing", 1}, {"大", "da", 4}, {"学", "xue", 2}},
        {{"欢", "huan", 1}, {"迎", "ying", 2}, {"光", "guang", 1}, {"临", "lin", 2}},
    },
};

// Other syllables (more with a voiced initial: m, n, l), words and phrases than the tuning set.
const RecordingSet kHeldOutSet = {
    "held-out",
    {
        {"mao", {"猫", "毛", "卯", "帽"}},
        {"mi", {"眯", "迷", "米", "密"}},
        {"nian", {"蔫", "年", "碾", "念"}},
        {"lou", {"搂", "楼", "篓", "漏"}},
        {"luo", {"啰", "罗", "裸", "落"}},
        {"wen", {"温", "文", "稳", "问"}},
        {"yan", {"烟", "盐", "眼", "燕"}},
        {"you", {"优", "油", "有", "又"}},
        {"tu", {"突", "图", "土", "兔"}},
        {"shu", {"书", "熟", "鼠", "树"}},
        {"xiang", {"香", "详", "想", "向"}},
        {"chu", {"出", "除", "楚", "处"}},
    },
    {
        {{"公", "gong", 1}, {"司", "si", 1}},
        {{"咖", "ka", 1}, {"啡", "fei", 1}},
        {{"光", "guang", 1}, {"明", "ming", 2}},
        {{"家", "jia", 1}, {"庭", "ting", 2}},
        {{"英", "ying", 1}, {"语", "yu", 3}},
        {{"铅", "qian", 1}, {"笔", "bi", 3}},
        {{"商", "shang", 1}, {"店", "dian", 4}},
        {{"高", "gao", 1}, {"兴", "xing", 4}},
        {{"农", "nong", 2}, {"村", "cun", 1}},
        {{"房", "fang", 2}, {"间", "jian", 1}},
        {{"人", "ren", 2}, {"民", "min", 2}},
        {{"回", "hui", 2}, {"答", "da", 2}},
        {{"苹", "ping", 2}, {"果", "guo", 3}},
        {{"牛", "niu", 2}, {"奶", "nai", 3}},
        {{"同", "tong", 2}, {"意", "yi", 4}},
        {{"服", "fu", 2}, {"务", "wu", 4}},
        {{"首", "shou", 3}, {"都", "du", 1}},
        {{"每", "mei", 3}, {"天", "tian", 1}},
        {{"网", "wang", 3}, {"球", "qiu", 2}},
        {{"导", "dao", 3}, {"游", "you", 2}},
        {{"雨", "yu", 3}, {"伞", "san", 3}},
        {{"手", "shou", 3}, {"表", "biao", 3}},
        {{"主", "zhu", 3}, {"要", "yao", 4}},
        {{"比", "bi", 3}, {"赛", "sai", 4}},
        {{"汽", "qi", 4}, {"车", "che", 1}},
        {{"认", "ren", 4}, {"真", "zhen", 1}},
        {{"练", "lian", 4}, {"习", "xi", 2}},
        {{"复", "fu", 4}, {"杂", "za", 2}},
        {{"下", "xia", 4}, {"雨", "yu", 3}},
        {{"历", "li", 4}, {"史", "shi", 3}},
        {{"世", "shi", 4}, {"界", "jie", 4}},
        {{"运", "yun", 4}, {"动", "dong", 4}},
        {{"图", "tu", 2}, {"书", "shu", 1}, {"馆", "guan", 3}},
        {{"飞", "fei", 1}, {"机", "ji", 1}, {"场", "chang", 3}},
        {{"大", "da", 4}, {"学", "xue", 2}, {"生", "sheng", 1}},
        {{"中", "zhong", 1}, {"文", "wen", 2}, {"课", "ke", 4}},
        {{"星", "xing", 1}, {"期", "qi", 1}, {"天", "tian", 1}},
        {{"天", "tian", 1}, {"气", "qi", 4}, {"很", "hen", 3}, {"热", "re", 4}},
        {{"学", "xue", 2}, {"习", "xi", 2}, {"汉", "han", 4}, {"语", "yu", 3}},
        {{"我", "wo", 3}, {"爱", "ai", 4}, {"中", "zhong", 1}, {"国", "guo", 2}},
        {{"请", "qing", 3}, {"喝", "he", 1}, {"咖", "ka", 1}, {"啡", "fei", 1}},
        {{"美", "mei", 3}, {"丽", "li", 4}, {"花", "hua", 1}, {"园", "yuan", 2}},
    },
};

// How a learner's recording differs from espeak-ng's plain reading: espeak-ng's voice variant
// and options, a pitch range (SSML prosody), noise mixed in, and sox effects on the result.
struct Condition {
    const char* name = "";
    std::string variant{};  // "+f2"
    std::string options{};  // "-p 20"
    std::string range{};    // "x-high"
    double noise = 0.0;     // white noise amplitude, of full scale
    std::string effects{};  // "sinc 300-3400"
};

const Condition kConditions[] = {
    {.name = "plain"},
    {.name = "voice +f2", .variant = "+f2"},
    {.name = "voice +f4", .variant = "+f4"},
    {.name = "voice +m3", .variant = "+m3"},
    {.name = "voice +m7", .variant = "+m7"},
    {.name = "pitch 20", .options = "-p 20"},
    {.name = "pitch 80", .options = "-p 80"},
    {.name = "low voice +m3 -p 0", .variant = "+m3", .options = "-p 0"},
    {.name = "range narrow", .range = "low"},
    {.name = "range wide", .range = "x-high"},
    {.name = "speed 120", .options = "-s 120"},
    {.name = "speed 230", .options = "-s 230"},
    {.name = "noise", .noise = 0.03},
    {.name = "telephone band", .effects = "sinc 300-3400"},
    {.name = "gain -20 dB", .effects = "gain -20"},
    {.name = "gain +8 dB, clipped", .effects = "gain 8"},
    {.name = "reverb", .effects = "reverb 50"},
};

std::string spokenText(const std::vector<Syllable>& syllables) {
    std::string text;
    for (const Syllable& syllable : syllables) {
        text += (text.empty() ? "" : " ") + syllable.pinyin + std::to_string(syllable.tone);
    }
    return text;
}

std::string referenceText(const std::vector<Syllable>& syllables) {
    std::string text;
    for (const Syllable& syllable : syllables) {
        text += std::string(syllable.character) + "(" + syllable.pinyin +
                std::to_string(syllable.tone) + ")";
    }
    return text;
}

// The third-tone sandhi the app writes into its references: 3-3 is read 2-3.
std::vector<Syllable> withSandhi(std::vector<Syllable> syllables) {
    for (std::size_t i = 0; i + 1 < syllables.size(); ++i) {
        if (syllables[i].tone == 3 && syllables[i + 1].tone == 3) {
            syllables[i].tone = 2;
        }
    }
    return syllables;
}

std::vector<Item> itemsOf(const RecordingSet& set) {
    std::vector<Item> items;
    for (const SyllableRow& row : set.singles) {
        for (int tone = 1; tone <= 4; ++tone) {
            const std::vector<Syllable> syllable{{row.characters[tone - 1], row.pinyin, tone}};
            items.push_back({syllable, syllable});
        }
    }
    for (const Phrase& word : set.words) {
        items.push_back({word, withSandhi(word)});
    }
    return items;
}

// The reference with syllable `at` in `tone`; a single syllable also takes that tone's
// character (妈 spoken, 骂 given).
std::vector<Syllable> wrongReference(const RecordingSet& set, const Item& item, std::size_t at,
                                     int tone) {
    std::vector<Syllable> wrong = item.reference;
    wrong[at].tone = tone;
    if (item.reference.size() == 1) {
        for (const SyllableRow& row : set.singles) {
            if (row.pinyin == wrong[at].pinyin) {
                wrong[at].character = row.characters[tone - 1];
            }
        }
    }
    return wrong;
}

class ToneEvaluator {
public:
    bool open() { return session_.open(); }

    std::optional<json> evaluate(const std::string& pcm, const std::string& reference) {
        const std::clock_t started = std::clock();
        std::optional<json> result = session_.evaluate(pcm, reference);
        cpuSeconds_ += static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
        ++evaluations_;
        return result;
    }

    double cpuMsPerEvaluation() const {
        return evaluations_ == 0 ? 0.0 : 1000.0 * cpuSeconds_ / evaluations_;
    }

private:
    SoeBenchSession session_;
    int evaluations_ = 0;
    double cpuSeconds_ = 0.0;
};

// The utterance's tone score: the mean over its characters, unrounded.
double toneScore(const json& result) {
    double sum = 0.0;
    const std::vector<json> all = soeBenchCharacters(result);
    for (const json& character : all) {
        sum += character["toneScore"].get<double>();
    }
    return all.empty() ? 0.0 : sum / static_cast<double>(all.size());
}

std::string heardTones(const json& result) {
    std::string tones;
    for (const json& character : soeBenchCharacters(result)) {
        tones += std::to_string(character["toneSoundLike"].get<int>());
    }
    return tones;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

bool run(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// Speaks `pinyin` under `condition` into 16 kHz mono 16-bit PCM.
class Speaker {
public:
    explicit Speaker(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> speak(const std::string& pinyin, const Condition& condition) const {
        const std::string spoken = (folder_ / "spoken.wav").string();
        const std::string pcm = (folder_ / "spoken.pcm").string();
        const std::string text = condition.range.empty()
                                     ? pinyin
                                     : "<speak><prosody range=\"" + condition.range + "\">" +
                                           pinyin + "</prosody></speak>";
        const std::string format = " -r 16000 -c 1 -b 16 -e signed-integer ";
        if (!run("espeak-ng -m -v cmn-latn-pinyin" + condition.variant + " " + condition.options +
                 " --stdout '" + text + "' | sox -q -t wav - " + format + "'" + spoken + "'")) {
            return std::nullopt;
        }
        // Noise of the recording's own length, mixed in before the effects.
        const std::string input = condition.noise > 0.0
                                      ? "-m -v 1 '" + spoken + "' -v " +
                                            std::to_string(condition.noise) +
                                            " \"|sox -n -r 16000 -c 1 -p synth " +
                                            std::to_string(secondsOf(spoken)) + " whitenoise\""
                                      : "'" + spoken + "'";
        if (!run("sox -q " + input + format + "-t raw '" + pcm + "' " + condition.effects)) {
            return std::nullopt;
        }
        return readFile(pcm);
    }

private:
    static double secondsOf(const std::string& wav) {
        constexpr double kBytesPerSecond = 32000.0;
        constexpr std::uintmax_t kHeaderBytes = 44;
        const std::uintmax_t size = std::filesystem::file_size(wav);
        return static_cast<double>(size > kHeaderBytes ? size - kHeaderBytes : 0) / kBytesPerSecond;
    }

    std::filesystem::path folder_;
};

double percent(int part, int whole) {
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

struct Tally {
    int pairs = 0;
    int rightHigher = 0;
    int singles = 0;
    int singlesHeard = 0;
    int wordSyllables = 0;
    int wordSyllablesHeard = 0;
};

// Evaluates one set under one condition; nullopt when a recording could not be made or scored.
std::optional<Tally> measure(const RecordingSet& set, const Condition& condition,
                             const Speaker& speaker, ToneEvaluator& evaluator, bool details) {
    Tally tally;
    for (const Item& item : itemsOf(set)) {
        const std::optional<std::string> pcm = speaker.speak(spokenText(item.spoken), condition);
        const std::optional<json> right =
            pcm ? evaluator.evaluate(*pcm, referenceText(item.reference)) : std::nullopt;
        if (!right) {
            std::fprintf(stderr, "soe_tone_accuracy: no result for %s (%s)\n",
                         spokenText(item.spoken).c_str(), condition.name);
            return std::nullopt;
        }
        const std::string heard = heardTones(*right);
        std::string expected;
        for (const Syllable& syllable : item.reference) {
            expected += std::to_string(syllable.tone);
        }
        for (std::size_t i = 0; i < expected.size() && i < heard.size(); ++i) {
            const int same = expected[i] == heard[i] ? 1 : 0;
            if (item.reference.size() == 1) {
                ++tally.singles;
                tally.singlesHeard += same;
            } else {
                ++tally.wordSyllables;
                tally.wordSyllablesHeard += same;
            }
        }
        const double rightScore = toneScore(*right);
        std::string wrongScores;
        for (std::size_t at = 0; at < item.reference.size(); ++at) {
            for (int tone = 1; tone <= 4; ++tone) {
                if (tone == item.reference[at].tone) {
                    continue;
                }
                const std::optional<json> wrong =
                    evaluator.evaluate(*pcm, referenceText(wrongReference(set, item, at, tone)));
                const double wrongScore = wrong ? toneScore(*wrong) : 100.0;
                ++tally.pairs;
                tally.rightHigher += rightScore > wrongScore ? 1 : 0;
                // Appended, not `" " + score`: GCC 12 at -O3 takes that for an overlapping copy.
                wrongScores.append(" ").append(std::to_string(static_cast<int>(wrongScore)));
            }
        }
        if (details) {
            std::printf("%-24s reference %-4s heard %-4s tone score %5.1f, wrong:%s\n",
                        spokenText(item.spoken).c_str(), expected.c_str(), heard.c_str(),
                        rightScore, wrongScores.c_str());
        }
    }
    return tally;
}

void printRow(const char* name, const Tally& tally) {
    std::printf("%-22s %5.1f %% of %4d   %5.1f %% of %3d   %5.1f %% of %3d\n", name,
                percent(tally.rightHigher, tally.pairs), tally.pairs,
                percent(tally.singlesHeard, tally.singles), tally.singles,
                percent(tally.wordSyllablesHeard, tally.wordSyllables), tally.wordSyllables);
}

void add(Tally& total, const Tally& tally) {
    total.pairs += tally.pairs;
    total.rightHigher += tally.rightHigher;
    total.singles += tally.singles;
    total.singlesHeard += tally.singlesHeard;
    total.wordSyllables += tally.wordSyllables;
    total.wordSyllablesHeard += tally.wordSyllablesHeard;
}

struct Options {
    std::string set;
    std::string condition;
    bool details = false;
};

std::optional<Options> parseOptions(std::span<char*> arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--details") {
            options.details = true;
        } else if (argument == "--set" && hasValue) {
            options.set = arguments[++i];
        } else if (argument == "--condition" && hasValue) {
            options.condition = arguments[++i];
        } else {
            return std::nullopt;
        }
    }
    const bool knownSet =
        options.set.empty() || options.set == kTuningSet.name || options.set == kHeldOutSet.name;
    const bool knownCondition =
        options.condition.empty() ||
        std::ranges::any_of(kConditions, [&options](const Condition& condition) {
            return options.condition == condition.name;
        });
    if (!knownSet || !knownCondition) {
        return std::nullopt;
    }
    return options;
}

// Every set and condition the options select; false when one failed.
bool measureAll(const Options& options, const Speaker& speaker, ToneEvaluator& evaluator) {
    for (const RecordingSet* set : {&kTuningSet, &kHeldOutSet}) {
        if (!options.set.empty() && options.set != set->name) {
            continue;
        }
        std::printf(
            "\ntones, %s set: right reference higher, singles heard, word syllables "
            "heard\n",
            set->name);
        Tally total;
        for (const Condition& condition : kConditions) {
            if (!options.condition.empty() && options.condition != condition.name) {
                continue;
            }
            const std::optional<Tally> tally =
                measure(*set, condition, speaker, evaluator, options.details);
            if (!tally) {
                return false;
            }
            printRow(condition.name, *tally);
            std::fflush(stdout);
            add(total, *tally);
        }
        printRow("all conditions", total);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options =
        parseOptions(std::span<char*>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!options) {
        std::fprintf(stderr,
                     "usage: soe_tone_accuracy [--set tuning|held-out] "
                     "[--condition NAME] [--details]\n");
        return 2;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "soe_tones_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("soe_tone_accuracy: no temporary folder");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    ToneEvaluator evaluator;
    if (!evaluator.open()) {
        std::fprintf(stderr, "soe_tone_accuracy: the engine model did not start\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    const bool measured = measureAll(*options, Speaker(folder), evaluator);
    std::filesystem::remove_all(folder);
    if (!measured) {
        return 1;
    }
    std::printf("engine CPU time per evaluation: %.2f ms\n", evaluator.cpuMsPerEvaluation());
    return 0;
}
