/*
 * Reads and writes the id of the content studied last, with read undoing the JSON quoting that
 * save adds.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_last_study_content.h"

#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"

namespace rkl_last_study_content {

QString read(const SpUtil& preferences) {
    QString id = preferences.getString(PreferenceKeys::rklLastStudyContent, kNone);
    // An id 12 saved as "12" comes back as 12; text stored without quotes, such as kNone, passes
    // through unchanged.
    id.remove(QLatin1Char('"'));
    return id.trimmed();
}

void save(SpUtil& preferences, const QString& contentId) {
    ConstantStorage::instance(preferences)
        .save(PreferenceKeys::rklLastStudyContent, nlohmann::ordered_json(contentId.toStdString()));
}

}  // namespace rkl_last_study_content
