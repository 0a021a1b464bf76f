#!/usr/bin/env python3
"""Writes the stand-in's pronunciation base course: its chapter record (initials, finals, tones,
one content per sound in the trainer's order) and each content's word list on the content host.
Run again after changing a list; the results are committed."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "standins", "services", "data")
COURSE = "PCFYB0918"
FOLDER = "zeltest/pronunciation/"

# chapter name, sound group label, then per sound its name and three words with their readings
CHAPTERS = [
    ("声母篇", "声母", [
        ("b", "爸爸(bà ba)，宝贝(bǎo bèi)，标本(biāo běn)"),
        ("p", "批评(pī píng)，乒乓(pīng pāng)，偏旁(piān páng)"),
        ("m", "美满(měi mǎn)，秘密(mì mì)，明媚(míng mèi)"),
        ("f", "丰富(fēng fù)，方法(fāng fǎ)，反复(fǎn fù)"),
        ("d", "地点(dì diǎn)，电灯(diàn dēng)，道德(dào dé)"),
        ("t", "团体(tuán tǐ)，天堂(tiān táng)，探讨(tàn tǎo)"),
        ("n", "牛奶(niú nǎi)，男女(nán nǚ)，能耐(néng nai)"),
        ("l", "力量(lì liàng)，流利(liú lì)，理论(lǐ lùn)"),
        ("g", "改革(gǎi gé)，广告(guǎng gào)，巩固(gǒng gù)"),
        ("k", "宽阔(kuān kuò)，刻苦(kè kǔ)，可口(kě kǒu)"),
        ("h", "辉煌(huī huáng)，呼喊(hū hǎn)，后悔(hòu huǐ)"),
        ("j", "经济(jīng jì)，积极(jī jí)，将军(jiāng jūn)"),
        ("q", "亲切(qīn qiè)，齐全(qí quán)，请求(qǐng qiú)"),
        ("x", "学习(xué xí)，现象(xiàn xiàng)，新鲜(xīn xiān)"),
        ("zh", "政治(zhèng zhì)，战争(zhàn zhēng)，主张(zhǔ zhāng)"),
        ("ch", "出产(chū chǎn)，长城(cháng chéng)，超车(chāo chē)"),
        ("sh", "事实(shì shí)，山水(shān shuǐ)，手术(shǒu shù)"),
        ("r", "柔软(róu ruǎn)，仍然(réng rán)，荣辱(róng rǔ)"),
        ("z", "自在(zì zài)，总则(zǒng zé)，造字(zào zì)"),
        ("c", "从此(cóng cǐ)，层次(céng cì)，仓促(cāng cù)"),
        ("s", "思索(sī suǒ)，松散(sōng sǎn)，色素(sè sù)"),
    ]),
    ("韵母篇", "韵母", [
        ("a", "打靶(dǎ bǎ)，喇叭(lǎ ba)，沙发(shā fā)"),
        ("o(uo)", "伯伯(bó bo)，婆婆(pó po)，默默(mò mò)"),
        ("e", "特色(tè sè)，合格(hé gé)，隔热(gé rè)"),
        ("i", "笔记(bǐ jì)，地理(dì lǐ)，基地(jī dì)"),
        ("u", "读书(dú shū)，住处(zhù chù)，父母(fù mǔ)"),
        ("ü", "语句(yǔ jù)，区域(qū yù)，须臾(xū yú)"),
        ("er", "儿子(ér zi)，耳朵(ěr duo)，二胡(èr hú)"),
        ("ai", "爱戴(ài dài)，海带(hǎi dài)，开采(kāi cǎi)"),
        ("ei", "配备(pèi bèi)，肥美(féi měi)，北美(běi měi)"),
        ("ao", "报告(bào gào)，高潮(gāo cháo)，早操(zǎo cāo)"),
        ("ou", "收购(shōu gòu)，漏斗(lòu dǒu)，丑陋(chǒu lòu)"),
        ("ia", "假牙(jiǎ yá)，恰恰(qià qià)，加压(jiā yā)"),
        ("ie", "结业(jié yè)，贴切(tiē qiè)，谢谢(xiè xie)"),
        ("ua", "挂花(guà huā)，耍滑(shuǎ huá)，画画(huà huà)"),
        ("üe", "雀跃(què yuè)，约略(yuē lüè)，决绝(jué jué)"),
        ("iao", "巧妙(qiǎo miào)，逍遥(xiāo yáo)，窈窕(yǎo tiǎo)"),
        ("iou", "优秀(yōu xiù)，求救(qiú jiù)，悠久(yōu jiǔ)"),
        ("uai", "外快(wài kuài)，怀揣(huái chuāi)，乖乖(guāi guāi)"),
        ("uei", "追随(zhuī suí)，摧毁(cuī huǐ)，退回(tuì huí)"),
        ("an", "灿烂(càn làn)，谈判(tán pàn)，展览(zhǎn lǎn)"),
        ("en", "根本(gēn běn)，认真(rèn zhēn)，门诊(mén zhěn)"),
        ("in", "拼音(pīn yīn)，信心(xìn xīn)，辛勤(xīn qín)"),
        ("ün", "军训(jūn xùn)，均匀(jūn yún)，群众(qún zhòng)"),
        ("ang", "帮忙(bāng máng)，厂房(chǎng fáng)，商场(shāng chǎng)"),
        ("eng", "风筝(fēng zheng)，承蒙(chéng méng)，丰盛(fēng shèng)"),
        ("ing", "评定(píng dìng)，英明(yīng míng)，情景(qíng jǐng)"),
        ("ian", "艰险(jiān xiǎn)，前天(qián tiān)，田间(tián jiān)"),
        ("uan", "转弯(zhuǎn wān)，贯穿(guàn chuān)，宦官(huàn guān)"),
        ("üan", "源泉(yuán quán)，全权(quán quán)，圆圈(yuán quān)"),
        ("uen", "论文(lùn wén)，温存(wēn cún)，昆仑(kūn lún)"),
        ("iang", "想象(xiǎng xiàng)，洋相(yáng xiàng)，亮相(liàng xiàng)"),
        ("uang", "状况(zhuàng kuàng)，双簧(shuāng huáng)，狂妄(kuáng wàng)"),
        ("ueng(ong)", "共同(gòng tóng)，空洞(kōng dòng)，老翁(lǎo wēng)"),
        ("iong", "汹涌(xiōng yǒng)，炯炯(jiǒng jiǒng)，穷困(qióng kùn)"),
    ]),
    ("声调篇", "声调", [
        ("第一声", "春天(chūn tiān)，飞机(fēi jī)，公司(gōng sī)"),
        ("第二声", "人民(rén mín)，学习(xué xí)，银行(yín háng)"),
        ("第三声", "美好(měi hǎo)，手表(shǒu biǎo)，场所(chǎng suǒ)"),
        ("第四声", "世界(shì jiè)，电视(diàn shì)，报告(bào gào)"),
    ]),
]


def main():
    chapters = []
    for chapter_id, (chapter_name, label, sounds) in enumerate(CHAPTERS):
        version = chapter_id + 1
        folder = os.path.join(ROOT, "content", FOLDER, "v%d" % version)
        os.makedirs(folder, exist_ok=True)
        contents = []
        for index, (sound, words) in enumerate(sounds):
            with open(os.path.join(folder, "essay_%d_0.txt" % index), "w", encoding="utf-8") as f:
                f.write("[00:00.00]%s。\n" % words)
            contents.append({
                "courseId": COURSE,
                "chapterId": chapter_id,
                "contentId": "%s-%d-%d" % (COURSE, chapter_id, index),
                "contentName": "%s %s" % (label, sound),
                "contentIndex": index,
                "contentVersion2": str(version),
            })
        chapters.append({"courseId": COURSE, "chapterId": chapter_id,
                         "chapterName": chapter_name, "contents": contents})
    course = {
        "courseId": COURSE,
        "title": "零基础发音",
        "description": "声母、韵母和声调的练习字词，每个音一组。",
        "tabTitle": "发音",
        "tabSubTitle": "",
        "txtType": 1,
        "contentNum": sum(len(c["contents"]) for c in chapters),
        "fileUrlPath2": "http://{standin}/" + FOLDER,
        "chapters": chapters,
    }
    record = os.path.join(ROOT, "records", "course_details_pronunciation.json")
    with open(record, "w", encoding="utf-8") as f:
        json.dump({"courses": {COURSE: {"data": [course]}}}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
