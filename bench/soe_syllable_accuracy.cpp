// How well the engine stand-in hears which syllable was read: pairs of syllables that differ in
// one part of a confusion group (z/zh, an/ang, ...), each spoken by espeak-ng under voices and
// speeds the stand-in was not tuned on, evaluated against its right reference and against the
// other syllable of the pair. Prints per group and condition the share of pairs in which the
// right reference scores that part higher; then what audio that is not Mandarin speech scores.
//   soe_syllable_accuracy [--details]   --details: one line per pair that went wrong
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "soe_bench_session.h"

namespace {

using nlohmann::json;

struct ConfusionGroup {
    const char* name;
    // Decides which phoneme partScore reads: the first when true, the last when false.
    bool initial;  // the pairs differ in their initial; otherwise in their final
    std::vector<std::pair<std::string, std::string>> pairs;
};

// The syllables carry no tone here; main appends one to each reading. Both sides of a pair may
// differ only in the part the flag names, since no other part is compared.
const std::vector<ConfusionGroup> kGroups = {
    {"z/zh", true, {{"zao", "zhao"}, {"zuo", "zhuo"}, {"zan", "zhan"}}},
    {"c/ch", true, {{"cao", "chao"}, {"cun", "chun"}, {"ceng", "cheng"}}},
    {"s/sh", true, {{"sao", "shao"}, {"sou", "shou"}, {"suo", "shuo"}}},
    {"n/l", true, {{"nao", "lao"}, {"nong", "long"}, {"nian", "lian"}}},
    {"f/h", true, {{"fang", "hang"}, {"fou", "hou"}, {"fen", "hen"}}},
    {"r/l", true, {{"rao", "lao"}, {"rang", "lang"}, {"ruan", "luan"}}},
    {"an/ang", false, {{"tan", "tang"}, {"zan", "zang"}, {"kan", "kang"}}},
    {"en/eng", false, {{"gen", "geng"}, {"ren", "reng"}, {"sen", "seng"}}},
    {"in/ing", false, {{"min", "ming"}, {"pin", "ping"}, {"jin", "jing"}}},
};

// Voices, variants and speeds other than the ones the stand-in renders and was tuned on.
struct Condition {
    const char* name;
    // Options pasted into the espeak-ng call, so besides the voice it may carry a speed (-s) or a
    // pitch (-p).
    const char* voice;
};
// Each of the last four rows repeats a voice from above with one option added, so its column can
// be read against that voice's own: s230 against +m2, p80 against +anika. Names longer than eight
// characters would push the table's columns out of line.
const Condition kConditions[] = {
    {"+m2", "-v cmn-latn-pinyin+m2"},
    {"+m5", "-v cmn-latn-pinyin+m5"},
    {"+belinda", "-v cmn-latn-pinyin+belinda"},
    {"+anika", "-v cmn-latn-pinyin+anika"},
    {"+john", "-v cmn-latn-pinyin+john"},
    {"+edward", "-v cmn-latn-pinyin+edward"},
    {"+klatt", "-v cmn-latn-pinyin+klatt"},
    {"s230", "-v cmn-latn-pinyin+m2 -s 230"},
    {"s130", "-v cmn-latn-pinyin+belinda -s 130"},
    {"p25", "-v cmn-latn-pinyin+m5 -p 25"},
    {"p80", "-v cmn-latn-pinyin+anika -p 80"},
};

// reference("zao", 1) gives "字(zao1)". The character stays the same for every syllable, so the
// right and the wrong reference differ in their pinyin alone.
std::string reference(const std::string& pinyin, int tone) {
    return "字(" + pinyin + std::to_string(tone) + ")";
}

// The score of the part the pair differs in, of the only character.
std::optional<int> partScore(const std::optional<json>& result, bool initial) {
    if (!result) {
        return std::nullopt;
    }
    // Kept in a local because the reference to the phonemes below points into it.
    const std::vector<json> characters = soeBenchCharacters(*result);
    // Without exactly one character and at least one phoneme there is no part to compare, so the
    // reading counts as having no result instead of a score of 0.
    if (characters.size() != 1 || characters[0]["phonemes"].empty()) {
        return std::nullopt;
    }
    const json& phonemes = characters[0]["phonemes"];
    return (initial ? phonemes.front() : phonemes.back())["score"].get<int>();
}

double percent(int part, int whole) {
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

// The length is passed along with the pointer because samples contain zero bytes: 16000 samples of
// silence become a string of 32000 bytes, not an empty one.
std::string pcmOf(const std::vector<int16_t>& samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size() * 2};
}

// Audio that is no Mandarin speech, one second of each.
std::vector<std::pair<std::string, std::string>> notMandarin(const std::filesystem::path& folder) {
    std::vector<int16_t> silence(16000, 0);
    std::vector<int16_t> noise;
    std::vector<int16_t> hum;
    // A fixed start value makes the noise the same in every run, so its score can be compared
    // between runs. The unsigned arithmetic wraps around by design.
    uint32_t state = 12345;
    for (int i = 0; i < 16000; ++i) {
        state = state * 1664525U + 1013904223U;
        // The upper 16 bits, 0 to 65535, are shifted to -32768 to 32767 and divided by 4, which
        // leaves noise between -8192 and 8191, a quarter of full scale.
        noise.push_back(static_cast<int16_t>((static_cast<int32_t>(state >> 16) - 32768) / 4));
        hum.push_back(
            static_cast<int16_t>(0.3 * 32767.0 * std::sin(2.0 * M_PI * 180.0 * i / 16000.0)));
    }
    std::vector<std::pair<std::string, std::string>> cases = {
        {"silence", pcmOf(silence)}, {"noise", pcmOf(noise)}, {"hum", pcmOf(hum)}};
    // When espeak-ng gives no English reading, this case is left out without making the run fail.
    if (const std::optional<std::string> english = soeBenchSpeak(folder, "-v en", "hello world")) {
        cases.emplace_back("english", *english);
    }
    return cases;
}

}  // namespace

int main(int argc, char** argv) {
    const bool details = argc > 1 && std::strcmp(argv[1], "--details") == 0;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "soe_syllables_XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern itself, so folder can only be set from
    // it afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("soe_syllable_accuracy: no temporary folder");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    SoeBenchSession session;
    if (!session.open()) {
        std::fprintf(stderr, "soe_syllable_accuracy: the engine model did not start\n");
        // The folder already exists by now, so this early return has to remove it too.
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::printf("%-8s", "group");
    for (const Condition& condition : kConditions) {
        std::printf(" %8s", condition.name);
    }
    std::printf("   all pairs\n");
    int allRight = 0;
    int allPairs = 0;
    // A failed reading does not stop the run; it only turns the exit status into 1 at the end.
    bool failed = false;
    for (const ConfusionGroup& group : kGroups) {
        std::printf("%-8s", group.name);
        int groupRight = 0;
        int groupPairs = 0;
        for (const Condition& condition : kConditions) {
            int right = 0;
            int pairs = 0;
            // Starts again for each condition, so every column speaks the same syllables in the
            // same tones: for z/zh zao1, zhao2, zuo3, zhuo4, zan1, zhan2.
            int tone = 0;
            for (const auto& [one, other] : group.pairs) {
                // Both directions are spoken, so a preference for one side gains nothing: if z
                // scored higher whatever was said, 3 of the 6 readings would be right, 50%.
                for (const auto& [said, wrong] : {std::pair{one, other}, std::pair{other, one}}) {
                    tone = tone % 4 + 1;
                    const std::optional<std::string> pcm =
                        soeBenchSpeak(folder, condition.voice, said + std::to_string(tone));
                    // Both references are scored on the same recording, so a difference comes from
                    // the reference and not from the speech.
                    const std::optional<int> rightScore = partScore(
                        pcm ? session.evaluate(*pcm, reference(said, tone)) : std::nullopt,
                        group.initial);
                    const std::optional<int> wrongScore = partScore(
                        pcm ? session.evaluate(*pcm, reference(wrong, tone)) : std::nullopt,
                        group.initial);
                    if (!rightScore || !wrongScore) {
                        std::fprintf(stderr, "soe_syllable_accuracy: no result for %s%d (%s)\n",
                                     said.c_str(), tone, condition.name);
                        failed = true;
                        // The reading is left out of the pairs as well, so the shares cover only
                        // readings with two scores.
                        continue;
                    }
                    ++pairs;
                    // A tie counts as wrong, and the --details line below uses the exact opposite
                    // test.
                    right += *rightScore > *wrongScore ? 1 : 0;
                    if (details && *rightScore <= *wrongScore) {
                        std::fprintf(stderr, "  %s: %s%d scores %d, as %s %d\n", condition.name,
                                     said.c_str(), tone, *rightScore, wrong.c_str(), *wrongScore);
                    }
                }
            }
            std::printf(" %7.0f%%", percent(right, pairs));
            groupRight += right;
            groupPairs += pairs;
        }
        std::printf("   %3d of %3d %5.1f %%\n", groupRight, groupPairs,
                    percent(groupRight, groupPairs));
        // With every reading scored, a group has 6 readings in 11 conditions, 66 pairs, and the 9
        // groups together 594.
        allRight += groupRight;
        allPairs += groupPairs;
    }
    std::printf("syllables: right reference scores the part higher %4d of %4d pairs %5.1f %%\n",
                allRight, allPairs, percent(allRight, allPairs));
    for (const auto& [what, pcm] : notMandarin(folder)) {
        const std::optional<json> result = session.evaluate(pcm, "妈(ma1)");
        if (!result) {
            failed = true;
            continue;
        }
        // The highest tone score of the characters, since one high score is enough to show that
        // such audio can pass for a tone. It stays 0 if the result has no characters.
        double bestTone = 0.0;
        for (const json& character : soeBenchCharacters(*result)) {
            bestTone = std::max(bestTone, character["toneScore"].get<double>());
        }
        std::printf("not Mandarin: %-8s read as 妈  overall %5.1f  best tone score %5.1f\n",
                    what.c_str(), (*result)["overall"].get<double>(), bestTone);
    }
    std::filesystem::remove_all(folder);
    return failed ? 1 : 0;
}
