/*
 * Supplies the fixed lists of sounds, pair keys and course titles as function-local statics, built
 * on the first call and then returned by reference for the rest of the run. Keys and titles are
 * separate lists joined by the exact key text, so a pair that is added, renamed or removed must
 * change in both.
 */
#include "new/model/home_model.h"

namespace {

// ie against üe, with the combining diaeresis after u.
QString ieUeKey() {
    // Both lists take the key from here because QString compares code units without normalising.
    // This spelling has six units, i, e, hyphen, u, U+0308, e; with the precomposed letter it
    // would have five and match nothing.
    return QStringLiteral("ie-u\u0308e");
}

}  // namespace

namespace home_catalogue {

const QStringList& pronunciationInitials() {
    static const QStringList initials{"b", "p", "m", "f",  "d",  "t",  "n", "l", "g", "k", "h",
                                      "j", "q", "x", "zh", "ch", "sh", "r", "z", "c", "s"};
    return initials;
}

const QStringList& pronunciationFinals() {
    // Two entries carry a second spelling in brackets, so an exact search for "o", "uo" or "ong"
    // finds nothing; the whole entry, such as "o(uo)", is the key.
    static const QStringList finals{
        QStringLiteral("a"),    QStringLiteral("o(uo)"),    QStringLiteral("e"),
        QStringLiteral("i"),    QStringLiteral("u"),        QStringLiteral("\u00fc"),
        QStringLiteral("er"),   QStringLiteral("ai"),       QStringLiteral("ei"),
        QStringLiteral("ao"),   QStringLiteral("ou"),       QStringLiteral("ia"),
        QStringLiteral("ie"),   QStringLiteral("ua"),       QStringLiteral("\u00fce"),
        QStringLiteral("iao"),  QStringLiteral("iou"),      QStringLiteral("uai"),
        QStringLiteral("uei"),  QStringLiteral("an"),       QStringLiteral("en"),
        QStringLiteral("in"),   QStringLiteral("\u00fcn"),  QStringLiteral("ang"),
        QStringLiteral("eng"),  QStringLiteral("ing"),      QStringLiteral("ian"),
        QStringLiteral("uan"),  QStringLiteral("\u00fcan"), QStringLiteral("uen"),
        QStringLiteral("iang"), QStringLiteral("uang"),     QStringLiteral("ueng(ong)"),
        QStringLiteral("iong")};
    return finals;
}

const QStringList& compareCourseKeys() {
    // The order carries meaning: indices 0 to 7, "z-zh" to "h-f", are the initial pairs, and
    // "an-ang" at index 8 is the first final pair. An initial pair added at the front part must
    // also raise initialPairCount. Splitting at the hyphen does not always give two sounds, as
    // "j-q-x" gives three.
    static const QStringList keys{QStringLiteral("z-zh"),         QStringLiteral("c-ch"),
                                  QStringLiteral("s-sh"),         QStringLiteral("n-l"),
                                  QStringLiteral("r-l"),          QStringLiteral("r-y"),
                                  QStringLiteral("j-q-x"),        QStringLiteral("h-f"),
                                  QStringLiteral("an-ang"),       QStringLiteral("ian-iang"),
                                  QStringLiteral("uan-uang"),     QStringLiteral("en-eng"),
                                  QStringLiteral("uen-ueng"),     QStringLiteral("eng-ong"),
                                  QStringLiteral("\u00fcn-iong"), QStringLiteral("in-ing"),
                                  QStringLiteral("e-o"),          QStringLiteral("ai-ei"),
                                  QStringLiteral("ao-ou"),        ieUeKey()};
    return keys;
}

const std::vector<std::pair<QString, QString>>& compareCourseTitles() {
    // Same 20 keys as compareCourseKeys but in another order, so look titles up by key and not by
    // index: index 0 is "n-l" here and "z-zh" there, and "e-o" is at 8 here and 16 there.
    static const std::vector<std::pair<QString, QString>> titles{
        {QStringLiteral("n-l"), QStringLiteral("鼻边音不分看过来")},
        {QStringLiteral("z-zh"), QStringLiteral("早招租，再招租")},
        {QStringLiteral("c-ch"), QStringLiteral("蚕蝉常常草里藏")},
        {QStringLiteral("s-sh"), QStringLiteral("三山撑四水，四水绕三山")},
        {QStringLiteral("r-l"), QStringLiteral("天气好热，你却说好乐")},
        {QStringLiteral("r-y"), QStringLiteral("别再说样我们荡起双桨")},
        {QStringLiteral("j-q-x"), QStringLiteral("大zia好，过来看一sia")},
        {QStringLiteral("h-f"), QStringLiteral("我来自湖建，你来自福南")},
        {QStringLiteral("e-o"), QStringLiteral("be音与主持专业")},
        {QStringLiteral("ai-ei"), QStringLiteral("我ai你别说成我ei你")},
        {QStringLiteral("ao-ou"), QStringLiteral("你真身衣服真hou看")},
        {ieUeKey(), QStringLiteral("发音唇形找不准看过来")},
        {QStringLiteral("an-ang"), QStringLiteral("这组前后鼻至关重要")},
        {QStringLiteral("ian-iang"), QStringLiteral("炊烟袅袅不是吹央袅袅")},
        {QStringLiteral("uan-uang"), QStringLiteral("小河弯弯不是小河汪汪")},
        {QStringLiteral("en-eng"), QStringLiteral("嗯嗯哼哼易混淆")},
        {QStringLiteral("uen-ueng"), QStringLiteral("唇型口腔需格外注意")},
        {QStringLiteral("eng-ong"), QStringLiteral("大风别再念成大fong")},
        {QStringLiteral("\u00fcn-iong"), QStringLiteral("你真是把人笑拥勒")},
        {QStringLiteral("in-ing"), QStringLiteral("前后鼻音终极一关")},
    };
    return titles;
}

}  // namespace home_catalogue
