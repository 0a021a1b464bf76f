/*
 * Holds the fixed texts and sub-type lists of the training and picks from them by training type
 * number and score. The numbers 1 to 6 mean the same type in the sub-type lists and in the tip
 * tables, so the two switches have to stay in step; 0 stands for the overall score and has
 * neither. The tables are function-local statics built on first use, which is why references and
 * pointers to them can be handed out freely. The sub-type names also serve as lookup keys, from
 * which the advice resource keys are derived.
 */
#include "utils/test/train_utils.h"

#include <vector>

#include "entity/exam_score_total_info_entity.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

// Ordered from the best band to the poorest, seven texts for the six bounds in
// trainUtilsOverallTip. A text added or removed here needs a matching change of the bounds, since
// the entry is picked without a size check.
const std::vector<QString>& trainUtilsAllTrainTips() {
    static const std::vector<QString> tips{
        QStringLiteral("太棒了！您的语音非常标准，可以媲美中央台的播音员了~"
                       "您在声母、韵母、声调、语流上均无失误，词汇、语法、使用正确。表达流畅，语调"
                       "自然。如此优秀的成绩，请一直保持哦！"),
        QStringLiteral("恭喜你！达到了普通话一级水平，进入一级，意味着您已经达到广电总局对播音员的"
                       "普通话水平要求了，目前您语音准确，语调自然，表达流畅。但是在字音（声母、韵"
                       "母、声调）上，偶尔存在失误,接下来要加强学习。"),
        QStringLiteral(
            "您已经达到作为语文老师的普通话水平了！您的声母、韵母、声调发音基本准确，语调自然，表达"
            "流畅。但是在某些难点音上您还是会出现系统性的失误，例如少数平翘舌音（z\\c\\s\\zh\\ch\\s"
            "h\\r），部分前后鼻音(-n\\-ng)，以及个别鼻边音(n\\l)的字词，还可以继续提升。"),
        QStringLiteral("再努把力！你已经达到申领教师资格证的最低要求，但是以目前的语音面貌进入课堂"
                       "可能会被学生挑错哦！您的声母、韵母发音不够到位，难点音：平翘舌音（z\\c\\s\\"
                       "zh\\ch\\sh\\r），后鼻音(-n\\-ng)，鼻边音(n\\l)"
                       "上的失误较多。方言语调不明显，但是存在使用方言词汇和方言语法的情况。"),
        QStringLiteral("您要加油喽！目前您在声母、韵母的部分发音失误较多，在平翘舌音（z\\c\\s\\zh\\"
                       "ch\\sh\\r），后鼻音(-n\\-ng)，鼻边音(n\\l)，易混淆（h/"
                       "f）等难点音上出错较多，超出常见范围。声调调值多数不准，出现方言调。"),
        QStringLiteral(
            "您要更努力一些哦！目前您在声母、韵母的发音上失误较多，错误明显。声调调值不准确，且伴随"
            "方言调。测试中存在明显的方言腔调，需要从基础着手练习，如果觉得不准可以再试一次”"),
        QStringLiteral("您真的有在认真考试吗？如果没有，请再试一次。如果您很认真很认真的考试了，那"
                       "您一定要紧张起来，认真对待普通话这个问题了。目前，您声母韵母声调的基本发音"
                       "出现较多错误，方言腔调明显，方言特征突出，要好好努力哦~"),
    };
    return tips;
}

// Ordered from the poorest band to the best, the reverse of the overall tips. Like the other type
// tables it needs its three entries, because trainUtilsTypeTip indexes 0 to 2 unchecked.
const std::vector<QString>& trainUtilsFlatTongueTrainTips() {
    static const std::vector<QString> tips{
        QStringLiteral("您目前在平翘舌的发音上，掌握的还是不牢，翘舌音需要再更多的贴近硬腭前部（夸"
                       "张练习时可以靠近硬腭中部和后部），同时要注意发音力度，让翘舌更加清晰准确。"
                       "平舌音舌尖抵在上齿背，减少发音时的气声。"),
        QStringLiteral("平翘舌音的发音要领您大体是可以掌握的，但遇到难点声母，如sh、r、er、儿化等，"
                       "会容易出现问题。建议将难点字词记下来，专门进行辨析练习。"),
        QStringLiteral("您的平翘舌发音基本可以达标，但如何让发音既清晰又准确，同时还能自然流畅的在"
                       "预留中展现，就是接下来您要做的事情了。所有的字音练习都不是孤立的，最终都要"
                       "在生活中过度并熟练掌握，加油！"),
    };
    return tips;
}

const std::vector<QString>& trainUtilsNasalSoundTrainTips() {
    static const std::vector<QString> tips{
        QStringLiteral("您目前在前后鼻音的发音上还存在明显缺失，需要加强两个鼻尾音-n和-"
                       "ng的区分和练习。练习阶段建议先逐个攻克，完全掌握了前鼻和后鼻的发音要领后再"
                       "进行混合辨析练习。 "),
        QStringLiteral(
            "对于前后鼻音，您目前能够区分，但是遇到难点韵母容易出现混淆或发音位置不够到位，常见于in"
            "-ing，en-eng等。建议重点加强对比辨析练习，并将容易出错的字记下来，重复多次练习。"),
        QStringLiteral("您目前的前后鼻音发的还是不错的，要继续保持哦~同时可以继续加强前鼻音-"
                       "n的鼻尾韵归音，一个好的前鼻韵，可以让你的“范”更正哦~"),
    };
    return tips;
}

const std::vector<QString>& trainUtilsNlhfTrainTips() {
    static const std::vector<QString> tips{
        QStringLiteral("您目前在这组字音上存在明显的混淆，平时说话的时候可能没有注意，需要引起重视"
                       "了哦。这组发音的问题多是由于本身的方言习惯引起的，想改变，必须要从说话习惯"
                       "改起，确认好每个声母发音的位置后，强化练习并且在生活中注意避免犯错哦。"),
        QStringLiteral("这组音您基本可以区分，但是偶尔会时会出现混淆，这种混淆是个别性的，也就是一"
                       "些固定的声韵母搭配时，您会出错。改正的方式也很简单，错哪个改哪个。平时注意"
                       "积累读错的字，然后“死记硬背练百遍”。"),
        QStringLiteral(
            "恭喜你，这组音能够较好的区分，你需要在平时的练习中和日常的说话中不断的继续加强，让其发"
            "音更加灵活自然，平时说话，有意识的去控制自己的发音，相信你会越来越好的。"),
    };
    return tips;
}

const std::vector<QString>& trainUtilsJpxTrainTips() {
    static const std::vector<QString> tips{
        QStringLiteral("您目前还是有较为明显的尖音现象，就是把jqx的音发的像zcs了，这主要是由于舌面"
                       "力度不够致使舌尖用力过多了。建议加强口部操中刮舌的练习，增加舌面的力度。"),
        QStringLiteral("尖音的问题您偶有出现，发音时需要再有更多的意识，同时也需要增加对发音器官的"
                       "控制力，jqx是用舌面来发力的，你需要控制住舌面的发力点，养成正确的发音习惯即"
                       "可完全克服尖音问题了。"),
        QStringLiteral("您目前jqx的发音还是不错的，可以尝试让气流量再得到一些控制，气息太重，是容易"
                       "喷话筒的呦！"),
    };
    return tips;
}

const std::vector<QString>& trainUtilsOtherTrainTips() {
    static const std::vector<QString> tips{
        QStringLiteral(
            "您目前在韵母的开口度和唇形方面还是存在较大缺失，建议从单韵母开始，到复韵母，逐个练习。"
            "重点是所有的韵母在发音时的唇形变化和舌位变化，不要遗漏，不要缺失。"),
        QStringLiteral("您目前还是存在一定的开口度和韵母发音动程问题，韵母需要发音饱满，归音到位。"
                       "您还是需要在唇形上多花些功夫。"),
        QStringLiteral(
            "目前韵母的发音还是不错的，可以在韵母发音的动程上再细化一些，尤其是开口度较大，唇形变化"
            "较为明显的几个音，如何流畅自然的发出，就是你这个阶段要琢磨的事情了。"),
    };
    return tips;
}

const std::vector<QString>& trainUtilsToneTrainTips() {
    static const std::vector<QString> tips{
        QStringLiteral(
            "您还是需要系统的练习一下四个声调的调值，确定高低起伏的幅度，避免声调不到位和拖音的现象"
            "，更要避免读错声调。声调是导致方言腔的重要原因，一定要做重点练习哦。"),
        QStringLiteral("您目前的声调发音基本过关，但是在4个声调的调值上还有进步空间，比如一声的55调"
                       "，是最高的，您就需要时刻保持，三声的214调是先降再扬，可不能把“扬”给忘记了。"
                       "总之，现在需要的是细节的练习和把控哦。（以上不包含变调的情况。）"),
        QStringLiteral(
            "您的声调发的还是不错的，日常生活中要注意运用和过度，尤其是说话时的停顿，结尾，要时时反"
            "观自己是否把调值发到位，养成良好的自检习惯可以帮助你一直保持标准发音哦。"),
    };
    return tips;
}

// Each list starts with "综合", which is no sub-type of its own; subTypeKeys drops the first entry
// blindly, so a new list has to start with it as well. Types without a list, such as 0 and 7,
// share the one empty list, so there is always something to refer to.
const QStringList& trainUtilsSubTypes(int64_t trainType) {
    static const QStringList none;
    static const QStringList flatTongue{
        QStringLiteral("综合"), "z", "c", "s", "zh", "ch", "sh", "r"};
    // A joined name such as "un/uen" is one entry and one key. subTypeAdviceKey compares it whole,
    // so the spelling must be the same in both places.
    static const QStringList nasalSound{QStringLiteral("综合"),
                                        "an",
                                        "en",
                                        "in",
                                        "ün",
                                        "ian",
                                        "uan",
                                        "üan",
                                        "un/uen",
                                        "ang",
                                        "eng",
                                        "ing",
                                        "ong",
                                        "iang",
                                        "uang",
                                        "ueng",
                                        "iong"};
    static const QStringList nlhf{QStringLiteral("综合"), "n", "l", "h", "f"};
    static const QStringList jqx{QStringLiteral("综合"), "j", "q", "x"};
    // Mixes the initials and finals that the types before it do not cover: 9 initials, with "y"
    // and "w" counted among them, then 20 finals.
    static const QStringList other{QStringLiteral("综合"),
                                   "b",
                                   "p",
                                   "m",
                                   "d",
                                   "t",
                                   "g",
                                   "k",
                                   "y",
                                   "w",
                                   "a",
                                   "o",
                                   "e",
                                   "i",
                                   "u",
                                   "ü",
                                   "er",
                                   "ai",
                                   "ei",
                                   "ao",
                                   "ou",
                                   "iao",
                                   "iou/iu",
                                   "uai",
                                   "uei/ui",
                                   "ia",
                                   "ie",
                                   "ua",
                                   "uo",
                                   "üe"};
    static const QStringList tone{QStringLiteral("综合"), QStringLiteral("阴平"),
                                  QStringLiteral("阳平"), QStringLiteral("上声"),
                                  QStringLiteral("去声")};
    switch (trainType) {
        case 1:
            return flatTongue;
        case 2:
            return nasalSound;
        case 3:
            return nlhf;
        case 4:
            return jqx;
        case 5:
            return other;
        case 6:
            return tone;
        default:
            return none;
    }
}

// Gives a pointer so that null can say "no tips for this type", which getTrainAdvice tests before
// using it. That holds for 0 as well, whose tips have seven bands and are picked by
// trainUtilsOverallTip.
const std::vector<QString>* trainUtilsTipTable(int64_t trainType) {
    switch (trainType) {
        case 1:
            return &trainUtilsFlatTongueTrainTips();
        case 2:
            return &trainUtilsNasalSoundTrainTips();
        case 3:
            return &trainUtilsNlhfTrainTips();
        case 4:
            return &trainUtilsJpxTrainTips();
        case 5:
            return &trainUtilsOtherTrainTips();
        case 6:
            return &trainUtilsToneTrainTips();
        default:
            return nullptr;
    }
}

// Entry 1 to 7 of the overall tips, by the bands from 97, 92, 87, 80, 70 and 60.
const QString& trainUtilsOverallTip(double score) {
    // The bounds must fall from left to right: the loop counts how many of them lie above the
    // score, and that count is the entry. A score of 90 is below 97 and 92 but not below 87,
    // giving entry 2; exactly 97 gives entry 0, and anything below 60 gives entry 6, the last.
    static const double bands[] = {97, 92, 87, 80, 70, 60};
    std::size_t entry = 0;
    while (entry < std::size(bands) && score < bands[entry]) {
        ++entry;
    }
    return trainUtilsAllTrainTips()[entry];
}

// Entry 1 to 3 of a type's tips, by the bands from 84 and 60.
const QString& trainUtilsTypeTip(const std::vector<QString>& tips, double score) {
    // A score on a bound belongs to the higher band: 84 gives the last tip, 83.9 and 60 the middle
    // one, 59.9 the first.
    return score >= 84 ? tips[2] : score >= 60 ? tips[1] : tips[0];
}

}  // namespace

const QString& TrainUtils::defaultAdvice() {
    static const QString text = QStringLiteral("快快去测试，不然Tiko怎么给你建议呀");
    return text;
}

// Returns the list by value, so a caller may change its own without touching the shared table.
QStringList TrainUtils::getSubTypeList(int64_t trainType) {
    return trainUtilsSubTypes(trainType);
}

QString TrainUtils::getTrainAdvice(int64_t trainType, double score) {
    // Checked before the type, so a score of 0 or less gives the default text even for type 7,
    // which has no advice otherwise.
    if (score <= 0) {
        return TrainUtils::defaultAdvice();
    }
    // Has to come before the table lookup, which knows no type 0 and would lead to the default
    // text.
    if (trainType == 0) {
        return trainUtilsOverallTip(score);
    }
    if (const auto* tips = trainUtilsTipTable(trainType)) {
        return trainUtilsTypeTip(*tips, score);
    }
    // Reached with a positive score and no tip table: type 7 stays empty, while an unknown number
    // such as 8 gets the default text.
    return trainType == 7 ? QString() : TrainUtils::defaultAdvice();
}

QString TrainUtils::getBasicTrainLabel(BasicTrainType type) {
    // With no default branch, compilers can warn about an enumerator that has no label yet; the
    // empty text after the switch serves values outside the enumeration.
    switch (type) {
        case BasicTrainType::all:
            return QStringLiteral("综合训练");
        case BasicTrainType::flatTongue:
            return QStringLiteral("平翘舌");
        case BasicTrainType::nasalSound:
            return QStringLiteral("前后鼻音");
        case BasicTrainType::nlhf:
            return QStringLiteral("nl/hf");
        case BasicTrainType::jqx:
            return QStringLiteral("jpx");
        case BasicTrainType::other:
            return QStringLiteral("其他");
        case BasicTrainType::tone:
            return QStringLiteral("声调");
        case BasicTrainType::single:
            return QStringLiteral("单项训练");
    }
    return QString();
}

QString TrainUtils::getTrainBottomSheetTips(BasicTrainType type,
                                            const ExamScoreTotalInfoEntity& totals) {
    // The position in this array is the numeric value of the type, so the order must follow the
    // enumeration and the type numbers of the tip tables: slot 1 is paired with the flat-tongue
    // tips, slot 5 with the other ones.
    const std::optional<double> averages[] = {
        totals.avgScore,     totals.avgZcsScore, totals.avgNasalScore,
        totals.avgNlhfScore, totals.avgJqxScore, totals.avgOtherScore,
    };
    const auto typeNumber = static_cast<std::size_t>(type);
    // Six averages cover the numbers 0 to 5; 6 and above get the default text, although type 6 has
    // a tip table. A negative value turns into a huge unsigned one in the cast and ends here too.
    if (typeNumber >= std::size(averages)) {
        return defaultAdvice();
    }
    // A missing average reads as 0 and gets the lowest band, not the default text.
    const double average = averages[typeNumber].value_or(0);
    // The overall type must leave before the table lookup, which would give null for 0. What
    // remains is 1 to 5, and each of those has a table, so the pointer can be dereferenced
    // unchecked. Number 2 with an average of 84, for example, gets the last nasal tip.
    if (type == BasicTrainType::all) {
        return trainUtilsOverallTip(average);
    }
    return trainUtilsTypeTip(*trainUtilsTipTable(static_cast<int64_t>(type)), average);
}

const QStringList& TrainUtils::subTypeKeys() {
    static const QStringList keys = [] {
        QStringList made;
        // Joins the lists in type order without their leading "综合": 7, 16, 4, 3, 29 and 4 names,
        // 63 in all. A further type with sub-types would need a higher bound here.
        for (int64_t type = 1; type <= 6; ++type) {
            made << trainUtilsSubTypes(type).mid(1);
        }
        return made;
    }();
    return keys;
}

QString TrainUtils::subTypeAdviceKey(const QString& subType) {
    // Lists the names that cannot simply be appended to the prefix, being joined spellings or
    // Chinese tone names. The match is exact, so "un" alone is not found here and would become
    // "advice_un"; the sub-type advice maps such single spellings itself.
    static const std::pair<const char*, const char*> spelled[] = {
        {"un/uen", "advice_uen"},   {"iou/iu", "advice_iou_iu"}, {"uei/ui", "advice_uei_ui"},
        {"阴平", "advice_yinping"}, {"阳平", "advice_yangping"}, {"上声", "advice_shangsheng"},
        {"去声", "advice_qusheng"},
    };
    for (const auto& [name, key] : spelled) {
        if (subType == QString::fromUtf8(name)) {
            return QString::fromUtf8(key);
        }
    }
    // The remaining names are appended unchanged, "zh" giving "advice_zh". Nothing checks that the
    // name is a known sub-type, so an unknown one also yields a key.
    return QStringLiteral("advice_") + subType;
}

const QStringList& TrainUtils::shengMu() {
    return PhonemeUtils::shengMu();
}

const QStringList& TrainUtils::yunMu() {
    // The same 36 finals as in the lists of types 2 and 5, in an order of their own and with the
    // same joined spellings. A final that is renamed or added has to be changed in both places to
    // keep them matching.
    static const QStringList letters{
        "a",   "o",      "e",   "i",   "u",      "ü",    "er",   "ai",   "ei",
        "ao",  "ou",     "ia",  "ie",  "ua",     "uo",   "üe",   "iao",  "iou/iu",
        "uai", "uei/ui", "an",  "en",  "in",     "ün",   "ang",  "eng",  "ing",
        "ong", "ian",    "uan", "üan", "un/uen", "iang", "uang", "ueng", "iong"};
    return letters;
}
