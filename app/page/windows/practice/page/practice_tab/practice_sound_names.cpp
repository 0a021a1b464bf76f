#include "page/windows/practice/page/practice_tab/practice_sound_names.h"

#include <array>
#include <utility>

#include "entity/phoneme_tips_model.h"

QString practiceSoundName(const QString& item) {
    static const std::array<std::pair<const char*, const char*>, 5> kFiledNames{{
        {"o(uo)", "o"},
        {"ueng(ong)", "ong"},
        {"iou", "iu"},
        {"uen", "un"},
        {"uei", "ui"},
    }};
    for (const auto& [ranked, filed] : kFiledNames) {
        if (item == QLatin1String(ranked)) {
            return QString::fromLatin1(filed);
        }
    }
    return item;
}

QString practiceSoundPicture(const QString& item) {
    QString file = practiceSoundName(item);
    file.replace(u'\u00fc', u'v');
    return QStringLiteral("assets/image/compare_course/pronounce/") + file + QStringLiteral(".jpg");
}

QString practiceSoundTip(const QString& item) {
    return pronunciationTipMap().value(practiceSoundName(item)).value_or(QString());
}
