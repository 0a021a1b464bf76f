/*
 * Keeps the fixed rows of the compare courses and derives the shared tables from them. courseRows
 * is the source for both the full records and the list of titles; courseTable adds the picture
 * address, which depends on the current settings, and keeps one finished table per address. The
 * display order is a separate list of the same twenty titles, so a changed title has to be changed
 * there too, character for character. The tables are built on first use and handed out by
 * reference.
 */
#include "page/exam/compare_course/compare_course_table.h"

#include <map>

#include "framework/service_settings.h"

namespace compare_course {

namespace {

// Has no leading slash because courseImageBase ends in one, and ends in a slash itself because the
// file name follows directly.
constexpr auto kPicturePath = "wechatMiniProgram/WX_mini_static/image3/";

// One course as written in the source. pictureFile is a bare file name; courseTable turns it into
// a full address.
struct CourseRow {
    int64_t courseId;
    QString title;
    QString desc;
    QString tag;
    QString pictureFile;
    int64_t type;
};

// Course 16 shows the picture of course 7.
const std::vector<CourseRow>& courseRows() {
    // A row's position must equal its courseId, since courseTitles passes on titles without ids.
    // The tag lists one category per letter of the title, separated by "/"; row 6 has one category
    // for its three letters, which weakWordsOf handles by title. The last value is 0 for courses
    // that compare consonants and 1 for those that compare rhymes.
    static const std::vector<CourseRow> rows{
        {0, QStringLiteral("n-l"), QStringLiteral("“牛郎刘娘”晕晕乎乎分不清，来进行对比音训练吧！"),
         QStringLiteral("鼻音/边音"), QStringLiteral("contrast_img_nl@2x.png"), 0},
        {1, QStringLiteral("z-zh"), QStringLiteral("撕字纸不能发成撕治紫，平翘舌不分来练这一组！"),
         QStringLiteral("平舌音/翘舌音"), QStringLiteral("contrast_img_zzh@2x.png"), 0},
        {2, QStringLiteral("c-ch"),
         QStringLiteral("推辞和推迟傻傻分不清，练完这一组就不会再错啦！"),
         QStringLiteral("平舌音/翘舌音"), QStringLiteral("contrast_img_cch@2x.png"), 0},
        {3, QStringLiteral("s-sh"), QStringLiteral("听说三哥又在唱山歌？“三和山”到底怎么发？"),
         QStringLiteral("平舌音/翘舌音"), QStringLiteral("contrast_img_ssh@2x.png"), 0},
        {4, QStringLiteral("r-l"), QStringLiteral("拜托，是天真热，不是天真“乐”！快来学习吧！"),
         QStringLiteral("翘舌音/边音"), QStringLiteral("contrast_img_rlri@2x.png"), 0},
        {5, QStringLiteral("r-y"),
         QStringLiteral("你吃“you”吗？吃羊“you”还是牛“you”？这组音帮你解决！"),
         QStringLiteral("翘舌音/零声母音节"), QStringLiteral("contrast_img_ry@2x.png"), 0},
        {6, QStringLiteral("j-q-x"), QStringLiteral("小七过小溪遇上了一只小鸡，jqx不分快来练！"),
         QStringLiteral("舌面音"), QStringLiteral("contrast_img_jqx@2x.png"), 0},
        {7, QStringLiteral("h-f"),
         QStringLiteral("是福建舰不是胡建舰啦~练完这一组就不要再说错啦！"),
         QStringLiteral("舌根音/唇齿音"), QStringLiteral("contrast_img_hf@2x.png"), 0},
        {8, QStringLiteral("e-o"), QStringLiteral("看“直bo”不是看“直be”！注意唇形是重点！"),
         QStringLiteral("单元音/单元音"), QStringLiteral("contrast_img_eo@2x.png"), 1},
        {9, QStringLiteral("ai-ei"), QStringLiteral("当海带遇上黑化肥，口腔张大才不会错！"),
         QStringLiteral("前响复韵母/前响复韵母"), QStringLiteral("contrast_img_aiei@2x.png"), 1},
        {10, QStringLiteral("ao-ou"),
         QStringLiteral("不要再把阿毛说成阿谋了！区分关键就看唇形运动！"),
         QStringLiteral("前响复韵母/前响复韵母"), QStringLiteral("contrast_img_aoou@2x.png"), 1},
        {11, QStringLiteral("ie-u\u0308e"),
         QStringLiteral("瘸子拿茄子，qüe和qie怎么读？这组练习来帮你！"),
         QStringLiteral("后响复韵母/后响复韵母"), QStringLiteral("contrast_img_ieve@2x.png"), 1},
        {12, QStringLiteral("an-ang"), QStringLiteral("前后鼻音区分看我就可以了，快来练习！"),
         QStringLiteral("前鼻音/后鼻音"), QStringLiteral("contrast_img_anang@2x.png"), 1},
        {13, QStringLiteral("ian-iang"), QStringLiteral("“烟、央”其实很好分，一组音给你讲明白！"),
         QStringLiteral("前鼻音/后鼻音"), QStringLiteral("contrast_img_ianiang@2x.png"), 1},
        {14, QStringLiteral("uan-uang"), QStringLiteral("船床不分可是要闹笑话的，快来学习！"),
         QStringLiteral("前鼻音/后鼻音"), QStringLiteral("contrast_img_uanuang@2x.png"), 1},
        {15, QStringLiteral("en-eng"), QStringLiteral("江浙沪的小伙伴，来学习重难点音啦~"),
         QStringLiteral("前鼻音/后鼻音"), QStringLiteral("contrast_img_eneng@2x.png"), 1},
        {16, QStringLiteral("uen-ueng"),
         QStringLiteral("长得像，但差别可大着呢！一组音给你讲清楚！"),
         QStringLiteral("前鼻音/后鼻音"), QStringLiteral("contrast_img_hf@2x.png"), 1},
        {17, QStringLiteral("eng-ong"),
         QStringLiteral("朋友不是“pong”友，大风不是大“fong”，不要再发错了！"),
         QStringLiteral("后前鼻音/后鼻音"), QStringLiteral("contrast_img_engong@2x.png"), 1},
        {18, QStringLiteral("ün-iong"), QStringLiteral("前后鼻敲重点，“拥、晕”要分清，快来练习！"),
         QStringLiteral("前鼻音/后鼻音"), QStringLiteral("contrast_img_vniong@2x.png"), 1},
        {19, QStringLiteral("in-ing"),
         QStringLiteral("“津京“两个音，分不分得清？来听了课你就明白了！"),
         QStringLiteral("前鼻音/后鼻音"), QStringLiteral("contrast_img_ining@2x.png"), 1},
    };
    return rows;
}

}  // namespace

QString courseImageBase() {
    QString base = environmentSetting("SONARA_COURSE_IMAGE_BASE", serviceSettings().contentBase);
    // Callers append a path directly, so a base "x/img" becomes "x/img/" and one that already ends
    // in a slash is left alone.
    if (!base.endsWith(u'/')) {
        base += u'/';
    }
    return base;
}

const std::vector<CompareCourseRecord>& courseTable() {
    // One table per picture base: the base follows the context's settings, which a test points
    // at its own stand-in, and every table handed out stays valid for the process.
    static std::map<QString, std::vector<CompareCourseRecord>> tablesByBase;
    const QString pictureBase = courseImageBase() + QLatin1String(kPicturePath);
    // The first request for a base creates an empty table here. Adding further bases to a std::map
    // does not move existing entries, which is why a reference returned earlier stays valid.
    std::vector<CompareCourseRecord>& records = tablesByBase[pictureBase];
    // The rows are never empty, so an empty table means a new one, and it is filled once.
    if (records.empty()) {
        for (const CourseRow& row : courseRows()) {
            records.push_back({row.courseId, row.title, row.desc, row.tag,
                               pictureBase + row.pictureFile, row.type});
        }
    }
    return records;
}

const QStringList& courseTitles() {
    // Titles do not depend on the settings, so one list built on the first call is enough.
    static const QStringList titles = [] {
        QStringList list;
        for (const CourseRow& row : courseRows()) {
            list.append(row.title);
        }
        return list;
    }();
    return titles;
}

const QStringList& displayOrder() {
    // Consonant courses come first, then the nasal finals, then the remaining finals. The last
    // title writes its ü with U+0308 as row 11 does; the composed character would not compare
    // equal.
    static const QStringList order{
        QStringLiteral("z-zh"),     QStringLiteral("c-ch"),       QStringLiteral("s-sh"),
        QStringLiteral("n-l"),      QStringLiteral("r-l"),        QStringLiteral("r-y"),
        QStringLiteral("j-q-x"),    QStringLiteral("h-f"),        QStringLiteral("an-ang"),
        QStringLiteral("ian-iang"), QStringLiteral("uan-uang"),   QStringLiteral("en-eng"),
        QStringLiteral("uen-ueng"), QStringLiteral("eng-ong"),    QStringLiteral("ün-iong"),
        QStringLiteral("in-ing"),   QStringLiteral("e-o"),        QStringLiteral("ai-ei"),
        QStringLiteral("ao-ou"),    QStringLiteral("ie-u\u0308e")};
    return order;
}

QStringList lettersOf(const QString& title) {
    // A title without "-" comes back as a single letter. An empty title gives one empty string and
    // not an empty list, so initData of the result provider tests for an empty course before
    // calling this.
    return title.split(u'-');
}

}  // namespace compare_course
