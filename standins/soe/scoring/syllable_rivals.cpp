/*
 * Builds, for one toneless pinyin syllable, the lists of other syllables that a reading of it is
 * compared with. The syllable is split once into initial and final; most candidates come from
 * swapping one of those parts, and the unrelated ones come from a fixed list filtered by initial
 * and by rhyme. Every candidate passes through one filter that checks it against the syllable
 * table, so the swaps may freely form spellings that do not exist. Nothing is kept between calls,
 * and a list stays empty when no candidate survives.
 */
#include "syllable_rivals.h"

#include <algorithm>
#include <array>
#include <utility>

#include "reference_text.h"

namespace soe {

namespace {

// Must stay in ascending byte order, because the lookup is a binary search. The array size has to
// change with the entries: a size larger than the list would leave empty strings at the end, which
// breaks the order.
constexpr std::array<std::string_view, 410> kSyllables{
    "a",     "ai",   "an",    "ang",   "ao",     "ba",    "bai",   "ban",   "bang",   "bao",
    "bei",   "ben",  "beng",  "bi",    "bian",   "biao",  "bie",   "bin",   "bing",   "bo",
    "bu",    "ca",   "cai",   "can",   "cang",   "cao",   "ce",    "cen",   "ceng",   "cha",
    "chai",  "chan", "chang", "chao",  "che",    "chen",  "cheng", "chi",   "chong",  "chou",
    "chu",   "chua", "chuai", "chuan", "chuang", "chui",  "chun",  "chuo",  "ci",     "cong",
    "cou",   "cu",   "cuan",  "cui",   "cun",    "cuo",   "da",    "dai",   "dan",    "dang",
    "dao",   "de",   "dei",   "den",   "deng",   "di",    "dian",  "diao",  "die",    "ding",
    "diu",   "dong", "dou",   "du",    "duan",   "dui",   "dun",   "duo",   "e",      "ei",
    "en",    "eng",  "er",    "fa",    "fan",    "fang",  "fei",   "fen",   "feng",   "fo",
    "fou",   "fu",   "ga",    "gai",   "gan",    "gang",  "gao",   "ge",    "gei",    "gen",
    "geng",  "gong", "gou",   "gu",    "gua",    "guai",  "guan",  "guang", "gui",    "gun",
    "guo",   "ha",   "hai",   "han",   "hang",   "hao",   "he",    "hei",   "hen",    "heng",
    "hong",  "hou",  "hu",    "hua",   "huai",   "huan",  "huang", "hui",   "hun",    "huo",
    "ji",    "jia",  "jian",  "jiang", "jiao",   "jie",   "jin",   "jing",  "jiong",  "jiu",
    "ju",    "juan", "jue",   "jun",   "ka",     "kai",   "kan",   "kang",  "kao",    "ke",
    "kei",   "ken",  "keng",  "kong",  "kou",    "ku",    "kua",   "kuai",  "kuan",   "kuang",
    "kui",   "kun",  "kuo",   "la",    "lai",    "lan",   "lang",  "lao",   "le",     "lei",
    "leng",  "li",   "lia",   "lian",  "liang",  "liao",  "lie",   "lin",   "ling",   "liu",
    "lo",    "long", "lou",   "lu",    "luan",   "lun",   "luo",   "lv",    "lve",    "ma",
    "mai",   "man",  "mang",  "mao",   "me",     "mei",   "men",   "meng",  "mi",     "mian",
    "miao",  "mie",  "min",   "ming",  "miu",    "mo",    "mou",   "mu",    "na",     "nai",
    "nan",   "nang", "nao",   "ne",    "nei",    "nen",   "neng",  "ni",    "nian",   "niang",
    "niao",  "nie",  "nin",   "ning",  "niu",    "nong",  "nou",   "nu",    "nuan",   "nuo",
    "nv",    "nve",  "o",     "ou",    "pa",     "pai",   "pan",   "pang",  "pao",    "pei",
    "pen",   "peng", "pi",    "pian",  "piao",   "pie",   "pin",   "ping",  "po",     "pou",
    "pu",    "qi",   "qia",   "qian",  "qiang",  "qiao",  "qie",   "qin",   "qing",   "qiong",
    "qiu",   "qu",   "quan",  "que",   "qun",    "ra",    "ran",   "rang",  "rao",    "re",
    "ren",   "reng", "ri",    "rong",  "rou",    "ru",    "rua",   "ruan",  "rui",    "run",
    "ruo",   "sa",   "sai",   "san",   "sang",   "sao",   "se",    "sen",   "seng",   "sha",
    "shai",  "shan", "shang", "shao",  "she",    "shei",  "shen",  "sheng", "shi",    "shou",
    "shu",   "shua", "shuai", "shuan", "shuang", "shui",  "shun",  "shuo",  "si",     "song",
    "sou",   "su",   "suan",  "sui",   "sun",    "suo",   "ta",    "tai",   "tan",    "tang",
    "tao",   "te",   "teng",  "ti",    "tian",   "tiao",  "tie",   "ting",  "tong",   "tou",
    "tu",    "tuan", "tui",   "tun",   "tuo",    "wa",    "wai",   "wan",   "wang",   "wei",
    "wen",   "weng", "wo",    "wu",    "xi",     "xia",   "xian",  "xiang", "xiao",   "xie",
    "xin",   "xing", "xiong", "xiu",   "xu",     "xuan",  "xue",   "xun",   "ya",     "yan",
    "yang",  "yao",  "ye",    "yi",    "yin",    "ying",  "yo",    "yong",  "you",    "yu",
    "yuan",  "yue",  "yun",   "za",    "zai",    "zan",   "zang",  "zao",   "ze",     "zei",
    "zen",   "zeng", "zha",   "zhai",  "zhan",   "zhang", "zhao",  "zhe",   "zhei",   "zhen",
    "zheng", "zhi",  "zhong", "zhou",  "zhu",    "zhua",  "zhuai", "zhuan", "zhuang", "zhui",
    "zhun",  "zhuo", "zi",    "zong",  "zou",    "zu",    "zuan",  "zui",   "zun",    "zuo",
};

// Each pair is read in both directions, and a sound may stand in several pairs: "l" is in two, so
// "lan" gets both "nan" and "ran".
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kInitialPartners{
    {{"z", "zh"}, {"c", "ch"}, {"s", "sh"}, {"n", "l"}, {"f", "h"}, {"r", "l"}}};
// Ends of finals that learners swap: the front and back nasals.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kFinalPartners{
    {{"an", "ang"}, {"en", "eng"}, {"in", "ing"}}};
// None of these occurs in kInitialPartners, so a syllable cannot land in both the initial and the
// otherInitial list.
constexpr std::array<std::string_view, 3> kContrastInitials{"b", "m", "d"};
constexpr std::array<std::string_view, 3> kContrastFinals{"a", "i", "u"};
// The eight differ from one another in initial and in rhyme, so an expected syllable rules out at
// most one by its initial and one by its rhyme, and at least six remain. Keep both properties when
// replacing an entry.
constexpr std::array<std::string_view, 8> kUnrelated{"ge",  "xiu", "pao",  "dong",
                                                     "mei", "zhu", "kuan", "sa"};

// Drops the expected syllable itself, spellings that are no syllable and repeats within this one
// list; the order of insertion is kept. For "ba", the contrast initial "b" gives "ba" again, which
// is dropped here.
void addIfSyllable(std::vector<std::string>& into, std::string candidate,
                   const std::string& itself) {
    if (candidate != itself && isMandarinSyllable(candidate) &&
        std::find(into.begin(), into.end(), candidate) == into.end()) {
        into.push_back(std::move(candidate));
    }
}

// The rhyme a syllable is heard with: its final as it sounds, without the glide it may start
// with. The spelling hides a shared rhyme ("you" and "xiu" both end in "ou", "gui" in "ei").
std::string rhymeOf(const SyllableParts& parts) {
    const std::string_view initial = parts.initial;
    std::string sound = parts.finalPart;
    const bool palatal = initial == "j" || initial == "q" || initial == "x" || initial == "y";
    // After these initials a written "u" sounds as "v", so "xue" becomes "ve" and "xu" becomes
    // "v", apart from the "u" of "zhu". This has to come before the "un" case below, or "xun"
    // would turn into "uen" instead of "vn".
    if (palatal && sound.starts_with('u')) {
        sound = "v" + sound.substr(1);
    } else if (initial == "y" && !sound.starts_with('i')) {
        // The "y" stands for the glide itself: "you" becomes "iou", while "yi" and "ying" already
        // start with their vowel and stay as they are.
        sound = "i" + sound;
    } else if (initial == "w" && sound != "u") {
        sound = "u" + sound;
    } else if (sound == "iu" || sound == "ui" || sound == "un") {
        // These three spellings leave out their main vowel. It is put back so that the glide can
        // be cut off below: "gui" goes from "ui" to "uei" to "ei".
        sound = sound == "iu" ? "iou" : (sound == "ui" ? "uei" : "uen");
    }
    const auto among = [](char letter, std::string_view letters) {
        return letters.find(letter) != std::string_view::npos;
    };
    // The first letter is a glide only when another vowel follows. "ian" loses its "i" and gives
    // "an", but "ing", "vn" and a lone "u" keep theirs, since it is the vowel of the rhyme.
    const bool glide = sound.size() > 1 && among(sound[0], "iuv") && among(sound[1], "aeiouv");
    return glide ? sound.substr(1) : sound;
}

bool endsWith(std::string_view text, std::string_view end) {
    // The length test must come first: without it the unsigned subtraction would wrap round for a
    // short text, and substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The final with its nasal swapped: "ian" to "iang", "ing" to "in"; empty when it has none.
std::string swappedNasal(const std::string& finalPart) {
    // Only the ending is replaced, so a glide before it survives: "uang" becomes "uan". Finals
    // such as "ong" or "un" match no pair and fall through to the empty result.
    for (const auto& [front, back] : kFinalPartners) {
        if (endsWith(finalPart, back)) {
            return finalPart.substr(0, finalPart.size() - back.size()) + std::string(front);
        }
        if (endsWith(finalPart, front)) {
            return finalPart.substr(0, finalPart.size() - front.size()) + std::string(back);
        }
    }
    return {};
}

}  // namespace

bool isMandarinSyllable(std::string_view pinyin) {
    // Matches the whole spelling exactly, so a tone digit or a capital letter makes the lookup
    // fail.
    return std::binary_search(kSyllables.begin(), kSyllables.end(), pinyin);
}

SyllableRivals syllableRivals(const std::string& pinyin) {
    const SyllableParts parts = splitSyllable(pinyin);
    SyllableRivals rivals;
    for (const auto& [one, other] : kInitialPartners) {
        // The final is carried over as spelt, and the pair may have no such syllable: "zhua" would
        // give "zua", which the filter drops.
        if (parts.initial == one) {
            addIfSyllable(rivals.initial, std::string(other) + parts.finalPart, pinyin);
        } else if (parts.initial == other) {
            addIfSyllable(rivals.initial, std::string(one) + parts.finalPart, pinyin);
        }
    }
    for (const std::string_view initial : kContrastInitials) {
        addIfSyllable(rivals.otherInitial, std::string(initial) + parts.finalPart, pinyin);
    }
    const std::string nasal = swappedNasal(parts.finalPart);
    if (!nasal.empty()) {
        // A swapped final need not exist after this initial: "ding" gives "din", which is not in
        // the table, so its list stays empty.
        addIfSyllable(rivals.finalPart, parts.initial + nasal, pinyin);
    }
    // Not a final the expected one starts with: a reading of "mang" holds one of "ma", and
    // its nasal or glide, softer than the vowel, is what a channel loses first.
    for (const std::string_view finalPart : kContrastFinals) {
        if (!parts.finalPart.starts_with(finalPart)) {
            addIfSyllable(rivals.otherFinal, parts.initial + std::string(finalPart), pinyin);
        }
    }
    for (const std::string_view other : kUnrelated) {
        const SyllableParts otherParts = splitSyllable(std::string(other));
        // Rhymes are compared as they sound, not as finals are spelt: for "you" the finals "ou"
        // and "iu" differ, yet "xiu" is left out because both rhyme in "ou". For "shan", "kuan" is
        // left out in the same way.
        if (otherParts.initial != parts.initial && rhymeOf(otherParts) != rhymeOf(parts)) {
            addIfSyllable(rivals.unrelated, std::string(other), pinyin);
        }
    }
    return rivals;
}

}  // namespace soe
