// The training word exclusions: the less-used readings of polyphones and the word lists the
// remote switches turn on.
#include <stdexcept>

#include <QFile>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "generated/json/base/bounded_json.h"
#include "http/api.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/test/train_utils.h"

namespace {

// Both exclusion lists, filled at most once for the context's life while they stay non-empty.
struct TrainExclusionLists {
    // Each entry pairs a word with one reading, as "word-reading". Empty means nothing usable has
    // been loaded yet, and the next request then tries again.
    QStringList multiPinyin;
    // Stays empty while the three switches are off, so the next call reads them again.
    QStringList words;
};

// Returns a reference into the current context's state, so what one helper writes here is what the
// next helper and later calls on the same context read.
TrainExclusionLists& trainExclusionLists() {
    return AppContext::current("The training exclusions").state<TrainExclusionLists>();
}

// A copy: QCoro's co_return moves from a non-const lvalue.
QStringList trainExclusionMultiPinyin() {
    return trainExclusionLists().multiPinyin;
}

// The path carries no ":/" prefix; trainExclusionLoadFallback adds it to open the file as a Qt
// resource.
const QString& trainExclusionFallbackAsset() {
    static const QString path = QStringLiteral("assets/res/multi_pinyin_less.json");
    return path;
}

// Words with a retroflex ending, with a neutral tone, and rare characters and words; each
// text ends with a comma.
const char* const kTrainExcludeErWords =
    "小熊儿,牙签儿,半截儿,老头儿,脖颈儿,门口儿,大褂儿,刀刃儿,小鞋儿,雨点儿,拐弯儿,刀背儿,小偷儿,"
    "棉球儿,摸黑儿,粉末儿,砂轮儿,蒜瓣儿,垫底儿,豆芽儿,笔杆儿,小葱儿,蛋清儿,唱歌儿,火罐儿,赶趟儿,"
    "火锅儿,戏法儿,肚脐儿,手绢儿,小说儿,花样儿,合群儿,玩意儿,瓜瓤儿,口哨儿,号码儿,找茬儿,墨水儿,"
    "抓阄儿,火星儿,半道儿,打杂儿,人影儿,在哪儿,记事儿,胡同儿,没谱儿,扇面儿,没词儿,痰盂儿,做活儿,"
    "顶牛儿,掉价儿,香肠儿,打盹儿,面条儿,冒尖儿,打嗝儿,碎步儿,露馅儿,针鼻儿,手套儿,牙刷儿,胖墩儿,"
    "坎肩儿,加油儿,没准儿,茶馆儿,酒盅儿,绕远儿,挑刺儿,瓜子儿,加塞儿,纽扣儿,耳膜儿,壶盖儿,绝着儿,"
    "饭盒儿,梨核儿,钢镚儿,刀把儿,小孩儿,别针儿,口罩儿,提成儿,拉链儿,灯泡儿,照片儿,送信儿,小丑儿,"
    "邮戳儿,挨个儿,红包儿,落款儿,在这儿,跳高儿,墨汁儿,名牌儿,小瓮儿,叫好儿,大伙儿,后跟儿,开窍儿,"
    "被窝儿,心眼儿,图钉儿,逗乐儿,年头儿,包干儿,";
const char* const kTrainExcludeTone0Words =
    "喜欢,裙子,他们,鼻子,丫头,月饼,耳朵,姐姐,状元,灯笼,亲戚,崽子,被子,粮食,钳子,下巴,钥匙,庄稼,"
    "槽子,估摸,脖子,榫头,姑娘,棺材,伺候,扭捏,芝麻,簸箕,考究,老婆,荸荠,笸箩,榫子,胭脂,泥巴,苗条,"
    "桌子,岁数,记性,买卖,孩子,她们,叶子,意思,觉得,客气,规矩,报酬,拍子,为了,利索,馒头,扎实,底子,"
    "面子,影子,嫂子,合同,柴火,休息,石头,金子,褂子,衣服,拳头,傻子,茧子,月亮,蛾子,嘟囔,鬼子,骆驼,"
    "村子,麻烦,疟疾,马虎,折腾,浪头,椅子,张罗,框子,脑子,那么,不在乎,案子,少爷,日子,窟窿,柜子,在乎,"
    "苍蝇,应酬,聋子,先生,领子,膀子,苗头,袜子,胡萝卜,小伙子,本子,动弹,包子,枕头,车子,懒得,眉毛,"
    "汉子,你们,这么,锥子,名字,部分,篱笆,明白,毽子,屁股,帘子,玻璃,豆腐,漂亮,队伍,台子,热闹,杯子,"
    "喇叭,戒指,";
// A few words, such as 榫头 and 簸箕, also stand in the neutral-tone text. With both switches on they
// occur twice in the final list, as nothing removes duplicates.
const char* const kTrainExcludeNewWords =
    "迄,怆,佧,阙,叻,帛,鞘,矗,捋,埽,晌,郝,铙,掸,冼,襄,窕,蹑,忏,缶,闩,粟,颈,赟,炅,岑,湍,盎,馁,酉,滇,"
    "磬,冢,钵,嗤,肋,跛,吼,舂,铡,窖,灸,镍,厩,冗,鬃,蜷,蝇,靳,寅,埠,畦,噎,迸,攫,冶,麝,茬,啮,矢,吮,壅,"
    "癣,仄,槐,赦,裴,坝,绺,缫,膘,禀,齿,庵,姊妹,臼齿,榫头,簸箕,荸荠,笸箩,榫子,褴褛,编纂,脖颈儿,"
    "肚脐儿,"
    "嘟囔,瓜瓤儿,水獭,找茬儿,抓阄儿,窈窕,湍流,盎然,痰盂儿,苍蝇,抖擞,动弹,酒盅儿,钢镚儿,";

// Refills the multi-reading list from a JSON array of "word-reading,reading" texts; a malformed
// element ends the parse and keeps the entries before it.
void trainExclusionParseMultiPinyin(const QString& source) {
    QStringList& entries = trainExclusionLists().multiPinyin;
    // Cleared before parsing, so a source that fails at once leaves the list empty. The caller
    // takes an empty list as the sign to load the bundled file.
    entries.clear();
    try {
        const nlohmann::json array = BoundedJson::parse<nlohmann::json>(source.toStdString());
        if (!array.is_array()) {
            throw std::invalid_argument("the source is not a JSON array");
        }
        for (const nlohmann::json& element : array) {
            if (!element.is_string()) {
                // Thrown only to reach the handler below, which logs it; the exception does not
                // leave this function.
                throw std::invalid_argument("an element is not a text: " + element.dump());
            }
            const QStringList parts =
                QString::fromStdString(element.get<std::string>()).split(u'-');
            // An element without a dash, or with more than one, is passed over and the parse goes
            // on, unlike an element that is not a text, which ends it.
            if (parts.size() != 2) {
                continue;
            }
            // One element can give several entries: "长-zhang, chang" becomes "长-zhang" and
            // "长-chang". Blanks around a reading are dropped, and so are empty readings, such as
            // the one after a closing comma.
            for (const QString& piece : parts[1].split(u',')) {
                const QString reading = piece.trimmed();
                if (!reading.isEmpty()) {
                    entries << parts[0] + u'-' + reading;
                }
            }
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("_parseMultiPinyinText error: ") + QString::fromUtf8(error.what()));
    }
}

// Replaces the list with the bundled one. If the resource cannot be opened, the list stays as it
// was, since only the parse clears it.
void trainExclusionLoadFallback() {
    QFile file(QStringLiteral(":/") + trainExclusionFallbackAsset());
    if (!file.open(QIODevice::ReadOnly)) {
        clog(QStringLiteral("_loadFallback error: ") + file.errorString());
        return;
    }
    trainExclusionParseMultiPinyin(QString::fromUtf8(file.readAll()));
    clog(QStringLiteral("_loadFallback: 加载完成，共 %1 条")
             .arg(trainExclusionLists().multiPinyin.size()));
}

// The version of the reply: the "data" of an envelope with code 200, or a whole number.
QString trainExclusionVersionOf(const std::optional<QString>& reply) {
    if (!reply) {
        return QString();
    }
    const nlohmann::json parsed = BoundedJson::tryParse<nlohmann::json>(reply->toStdString());
    if (parsed.is_object()) {
        const auto code = parsed.find("code");
        const auto data = parsed.find("data");
        // The order of the tests matters: each iterator is compared with end() before it is
        // dereferenced.
        if (code == parsed.end() || *code != 200 || data == parsed.end() || data->is_null()) {
            return QString();
        }
        // A text is taken without its JSON quotes, while another value is written out as JSON, so
        // both "12" and 12 give 12.
        return data->is_string() ? QString::fromStdString(data->get<std::string>())
                                 : QString::fromStdString(data->dump());
    }
    bool whole = false;
    // Reached when the reply is not an object. The conversion only checks that the text is a whole
    // number that fits 64 bits; the trimmed text itself is returned, so " 42 " gives "42", while
    // "1.5" gives an empty version.
    reply->trimmed().toLongLong(&whole);
    return whole ? reply->trimmed() : QString();
}

}  // namespace

// Asks for the version first and then for the data of that version. A missing version, missing
// data or an exception leads to the bundled list. The result can still be empty if that list
// cannot be read either, and the next call then starts over.
QCoro::Task<QStringList> TrainUtils::getTrainMultiPinyinExclude() {
    // A filled list answers at once, without a request.
    if (!trainExclusionLists().multiPinyin.isEmpty()) {
        co_return trainExclusionMultiPinyin();
    }
    try {
        const std::optional<QString> versionReply = co_await api().multiPinyinLessVersion();
        clog(QStringLiteral("getTrainMultiPinyinExclude versionResult: ") +
             versionReply.value_or(QStringLiteral("null")));
        const QString version = trainExclusionVersionOf(versionReply);
        if (version.isEmpty()) {
            clog(QStringLiteral("getTrainMultiPinyinExclude: 版本号为空，使用本地 fallback"));
            trainExclusionLoadFallback();
            co_return trainExclusionMultiPinyin();
        }
        const std::optional<QString> source = co_await api().multiPinyinLessData(version);
        if (!source || source->isEmpty()) {
            clog(QStringLiteral("getTrainMultiPinyinExclude: 数据为空，使用本地 fallback"));
            trainExclusionLoadFallback();
            co_return trainExclusionMultiPinyin();
        }
        trainExclusionParseMultiPinyin(*source);
        clog(QStringLiteral("getTrainMultiPinyinExclude: 解析完成，共 %1 条")
                 .arg(trainExclusionLists().multiPinyin.size()));
        // A list that gave nothing usable counts as no data.
        if (trainExclusionLists().multiPinyin.isEmpty()) {
            // The parse may have failed on the first element or found no entry of the right form.
            // A list cut short by a later bad element is not empty and is kept.
            trainExclusionLoadFallback();
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getTrainMultiPinyinExclude error: ") +
             QString::fromUtf8(error.what()) + QStringLiteral("，使用本地 fallback"));
        // Entries already in the list are kept, because loading the bundled file would clear them.
        if (trainExclusionLists().multiPinyin.isEmpty()) {
            trainExclusionLoadFallback();
        }
    }
    co_return trainExclusionMultiPinyin();
}

// Builds the list from the texts whose switch is "on", in a fixed order, and returns a copy. Once
// it is filled the switches are no longer read, so a later change to them has no effect on this
// context.
QStringList TrainUtils::getTrainWordsExclude() {
    // Held by reference, so the assignment below fills the shared state and not a local list.
    QStringList& words = trainExclusionLists().words;
    if (words.isEmpty()) {
        const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
        QString text;
        if (remote.switch_train_exclude_er == u"on") {
            text += QString::fromUtf8(kTrainExcludeErWords);
        }
        if (remote.switch_train_exclude_tone0 == u"on") {
            text += QString::fromUtf8(kTrainExcludeTone0Words);
        }
        if (remote.switch_train_exclude_new == u"on") {
            text += QString::fromUtf8(kTrainExcludeNewWords);
        }
        // Splitting an empty text would give a list with one empty item. That list would count as
        // filled and keep later calls from reading the switches.
        if (!text.isEmpty()) {
            words = text.split(u',');
        }
    }
    if (!words.isEmpty()) {
        clog(QStringLiteral("getTrainWordsExclude: 共排除 %1 个字词").arg(words.size()));
    }
    return words;
}
