/*
 * Turns pronunciation scores into Chinese feedback by choosing among fixed texts, with score
 * limits taken from the engine parameters. Initials and finals share one path: two entry points
 * hand their section score to adviceSummary, which joins a verdict on the score, the weakest
 * letters and a remark on the weakest category, then may add a training hint. Advice for one named
 * category takes a separate path with its own table and limits. Category names are the lookup keys
 * in both tables and must match the callers' names exactly. When limits are not available, the
 * affected text is empty.
 */
#include <algorithm>
#include <array>
#include <iterator>

#include "entity/kt_online_param_model.h"
#include "entity/train_params_entity.h"
#include "utils/score_result/ai_paper_phoneme_sub_class.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

// Kind 0 selects the initials. The functions below compare the kind with this value alone, so any
// other kind, such as the 1 passed by getRhymeEvaluate, selects the finals.
constexpr int kInitialsKind = 0;

// The weakest category's texts, from "可以多多关注" down to the most serious.
struct CategoryTexts {
    // Lookup key, compared whole with the category's name; a group renamed elsewhere finds no row
    // and loses its remark.
    const char* name;
    // The order from mild to serious matters, because the position of the first limit passed is
    // used directly as the index here.
    std::array<const char*, 6> texts;
};

// A dropped comma between two texts would join them into one literal and leave the last slot null,
// and the code would still compile, so count six texts per row after an edit. The < > marks are
// part of the text and stay in the returned string.
constexpr CategoryTexts kCategoryTexts[] = {
    {"唇音",
     {"<唇音>可以多多关注。", "<唇音>略有失误，注意双唇力度。",
      "<唇音>缺陷较多，注意发音时力量集中到唇中纵线。", "<唇音>错误较多，注意发音部位是上下唇。",
      "<唇音>错误很多，建议练习口部操增加双唇力度。", "<唇音>问题较严重，可能存在识读问题。"}},
    {"舌尖前音",
     {"<平舌音>可以多多关注。", "<平舌音>略有失误，注意舌尖发力。", "<平舌音>缺陷较多，注意舌位。",
      "<平舌音>错误较多，加强对比训练。", "<平舌音>错误很多，建议单项练习。",
      "<平舌音>问题较严重，先学习发音舌位，再逐一练习。"}},
    {"舌尖中音",
     {"<舌尖中音>可以多多关注。", "<舌尖中音>略有失误，注意发音时舌尖的力度。",
      "鼻边音(n、l)发音有缺陷，注意区分发音时两者的动程区别。",
      "鼻边音(n、l)错误很多，建议配合口部操弹舌练习，增加舌尖的肌肉控制能力。",
      "鼻边音(n、l)错误很多，先找准位置，不要着急出声。",
      "鼻边音(n、l)问题严重，可能是肌肉灵活度不够导致的，循序渐进。"}},
    {"舌尖后音",
     {"<翘舌音>可以多多关注。", "<翘舌音>略有失误，注意控制舌位。",
      "<翘舌音>缺陷较多，注意舌位幅度。", "<翘舌音>错误较多，尝试与平舌音混合练习。",
      "<翘舌音>错误很多，不要着急，先单项练习。",
      "<翘舌音>问题严重，学习了解发音舌位后，再进行练习吧。"}},
    {"舌面音",
     {"<舌面音>可以多多关注。", "<舌面音>发音略有失误，保持舌面的力量，发音会更清晰。",
      "<舌面音>发音缺陷较多，要用舌面发力接触上颚。", "<舌面音>错误较多，结合口部操训练舌面力量。",
      "<舌面音>错误很多，建议一个一个练，嘴角不要太用力。",
      "<舌面音>问题严重，先学习一下发音位置吧。"}},
    {"舌根音",
     {"<舌根音>可以多多关注。", "<舌根音>略有失误，注意发音时舌根用力。",
      "<舌根音>发音有缺陷，注意发音时舌根向上接触软腭。",
      "<舌根音>错误很多，注意区分g、k、h不同的发力感觉。",
      "<舌根音>错误很多，要配合口部操练习舌根力量，再找准位置。",
      "<舌根音>问题严重，可能是肌肉力量不够，或识读错误导致的，平时注意积累。"}},
    {"单韵母",
     {"<单韵母>发音时多关注唇形。", "<单韵母>发音时唇形略有不足。", "<单韵母>发音时唇形有误。",
      "<单韵母>发音时，唇形错误较多。", "<单韵母>出错较多，建议根据讲解练习唇形。",
      "<单韵母>错误较严重，建议多看示范多模仿。"}},
    {"前响复韵母",
     {"练习时口腔状态要始终保持！",
      "您的口腔状态略有不足，注意保持舌面和上颚的空间，让发音更好听。",
      "您目前略有<方言腔>，要注意保持口腔开度。", "您<方言色彩>明显，要多练习口部操。",
      "您整体发音都带有<乡音>，主要是因为口腔状态不好。",
      "您韵母的错误很多，是否是识读上的问题呢？平时要注意多积累。"}},
    {"中响复韵母",
     {"发音时，口腔开度可以更饱满！", "目前口腔开度尚有不足，注意保持唇型运动自然流畅。",
      "目前发音略有<方言腔>，要注意保持口腔和上颚的空间。",
      "您<方言色彩>明显，要多注意发音时唇形的变化。", "您的<乡音>明显，方言较重，先练练口部操吧！",
      "您目前还是方言为主，声母韵母按顺序循序渐进来练习吧！"}},
    {"后响复韵母",
     {"韵母<归音>和唇形要继续加强！", "韵母注意发音结束<归音>到位。",
      "您略有<方言腔>，要注意唇形变化和发音完整。",
      "您<方言色彩>明显，韵母的口腔开度明显不够，要多做打开口腔练习。",
      "您目前还需要改善方言音，找找打哈欠的感觉来打开口腔。",
      "您基本还是在说方言呐，普通话练习任重而道远。加油！"}},
    {"前鼻音韵母",
     {"<前鼻>发音可继续完善。", "<前鼻>发音略有失误，感受发音结束时鼻子的轻微震动。",
      "<前鼻>发音缺陷较多，发音结束时舌尖要抵住上齿龈。",
      "<前鼻>发音错误较多，建议单独练习，先不要混合后鼻音。",
      "<前鼻>发音错误很多，建议一个一个练，先打好基础。",
      "<前鼻>发音问题严重，先学习发音舌位，多听示范，再摸索一下吧。"}},
    {"后鼻音韵母",
     {"<后鼻>发音可继续加强。", "<后鼻>发音略有失误，适当保持发音结束时鼻子的震动。",
      "<后鼻>发音缺陷较多，发音结束时舌头要回缩悬空。",
      "<后鼻>发音错误较多，建议单独练习，避免混淆前鼻音，引发错读。",
      "<后鼻>发音错误很多，学一个记一个，一个一个掌握。",
      "<后鼻>发音问题严重，要先区分再识记，不要着急。"}},
};

// Which score section a category's advice is judged by.
enum class AdviceSection { consonant, rhyme, tone };

// Ties a category name to the parameter that holds its limits and to its texts. Three texts need
// just two limits, since the last text takes every score under the second limit.
struct PhonemeAdvice {
    const char* name;
    AdviceSection section;
    std::array<const char*, 3> texts;  // at least hi, at least lo, below lo
};

// Long texts are split into adjacent literals that the compiler joins, so a text ends at a comma
// and not at a line end. 轻声 has no row, because getPhonemeEvaluate answers it before searching
// here.
constexpr PhonemeAdvice kPhonemeAdvice[] = {
    {"唇音",
     AdviceSection::consonant,
     {"唇音发音还是可圈可点的，但是还是要查漏补缺。多做口部操里的“唇部练习”会更好！",
      "唇音发音还是存在一些问题，唇部力量要加强，建议仔细学习下唇音的发音要领，配合口部操里的“喷唇”"
      "或“展撮唇”一起练习。",
      "唇音发音存在较大问题，基本上没有发对，有非常明显的方言音存在。需要马上学习唇音的发音要领，每"
      "天"
      "口部操里的“唇部训练”记得要练起来了。"}},
    {"舌尖前音",
     AdviceSection::consonant,
     {"平舌音发的还是可以的，但是仍要注意发音时的力度，切忌“咬字太死”",
      "平舌音发的还是有一些问题，发音不够精确与熟练，建议建议仔细学习下平舌音的发音要领，注意舌头运"
      "动"
      "的过程，多练字词。",
      "平舌音发音还是存比较大的问题，对平舌音的认知还不够，要先学会区分平翘舌音再学习平舌音噢！建议"
      "仔"
      "细学习下平舌音的发音要领，注意舌头运动的过程。"}},
    {"舌尖中音",
     AdviceSection::consonant,
     {"这组音发的还不错，但仍要注意舌尖的弹发力度与舌头运动的位置，让发音更加精确。",
      "这组音发的不够娴熟，还存在一些问题。注意区分舌尖中音四个声母，特别是n、l鼻边音的区分，以及他"
      "们"
      "的发音要领！还是要多多练习！",
      "这组音仍然存在比较大的问题。体现在无法区分舌尖中音特别是n、l鼻边音、舌头特别是舌尖的力度不够"
      "、"
      "不清楚发音时这组音的发音要领与舌头运动的过程。建议赶快去学习一下哦！另外，口部操里的“舌部训"
      "练”"
      "也要开始做起来了呢。"}},
    {"舌尖后音",
     AdviceSection::consonant,
     {"翘舌音发的还可以，但仍有很大的进步空间。建议多加以练习，不断优化翘舌音的咬字，做到清晰自然，"
      "不"
      "翘唇，不过度。",
      "这组翘舌音发的不够好，还存在一些问题。要注意区分平翘舌音，明晰其发音要领，哪些音需要舌尖接触"
      "齿"
      "龈后硬腭前，哪些音则只是接近而不接触，注意多加以练习，熟能生巧，养成口腔惯性",
      "这组翘舌音发的还存在较大的问题。请明晰：是否能区分平翘舌音？是否能听出正确的翘舌音？在此基础"
      "上"
      "，再加之口部操的“舌部训练”以及字词练习。多听多读多练，熟能生巧。"}},
    {"舌面音",
     AdviceSection::consonant,
     {"舌面音发的可圈可点。建议再多多练习口部操中的“舌部训练”，加强舌部力量，让发音更加准确。",
      "舌面音的发音还存在一些问题，发音不够精准，会有“尖音”产生，建议学习下口部操中的“舌部训练”，加"
      "强舌部力量，避免尖音。",
      "舌面音的发音还是存在较大问题。体现在不能听出正确的舌面音发音，因而在发音时会有比较大的失误，"
      "会"
      "产生“尖音”。请先进行听读训练，尝试能听出正确的舌面音后再进行发音要领的学习。另外，口部操中的"
      "“"
      "舌部训练”也要多做做。"}},
    {"舌根音",
     AdviceSection::consonant,
     {"舌根音发的不错，继续保持噢！可以多做口部操中的“舌部训练”不断保持。",
      "舌根音发的还是存在一些问题，注意舌根发力，建议仔细学习下舌根音的发音要领。",
      "舌根音发的还是存在比较大的问题，要先能听辨出正确的舌根音发音，再去不断学习跟读哦。建议从最基"
      "本"
      "的舌根音发音要领着手，配套口部操中的“舌部训练”一起学习。"}},
    {"单韵母",
     AdviceSection::rhyme,
     {"单韵母发音还是可圈可点的，但一定要注意开合度的控制哈~",
      "单韵母的发音还是存在一些问题，请一定注意口腔开合度的控制。注意每个音的具体发音，切忌模棱两可"
      "。",
      "单韵母的发音还存在很大的问题，这是我们学习韵母的基础之基础。建议仔细学习每一个单韵母的发音要"
      "领"
      "，平时要多听多读多练。"}},
    {"前响复韵母",
     AdviceSection::rhyme,
     {"前响复韵母的发音还是可以的，但还是要注意开合度的控制与变化。",
      "前响复韵母的发音还是存在一些问题，需要注意单韵母之间的平滑过渡，注意开合度的变化与控制。以及"
      "前"
      "响复韵母的主要元音在最前面，因此开头的开口度最大、最响亮。建议学习下中响复韵母的发音要领。",
      "前响复韵母还存在较大的问题。体现在不能够明确区分不同复韵母之间的差别，不能够听辨出正确的复韵"
      "母"
      "读音。建议学习下前响复韵母的发音要领，注意口腔的控制与开度噢。"}},
    {"中响复韵母",
     AdviceSection::rhyme,
     {"中响复韵母的发音还是可以的，但还是要注意开合度的控制与变化。",
      "中响复韵母的发音还是存在一些问题，需要注意单韵母之间的平滑过渡，注意开合度的变化与控制。以及"
      "中"
      "响复韵母的主要元音在中间，因此中间的开口度最大、最响亮。建议学习下中响复韵母的发音要领。",
      "中响复韵母还存在较大的问题。体现在不能够明确区分不同复韵母之间的差别，不能够听辨出正确的复韵"
      "母"
      "读音。建议学习下中响复韵母的发音要领，注意口腔的控制与开度噢。"}},
    {"后响复韵母",
     AdviceSection::rhyme,
     {"后响复韵母的发音可圈可点，但还是要注意开合度的控制与变化。",
      "后响复韵母的发音还是存在一些问题，需要注意两个单韵母之间的平滑过渡，注意开合度的变化与控制。"
      "以"
      "及后响复韵母的主要元音在后，因此尾巴开口度最大、最响亮。建议学习下后响复韵母的发音要领。",
      "后响复韵母还存在较大的问题。体现在不能够明确区分不同复韵母之间的差别，不能够听辨出正确的复韵"
      "母"
      "读音。建议学习下后响复韵母的发音要领，注意口腔的控制与开度噢。"}},
    {"前鼻音韵母",
     AdviceSection::rhyme,
     {"前鼻音发音不错，但仍有进步的空间。注意前鼻音的开合度以及舌头运动的过程，注意最后归音到位。多"
      "做"
      "字词训练，不断精进！",
      "前鼻音发音还存在一些问题，需要解决。发音不够准确，前鼻音归音不够完美，口腔开合也存在一些问题"
      "。"
      "建议系统学习所有前鼻音的发音要领，系统解决前鼻音。",
      "前鼻音发音还存在比较大的问题。请注意是否能区分前后鼻音？是否能听出前鼻音的发音。在此基础上，"
      "明"
      "晰前鼻音的发音要领，切记舌尖抵住上齿背完成归音。多听多读多练，字词训练与口部操可以开始做了哟"
      "。"}},
    {"后鼻音韵母",
     AdviceSection::rhyme,
     {"后鼻音的发音还是可圈可点的，但我们可以要求发的更好！注意后鼻音的开合度以及舌头运动的过程，多"
      "做"
      "字词的训练，不断精进呀！",
      "后鼻音发的还是存在一些问题，发音不够准确，后鼻韵母鼻化不够，开合度存在问题，建议系统学习所有"
      "后"
      "鼻韵母，明白其发音要领，多练口部操中的“口腔训练”与“舌部训练”。",
      "后鼻音发音还存在比较大的问题。请注意是否能区分前后鼻音？是否能听出后鼻音的发音。在此基础上，"
      "明"
      "晰后鼻音的发音要领，切记舌根隆起抵住软腭。多听多读多练，字词训练与口部操都要开始安排上日程了"
      "。"}},
    {"第一声",
     AdviceSection::tone,
     {"一声调发的还是值得表扬的，注意稳定保持，不要降调。",
      "一声调发的有问题噢，注意一声的调值，切记 “又高又平”的特点，稳定发音。",
      "一声调的发音存在比较大的问题噢！建议马上学习一声调的发音要领，切记 "
      "“又高又平”的特点，多读一声"
      "调的字与词，夸张训练。"}},
    {"第二声",
     AdviceSection::tone,
     {"二声调发的还是可圈可点的，注意发音要干脆利落，不能拖调。",
      "二声调发的有问题噢，注意它的调值，记住“高起高走”，一步到位。",
      "二声调的发音存在比较大的问题噢！建议马上学习二声调的发音要领，记住“高起高走”，一步到位；多读"
      "二声调的字，夸张训练。"}},
    {"第三声",
     AdviceSection::tone,
     {"三声调发的还是可圈可点的，注意发音先降后升，尾调不能太低。",
      "三声调发的有问题噢，注意它的调值走向要先下降后上升，不要太着急导致尾调上不去噢，多加以练习"
      "。",
      "三声调的发音存在比较大的问题噢！建议马上学习三声调的发音要领，记住注意它的调值走向要先下降后"
      "上"
      "升，多读三声调的字，夸张训练。"}},
    {"第四声",
     AdviceSection::tone,
     {"四声调发的还是可圈可点的，注意发音一步到位，干脆利落。",
      "四声调发的有问题噢，注意它的调值是全降调，由最高到最低。",
      "四声调的发音存在比较大的问题噢！建议马上学习四声调的发音要领，记住注意它的调值走向是全降调，"
      "切"
      "记干脆利落，要多加以练习，夸张训练噢。"}},
};

// The neutral tone has no score sections of its own; one text serves every score.
constexpr const char* kNeutralToneAdvice =
    "轻声要读得又轻又短，不要读回原调。注意“前字稍重、后字轻短”的节奏，多听多读必读轻声词语。";
// Answer for a name without a row in kPhonemeAdvice. It is chosen before any limits are read, so
// it does not depend on the engine parameters.
constexpr const char* kOtherCategoryAdvice = "General feedback for other phoneme categories.";

// Joins three sentences in a fixed order. The middle one is present even when no letter qualifies,
// as "本次测试相对薄弱的有()。", so there is still text when the other two come back empty for lack of
// limits. singleTrainParams may be null, which leaves out the hint.
QString adviceSummary(int kind, const std::vector<AiPaperPhonemeSubClass>& categories,
                      std::optional<double> score, const std::vector<Letters>& letters,
                      const KtOnlineParamModel& engine,
                      const SingleTrainParamsEntity* singleTrainParams) {
    // A section without a score is judged as 0, which leads to the last verdict as long as no
    // limit lies below 0.
    QString text = PhonemeUtils::getEvaluateByScore(kind, score.value_or(0), engine) +
                   PhonemeUtils::getEvaluateBySort(letters, kind) +
                   PhonemeUtils::getEvaluateBySortDetails(categories, kind, engine);
    if (singleTrainParams && singleTrainParams->switchBool()) {
        // The hint continues the sentence, so a closing 。 gives way to its comma. The full stop is
        // one UTF-16 unit, so chopping 1 removes it whole. A text that ends in another mark, such
        // as ！, keeps it.
        if (text.endsWith(QStringLiteral("。"))) {
            text.chop(1);
        }
        text += QStringLiteral("，建议进行{单项训练}");
    }
    return text;
}

}  // namespace

// The kind and the score must describe the same half of the test, because the kind picks both the
// limits and the letter list that go with the score.
QString PhonemeUtils::getConsonantEvaluate(const std::vector<AiPaperPhonemeSubClass>& categories,
                                           const AiPaperPhoneme6V& summary,
                                           const std::vector<Letters>& letters,
                                           const KtOnlineParamModel& engine,
                                           const SingleTrainParamsEntity* singleTrainParams) {
    return adviceSummary(kInitialsKind, categories, summary.consonantScore, letters, engine,
                         singleTrainParams);
}

// The categories must be those of the finals: the weakest one is taken from the whole list, and
// the kind does not filter it.
QString PhonemeUtils::getRhymeEvaluate(const std::vector<AiPaperPhonemeSubClass>& categories,
                                       const AiPaperPhoneme6V& summary,
                                       const std::vector<Letters>& letters,
                                       const KtOnlineParamModel& engine,
                                       const SingleTrainParamsEntity* singleTrainParams) {
    return adviceSummary(1, categories, summary.rhymeScore, letters, engine, singleTrainParams);
}

// Walks the limits from the first and returns the text of the first one the score exceeds; the
// eighth text takes what is left. The limits therefore have to run from high to low, or later rows
// could not be reached. The comparison is strict: if the first two limits were 90 and 80, a score
// of 90 would get the second text and 90.5 the first.
QString PhonemeUtils::getEvaluateByScore(int kind, double score, const KtOnlineParamModel& engine) {
    static const std::array<const char*, 8> kInitialTexts{
        "声母发音很棒，往一甲努力！",
        "声母发音较准确，注意<舌位>细节。",
        "发音含有<声母系统性缺陷>，要重点练习。",
        "发音<声母系统性缺陷>较多，需要重视起来。",
        "声母发音错误较多，建议逐一练习。",
        "声母发音错误较多，循序渐进，逐个克服。",
        "声母发音错误很多，多学习调整发音位置。",
        "声母发音错误很多，建议先进行基础学习。"};
    static const std::array<const char*, 8> kFinalTexts{
        "韵母发音问题不多，多注意小细节。",
        "韵母发音基本无误，注意<发音动程>。",
        "发音含有<韵母系统性缺陷>，要优先解决。",
        "发音<韵母系统性缺陷>较多，大部分扣分都是因为它。",
        "韵母发音错误较多，注意口腔开度。",
        "韵母发音错误较多，多注意唇形。",
        "韵母发音错误很多，避免出现<错读>。",
        "韵母发音错误很多，建议先从单韵母练起。"};
    const bool initials = kind == kInitialsKind;
    // The loop below indexes the limits without checking their number, so the 7 requested here,
    // the loop bound and the eight texts have to change together.
    const auto grades =
        initials ? EngineParamNumbers::realsOrNone(engine, &KtOnlineParamModel::consonant_grade,
                                                   "consonant_grade", 7)
                 : EngineParamNumbers::realsOrNone(engine, &KtOnlineParamModel::rhyme_grade,
                                                   "rhyme_grade", 7);
    if (!grades) {
        return QString();
    }
    const auto& texts = initials ? kInitialTexts : kFinalTexts;
    for (size_t row = 0; row < 7; ++row) {
        if (score > (*grades)[row]) {
            return QString::fromUtf8(texts[row]);
        }
    }
    // Reached when no limit is exceeded. A NaN score also ends here, since every comparison with
    // NaN is false.
    return QString::fromUtf8(texts[7]);
}

// Names up to three of the lowest-scored letters of the requested kind. Scores 90, 0, 60, 75 and
// 60 give the two 60s and then the 75: the 0 is left out, and the stable sort keeps the 60s in
// input order.
QString PhonemeUtils::getEvaluateBySort(const std::vector<Letters>& letters, int kind) {
    const QStringList& members = kind == kInitialsKind ? shengMu() : yunMu();
    // Pointers into letters, so sorting moves no Letters objects. They stay valid because the
    // vector is not changed here.
    std::vector<const Letters*> scored;
    for (const Letters& letter : letters) {
        // A letter at 0 would otherwise lead the list as the weakest. The membership test drops
        // letters of the other kind.
        if (letter.score > 0 && members.contains(letter.letter)) {
            scored.push_back(&letter);
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Letters* a, const Letters* b) { return a->score < b->score; });
    QStringList weakest;
    // The min keeps the loop in range when fewer than three letters qualify; with none, the
    // brackets in the sentence stay empty.
    for (size_t i = 0; i < std::min<size_t>(3, scored.size()); ++i) {
        weakest.append(scored[i]->letter);
    }
    return QStringLiteral("本次测试相对薄弱的有(") + weakest.join(QStringLiteral("、")) +
           QStringLiteral(")。");
}

// Finds the category with the lowest average, then needs two lookups: the first limit the average
// exceeds gives a position, and the category's name gives the texts to index with it. No scored
// category, no limits or an unknown name yields an empty string, which adviceSummary appends
// without effect.
QString PhonemeUtils::getEvaluateBySortDetails(
    const std::vector<AiPaperPhonemeSubClass>& categories, int kind,
    const KtOnlineParamModel& engine) {
    const AiPaperPhonemeSubClass* weakest = nullptr;
    for (const AiPaperPhonemeSubClass& category : categories) {
        // An average of 0 or less is passed over, so it cannot win as the weakest. The strict <
        // keeps the earlier of two equal categories.
        if (category.averageScore > 0 &&
            (!weakest || category.averageScore < weakest->averageScore)) {
            weakest = &category;
        }
    }
    if (!weakest) {
        return QString();
    }
    // Six texts per category: at most six bands, the last text below every band.
    const auto bands =
        kind == kInitialsKind
            ? EngineParamNumbers::realsOrNone(engine, &KtOnlineParamModel::consonant_grade_phoneme,
                                              "consonant_grade_phoneme", 1, 6)
            : EngineParamNumbers::realsOrNone(engine, &KtOnlineParamModel::rhyme_grade_phoneme,
                                              "rhyme_grade_phoneme", 1, 6);
    const QStringList texts = getConsonantOrRhymeScoreEvaluate(weakest->name);
    if (!bands || texts.isEmpty()) {
        return QString();
    }
    const double average = double(weakest->averageScore);
    // There may be fewer limits than texts. With limits 90, 80 and 70, an average of 85 gets the
    // second text, while 65 passes none and gets the sixth, skipping the fourth and fifth.
    for (size_t band = 0; band < bands->size(); ++band) {
        if (average > (*bands)[band]) {
            // QStringList::value returns an empty string for a position beyond the list, where
            // operator[] would be out of range.
            return texts.value(qsizetype(band));
        }
    }
    return texts.last();
}

// Returns the row's texts in table order, ready to be indexed by band. An empty list means the
// name has no row; the tone names are among these.
QStringList PhonemeUtils::getConsonantOrRhymeScoreEvaluate(const QString& name) {
    for (const CategoryTexts& category : kCategoryTexts) {
        if (name == QString::fromUtf8(category.name)) {
            QStringList texts;
            for (const char* text : category.texts) {
                texts.append(QString::fromUtf8(text));
            }
            return texts;
        }
    }
    return {};
}

// Settles the name first and reads limits only for a category found in the table. The limits are
// inclusive here, unlike the strict ones in getEvaluateByScore: with limits 90 and 70, a score of
// 90 gets the first text, 89 and 70 the second, and 69 the third.
QString PhonemeUtils::getPhonemeEvaluate(int64_t score, const QString& name,
                                         const KtOnlineParamModel& engine) {
    if (name == u"轻声") {
        return QString::fromUtf8(kNeutralToneAdvice);
    }
    const auto advice = std::find_if(
        std::begin(kPhonemeAdvice), std::end(kPhonemeAdvice),
        [&name](const PhonemeAdvice& each) { return name == QString::fromUtf8(each.name); });
    if (advice == std::end(kPhonemeAdvice)) {
        return QString::fromUtf8(kOtherCategoryAdvice);
    }
    // Stays empty unless a case fills it, so a new AdviceSection value without a case would end in
    // the empty result below.
    std::optional<std::vector<int64_t>> section;
    switch (advice->section) {
        case AdviceSection::consonant:
            section = EngineParamNumbers::wholeNumbersOrNone(
                engine, &KtOnlineParamModel::paper_result_phoneme_consonant_score_section,
                "paper_result_phoneme_consonant_score_section", 2);
            break;
        case AdviceSection::rhyme:
            section = EngineParamNumbers::wholeNumbersOrNone(
                engine, &KtOnlineParamModel::paper_result_phoneme_rhyme_score_section,
                "paper_result_phoneme_rhyme_score_section", 2);
            break;
        case AdviceSection::tone:
            section = EngineParamNumbers::wholeNumbersOrNone(
                engine, &KtOnlineParamModel::paper_result_phoneme_tone_score_section,
                "paper_result_phoneme_tone_score_section", 2);
            break;
    }
    // Differs from the general answer above: the category is known, but there is nothing to judge
    // its score by.
    if (!section) {
        return QString();
    }
    // The higher limit has to come first in the parameter, because the second is consulted only
    // after this test fails.
    if (score >= (*section)[0]) {
        return QString::fromUtf8(advice->texts[0]);
    }
    return QString::fromUtf8(score >= (*section)[1] ? advice->texts[1] : advice->texts[2]);
}
