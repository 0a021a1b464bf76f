#include "support/basic_train_word_store.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "database/test_word_dao.h"
#include "framework/app_context.h"
#include "utils/test/train_utils.h"

namespace basic_train_word_store {

namespace {

// The outline form the word bank is loaded from: characters, categories, pinyin.
const char* const kSeededOutline =
    "字{1}(zì) 次{1}(cì) 四{1}(sì) 知{1}(zhī) 吃{1}(chī) 是{1}(shì) 日{1}(rì) 早{1}(zǎo) "
    "草{1}(cǎo) 三{1}(sān) 在{1}(zài) 才{1}(cái) 从{1}(cóng) 山{1}(shān) "
    "自从{1}(zì,cóng) 出生{1}(chū,shēng) 总是{1}(zǒng,shì) 认真{1}(rèn,zhēn) 思考{1}(sī,kǎo) "
    "中国{1,2}(zhōng,guó) "
    "安{2}(ān) 恩{2}(ēn) 因{2}(yīn) 云{2}(yún) 帮{2}(bāng) 灯{2}(dēng) 星{2,4}(xīng) 东{2}(dōng) "
    "中{1,2}(zhōng) 钟{1,2}(zhōng) 重{1,2}(zhòng) "
    "人民{2}(rén,mín) 长城{2}(cháng,chéng) 温暖{2}(wēn,nuǎn) 光明{2}(guāng,míng) "
    "种子{1,2}(zhǒng,zi) "
    "你{3}(nǐ) 来{3}(lái) 好{3}(hǎo) 飞{3}(fēi) 难{3}(nán) 老{3}(lǎo) 绿{3}(lǜ) 花{3}(huā) "
    "行{3}(háng) "
    "能力{3}(néng,lì) 花费{3}(huā,fèi) 女孩{3}(nǚ,hái) 你好{3,5}(nǐ,hǎo) 花儿{3,5}(huār) "
    "家{4}(jiā) 去{4}(qù) 学{4}(xué) 鸡{4}(jī) 气{4}(qì) 西{4}(xī) 行{4}(xíng) "
    "学习{4}(xué,xí) 奇迹{4}(qí,jì) 兴趣{4}(xìng,qù) 喜欢{4}(xǐ,huan) "
    "爸{5}(bà) 妈{5}(mā) 大{5}(dà) 哥{5}(gē) 我{5}(wǒ) 一{5}(yī) 二{5}(èr) 耳{5}(ěr) 而{5}(ér) "
    "多{5}(duō) 秋{5}(qiū) 略{5}(lüè) "
    "儿子{5}(ér,zi) 耳边{5}(ěr,biān) 而且{5}(ér,qiě) 二月{5}(èr,yuè) 女儿{5}(nǚ,ér) "
    "儿童{5}(ér,tóng) 耳机{5}(ěr,jī) 偶尔{5}(ǒu,ěr) 二十{5}(èr,shí) 而已{5}(ér,yǐ) "
    "儿歌{5}(ér,gē) 耳环{5}(ěr,huán) 朋友{5}(péng,yǒu) 可爱{5}(kě,ài) 一点儿{5}(yī,diǎnr)";

}  // namespace

std::vector<TestWord> words() {
    std::vector<TestWord> seeded = TrainUtils::parseTestWords(QString::fromUtf8(kSeededOutline));
    for (std::size_t i = 0; i < seeded.size(); ++i) {
        seeded[i].score = 40.0 + static_cast<double>(i) * 0.5;
    }
    return seeded;
}

void seed() {
    TestWordDao(appContext().database()).insertNewWordRows(words());
}

TestWord word(const QString& characters, const QString& pinyin) {
    for (const TestWord& seeded : words()) {
        if (seeded.word == characters && seeded.pinyin == pinyin) {
            return seeded;
        }
    }
    throw std::out_of_range("no seeded word " + characters.toStdString());
}

}  // namespace basic_train_word_store
