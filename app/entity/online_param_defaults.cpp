/*
 * Supplies built-in parameter values, either as JSON objects and arrays or as text, some of which
 * is itself JSON. Addresses are put together from the hosts passed in and fixed paths, so no host
 * is written into the values. The functions keep no state and build their result anew on each
 * call. A braced list whose elements are all pairs starting with a string becomes a JSON object,
 * which is how most values here are written.
 */
#include "entity/online_param_defaults.h"

#include <string>

#include <nlohmann/json.hpp>

namespace online_param_defaults {

using Json = nlohmann::ordered_json;

namespace {

// A host and a path ("/..."), with no doubled "/" between them.
std::string onlineParamAddress(const QString& host, const char* path) {
    // Trimming works on a copy, as the host is shared by many addresses.
    QString base = host;
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    // The path has to bring its own leading slash, because none is added here.
    return base.toStdString() + path;
}

// For parameters that are kept as JSON text rather than as a JSON value. The text is compact, and
// its keys stay in the order written, because ordered_json does not sort them.
QString onlineParamText(const Json& json) {
    return QString::fromStdString(json.dump());
}

}  // namespace

QString roomExplainText(const OnlineParamHosts& hosts) {
    return onlineParamText({
        {"show", 1},
        {"url", onlineParamAddress(hosts.content, "/zeltest/voice/kcms240619.mp3")},
        {"txt1", "即日起至7月22日"},
        {"txt2", "仿真考场免费不限次使用！"},
    });
}

QString recordNoticeText() {
    // Naming Json makes each entry an object with two keys; the adjacent literals passed for a
    // long content are joined into one string.
    const auto item = [](const char* title, const char* content) {
        return Json{{"title", title}, {"content", content}};
    };
    return onlineParamText({
        {"title", "考试记录说明"},
        {"items", Json::array({
                      item("累计次数：",
                           "指您在软件内测试或者训练的次数综合，测试记录删除或者过期，"
                           "不影响您的累计次数。"),
                      item("平均分：",
                           "根据您在软件内近10次机考/训练的成绩（包含已删除或者过期的测试成绩），"
                           "剔除掉不稳定发挥的成绩后，所计算的平均分。"),
                      item("常错字词：", "指当前您的常错字词集中，错误的字词数量。"),
                      item("总练习字数：", "指您在常规训练或者强化训练中，练习的字词数量。"),
                  })},
        {"btnName", "找老师纠正发音问题"},
        {"btnUrl", ""},
    });
}

Json xfTopicSpeech() {
    return {{"isOpen", 1}, {"textLengthPerSecond", 0.5}};
}

Json toneChangeWords() {
    // Each value is a single string with the words joined by "_"; a new word needs that separator,
    // not a list element.
    return {
        {"noToneChangeWords", "五一节_一流_统一体_独一无二_禁不住_不一而足_一扫而空"},
        {"tone333ChangeWords", "展览_洗脸_草稿_领导_雨伞_老虎"},
    };
}

Json learningCredits() {
    // "study_time" is a nested object, while the other entries are plain numbers, so code that
    // walks the keys cannot treat all values alike.
    return {
        {"sign_in", 4},          {"study_time", {{"time", 15}, {"point", 1}, {"limit", 8}}},
        {"machine_test", 2},     {"normal_test_train", 1},
        {"machine_test_all", 2}, {"machine_test_quick", 1},
    };
}

Json enterpriseEntry(const OnlineParamHosts& hosts) {
    // Built from the web host although the path begins with "/h5"; the separate h5 host is not
    // used here.
    return {
        {"imgUrl", ""},
        {"show", 1},
        {"txt", "商务合作"},
        {"url", onlineParamAddress(hosts.web, "/h5/zelTestEnterpriseV3/index.html")},
    };
}

Json bannerCourses(const OnlineParamHosts& hosts) {
    // The image is always a path on the image host, but url is stored just as given, so a caller
    // that wants an address must build it first.
    const auto banner = [&](const char* image, std::string url, int type) {
        return Json{{"imgUrl", onlineParamAddress(hosts.image, image)},
                    {"show", 1},
                    {"url", std::move(url)},
                    {"userType", "all"},
                    {"type", type}};
    };
    // What "url" holds differs along with "type": the entry of type 0 carries a full address, the
    // two of type 4 carry a bare code.
    return Json::array({
        banner("/zel/ad/study_banner_book.png",
               onlineParamAddress(hosts.web, "/h5/zelBookSale/index1.html"), 0),
        banner("/zel/ad/study_banner_dln.png", "DLN0705", 4),
        banner("/zel/ad/study_banner_mtsh.png", "KBC0528", 4),
    });
}

QString invalidWordsText() {
    // This JSON is written by hand in a raw string, so nothing checks its quotes and commas when
    // it is edited. The words are joined by "-", unlike the "_" in the tone change lists.
    return QStringLiteral(
        R"({"pauseInterval":3000,"invalidWords":"嗯-啊-额-哦-这-那-恩-呃-呃呃-额额"})");
}

QString pauseEvaluationText() {
    return onlineParamText({
        {"pauseTooMany", "停顿次数过多"},
        {"pauseMany", "停顿次数偏多"},
        {"pauseSlightlyMany", "停顿次数较多"},
        {"pauseTooFew", "停顿次数过少"},
        {"pauseFew", "停顿次数偏少"},
        {"pauseSlightlyFew", "停顿次数较少"},
    });
}

Json completeness() {
    // completeCoefficientOf looks up "completeCoefficient" by this exact spelling, so a renamed
    // key would make it return an empty value.
    return {
        {"completeIsOpen", 1},
        {"completeToast", "完整度评分是跟读测试过程中，字词漏读情况进行智能评估。"},
        {"completeCoefficient", 3},
    };
}

QString privacyUrl(const OnlineParamHosts& hosts) {
    // The query is part of the path argument; only the host is trimmed, so the path and query stay
    // as written.
    return QString::fromStdString(
        onlineParamAddress(hosts.web, "/privacy-zeltest.html?platform=lunet"));
}

QString agreementUrl(const OnlineParamHosts& hosts) {
    return QString::fromStdString(
        onlineParamAddress(hosts.web, "/agreement-zeltest.html?platform=lunet"));
}

QString childPrivacyUrl(const OnlineParamHosts& hosts) {
    return QString::fromStdString(
        onlineParamAddress(hosts.web, "/privacy-childrenzeltest.html?platform=lunet"));
}

QString qrScanNotice() {
    return QStringLiteral(
        "扫码功能仅服务于合作出版社普通话图书中印制的专用二维码，扫描后即可开始学习。");
}

QString qrWhitelistText(const OnlineParamHosts& hosts) {
    return onlineParamText(Json::array({onlineParamAddress(hosts.web, "/h5")}));
}

Json regionParam(const OnlineParamHosts& hosts) {
    // In the title image's path, "%40" is the percent-encoded "@" of "@2x" and has to stay encoded
    // within the address.
    return {
        {"isOpen", 1},
        {"regionTitle", "地区模拟卷"},
        {"regionHomeSubTitle", "结合考纲，集结难点！"},
        {"studyTitleImg",
         onlineParamAddress(hosts.content, "/zeltest/picture/regionpaper_img_title%402x.png")},
        // A backslash and an "n": the readers turn the pair into a line break.
        {"studyTitle", "结合考纲，集结难点\\n练好区域卷，就克服了发音顽疾！"},
        {"studyLeftTitle", "地区考卷"},
        {"studyRightTitle", "考试要点"},
        {"hiddenIntroduce", 1},
        {"regionProvinceTitle", "地区押题卷"},
        {"studyHeaderADImg",
         onlineParamAddress(hosts.content, "/zeltest/ad/common_img_ad_2025.png")},
        {"listTitle", "考试模拟卷"},
        {"regionTitle2", "地区考前模拟卷"},
        {"areaCourseTitle", "定制课"},
        {"areaCourseContent", "拿证提分技巧"},
        {"areaCourseUnselectTitle", "地区定制课"},
        {"areaCourseUnselectContent", "拿证提分技巧"},
    };
}

Json windowsRegionParam(const OnlineParamHosts& hosts) {
    // Not a copy of regionParam: it adds "studySubTitle", has no "studyTitleImg" and no
    // "areaCourse" keys, and its header picture has another path. A change to shared wording has
    // to be made in both.
    return {
        {"isOpen", 1},
        {"regionTitle", "地区模拟卷"},
        {"regionHomeSubTitle", "结合考纲，集结难点！"},
        {"studyTitle", "普通话地区模拟卷"},
        {"studySubTitle", "结合考纲，集结难点，练好区域卷，就克服了发音顽疾！"},
        {"studyLeftTitle", "地区考卷"},
        {"studyRightTitle", "考试要点"},
        {"hiddenIntroduce", 1},
        {"regionProvinceTitle", "地区押题卷"},
        {"studyHeaderADImg",
         onlineParamAddress(hosts.content, "/zeltest/picture/iOS-11/common_img_ad.png")},
        {"listTitle", "考试模拟卷"},
        {"regionTitle2", "地区考前模拟卷"},
    };
}

Json organizationParam() {
    return {
        {"title", "定制试题"},
        {"tips",
         "所有定制试卷内容均由学生所属的管理机构负责组卷和审核，"
         "Oravin品牌不承担因试卷内容引起的任何法律责任。"},
    };
}

Json loginParam() {
    return {{"title", "欢迎来到Oravin"}, {"subTitle", "10年3000万用户，值得信赖！"}};
}

Json shareInvitation(const OnlineParamHosts& hosts) {
    // The one value here that is built from the h5 host; the other "/h5" pages use the web host.
    return {
        {"shareTitle", "好友邀你一起进行Sonara学习提升"},
        {"shareSubTitle", "你的好友送你双重好礼，邀请一起测试普通话"},
        {"dayTitle", "本日总次数"},
        {"weekTitle", "本周总次数"},
        {"residueTitle", "剩余次数"},
        {"invitationTitle", "立即邀请"},
        {"shareUrl", onlineParamAddress(hosts.h5, "/h5/ad20250929/index.html")},
    };
}

QString examBanner(const OnlineParamHosts& hosts) {
    return QString::fromStdString(
        onlineParamAddress(hosts.content, "/zeltest/ad/common_img_adtest.png"));
}

Json examVideo(const OnlineParamHosts& hosts) {
    // "display" is a JSON boolean, whereas switches such as "show" and "isOpen" are the number 1;
    // a reader that expects a number would not find one here.
    return {
        {"examUrl",
         onlineParamAddress(hosts.content, "/zeltest/video/ai/test_ai_exam_ys_250113.mp4")},
        {"display", true},
    };
}

Json courseBannerTexts() {
    return {
        {"defaultText", "戴上耳机，大声清晰朗读能获得更精准的分数！"},
        {"multiPinyinText", "多音字测试时合并为一个字，读对任一种音即算正确。"},
    };
}

QString examShareText() {
    // Plain text and not JSON, so it is made directly, without onlineParamText.
    return QStringLiteral("邀请你一起进行Sonara学习，免费体验普通话测评。");
}

}  // namespace online_param_defaults
