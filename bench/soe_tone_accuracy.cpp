// How well the engine stand-in hears tones: single syllables in the four tones and two-syllable
// words over the tone pairs, spoken by espeak-ng into a temporary folder, each evaluated against
// its right reference and against references with one syllable in another tone. Prints the
// share of right-against-wrong pairs in which the right reference gets the higher tone score,
// and the share of single syllables heard in the tone they were spoken in.
//   soe_tone_accuracy [--details]   --details: one line per recording
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "soe.h"

namespace {

using nlohmann::json;

const std::string kLang = "zh-cmn-Hans-CN";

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

const SyllableRow kSingles[] = {
    {"ma", {"妈", "麻", "马", "骂"}},  {"yi", {"衣", "姨", "椅", "意"}},
    {"ba", {"八", "拔", "把", "爸"}},  {"tang", {"汤", "糖", "躺", "烫"}},
    {"fei", {"飞", "肥", "匪", "费"}}, {"tong", {"通", "同", "桶", "痛"}},
    {"qi", {"七", "骑", "起", "气"}},  {"wu", {"屋", "无", "五", "雾"}},
    {"hui", {"灰", "回", "毁", "会"}}, {"shi", {"诗", "十", "使", "是"}},
    {"jie", {"街", "节", "姐", "借"}}, {"yu", {"迂", "鱼", "雨", "玉"}},
};

// Two words for each pair of tones.
const std::vector<std::vector<Syllable>> kWords = {
    {{"今", "jin", 1}, {"天", "tian", 1}},  {{"飞", "fei", 1}, {"机", "ji", 1}},
    {{"中", "zhong", 1}, {"国", "guo", 2}}, {{"欢", "huan", 1}, {"迎", "ying", 2}},
    {{"开", "kai", 1}, {"始", "shi", 3}},   {{"身", "shen", 1}, {"体", "ti", 3}},
    {{"音", "yin", 1}, {"乐", "yue", 4}},   {{"工", "gong", 1}, {"作", "zuo", 4}},
    {{"明", "ming", 2}, {"天", "tian", 1}}, {{"昨", "zuo", 2}, {"天", "tian", 1}},
    {{"银", "yin", 2}, {"行", "hang", 2}},  {{"学", "xue", 2}, {"习", "xi", 2}},
    {{"没", "mei", 2}, {"有", "you", 3}},   {{"啤", "pi", 2}, {"酒", "jiu", 3}},
    {{"学", "xue", 2}, {"校", "xiao", 4}},  {{"愉", "yu", 2}, {"快", "kuai", 4}},
    {{"老", "lao", 3}, {"师", "shi", 1}},   {{"北", "bei", 3}, {"京", "jing", 1}},
    {{"美", "mei", 3}, {"国", "guo", 2}},   {{"语", "yu", 3}, {"言", "yan", 2}},
    {{"你", "ni", 3}, {"好", "hao", 3}},    {{"水", "shui", 3}, {"果", "guo", 3}},
    {{"马", "ma", 3}, {"上", "shang", 4}},  {{"考", "kao", 3}, {"试", "shi", 4}},
    {{"面", "mian", 4}, {"包", "bao", 1}},  {{"唱", "chang", 4}, {"歌", "ge", 1}},
    {{"问", "wen", 4}, {"题", "ti", 2}},    {{"大", "da", 4}, {"学", "xue", 2}},
    {{"电", "dian", 4}, {"影", "ying", 3}}, {{"报", "bao", 4}, {"纸", "zhi", 3}},
    {{"再", "zai", 4}, {"见", "jian", 4}},  {{"电", "dian", 4}, {"话", "hua", 4}},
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
    if (syllables.size() == 2 && syllables[0].tone == 3 && syllables[1].tone == 3) {
        syllables[0].tone = 2;
    }
    return syllables;
}

std::vector<Item> testItems() {
    std::vector<Item> items;
    for (const SyllableRow& row : kSingles) {
        for (int tone = 1; tone <= 4; ++tone) {
            const std::vector<Syllable> syllable{{row.characters[tone - 1], row.pinyin, tone}};
            items.push_back({syllable, syllable});
        }
    }
    for (const std::vector<Syllable>& word : kWords) {
        items.push_back({word, withSandhi(word)});
    }
    return items;
}

// The reference with syllable `at` in `tone`; a single syllable also takes that tone's
// character (妈 spoken, 骂 given).
std::vector<Syllable> wrongReference(const Item& item, std::size_t at, int tone) {
    std::vector<Syllable> wrong = item.reference;
    wrong[at].tone = tone;
    if (item.reference.size() == 1) {
        for (const SyllableRow& row : kSingles) {
            if (row.pinyin == wrong[at].pinyin) {
                wrong[at].character = row.characters[tone - 1];
            }
        }
    }
    return wrong;
}

std::string soeCall(int (*call)(char*, int, const char*), const json& request, int capacity) {
    std::vector<char> reply(static_cast<std::size_t>(capacity) + 1, '\0');
    call(reply.data(), capacity, request.dump().c_str());
    return reply.data();
}

class ToneEvaluator {
public:
    bool open() {
        const std::string config = std::string(SONARA_RUN_DIR) + "/model/soe/" + kLang + "/config";
        return json::parse(soeCall(soe_init_model, {{"config_path", config}, {"lang", kLang}},
                                   20000))["error_code"] == 0 &&
               json::parse(soeCall(soe_init_session, {{"lang", kLang}, {"uuid", previous_}},
                                   20000))["error_code"] == 0;
    }

    std::optional<json> evaluate(const std::string& pcm, const std::string& reference) {
        const std::string id = "tone" + std::to_string(++evaluations_);
        const json reset =
            json::parse(soeCall(soe_reset_session,
                                {{"lang", kLang},
                                 {"format", "pcm"},
                                 {"sample_rate", "16000"},
                                 {"new_id", id},
                                 {"old_id", previous_},
                                 {"params", {{"mode", "chapter"}, {"refText", reference}}}},
                                20000));
        if (reset["error_code"] != 0) {
            return std::nullopt;
        }
        previous_ = id;
        std::vector<char> reply(102401);
        for (std::size_t offset = 0; offset < pcm.size(); offset += 7680) {
            const std::size_t size = std::min<std::size_t>(7680, pcm.size() - offset);
            const json request = {{"uuid", id}, {"wav_data_size", size}};
            soe_set_data(reply.data(), 102400, request.dump().c_str(), pcm.data() + offset);
        }
        json result = json::parse(soeCall(soe_get_result, {{"uuid", id}}, 1024000));
        if (result["error_code"] != 0) {
            return std::nullopt;
        }
        return result["result"];
    }

private:
    std::string previous_ = "init_" + kLang;
    int evaluations_ = 0;
};

std::vector<json> characters(const json& result) {
    std::vector<json> all;
    for (const json& sentence : result["sentenceInfo"]) {
        for (const json& character : sentence["characters"]) {
            all.push_back(character);
        }
    }
    return all;
}

// The utterance's tone score: the mean over its characters, unrounded.
double toneScore(const json& result) {
    double sum = 0.0;
    const std::vector<json> all = characters(result);
    for (const json& character : all) {
        sum += character["toneScore"].get<double>();
    }
    return all.empty() ? 0.0 : sum / static_cast<double>(all.size());
}

std::string heardTones(const json& result) {
    std::string tones;
    for (const json& character : characters(result)) {
        tones += std::to_string(character["toneSoundLike"].get<int>());
    }
    return tones;
}

std::optional<std::string> speak(const std::filesystem::path& folder, const std::string& pinyin) {
    const std::filesystem::path pcm = folder / "spoken.pcm";
    const std::string command = "espeak-ng -v cmn-latn-pinyin --stdout '" + pinyin +
                                "' | sox -q -t wav - -r 16000 -c 1 -b 16 -e signed-integer "
                                "-t raw '" +
                                pcm.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    std::ifstream file(pcm, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

double percent(int part, int whole) {
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

}  // namespace

int main(int argc, char** argv) {
    const bool details = argc > 1 && std::strcmp(argv[1], "--details") == 0;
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
    int pairs = 0;
    int rightHigher = 0;
    int singles = 0;
    int singlesHeard = 0;
    int wordSyllables = 0;
    int wordSyllablesHeard = 0;
    bool failed = false;
    for (const Item& item : testItems()) {
        const std::optional<std::string> pcm = speak(folder, spokenText(item.spoken));
        const std::optional<json> right =
            pcm ? evaluator.evaluate(*pcm, referenceText(item.reference)) : std::nullopt;
        if (!right) {
            std::fprintf(stderr, "soe_tone_accuracy: no result for %s\n",
                         spokenText(item.spoken).c_str());
            failed = true;
            break;
        }
        const std::string heard = heardTones(*right);
        std::string expected;
        for (const Syllable& syllable : item.reference) {
            expected += std::to_string(syllable.tone);
        }
        for (std::size_t i = 0; i < expected.size() && i < heard.size(); ++i) {
            const bool same = expected[i] == heard[i];
            if (item.reference.size() == 1) {
                ++singles;
                singlesHeard += same ? 1 : 0;
            } else {
                ++wordSyllables;
                wordSyllablesHeard += same ? 1 : 0;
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
                    evaluator.evaluate(*pcm, referenceText(wrongReference(item, at, tone)));
                const double wrongScore = wrong ? toneScore(*wrong) : 100.0;
                ++pairs;
                rightHigher += rightScore > wrongScore ? 1 : 0;
                // Appended, not `" " + score`: GCC 12 at -O3 takes that for an overlapping copy.
                wrongScores.append(" ").append(std::to_string(static_cast<int>(wrongScore)));
            }
        }
        if (details) {
            std::printf("%-12s reference %s heard %s tone score %5.1f, wrong:%s\n",
                        spokenText(item.spoken).c_str(), expected.c_str(), heard.c_str(),
                        rightScore, wrongScores.c_str());
        }
    }
    std::filesystem::remove_all(folder);
    if (failed) {
        return 1;
    }
    std::printf("tone: right reference scores higher   %3d of %3d pairs      %5.1f %%\n",
                rightHigher, pairs, percent(rightHigher, pairs));
    std::printf("tone: heard as spoken, single syllables %3d of %3d           %5.1f %%\n",
                singlesHeard, singles, percent(singlesHeard, singles));
    std::printf("tone: heard as spoken, word syllables   %3d of %3d           %5.1f %%\n",
                wordSyllablesHeard, wordSyllables, percent(wordSyllablesHeard, wordSyllables));
    return 0;
}
