/*
 * Builds a school course detail by hand from the answer object, going from course to chapters to
 * contents. A helper checks each list before it is walked, so the loops can treat every element as
 * an object. Wrongly shaped input ends in an exception, and no half-filled detail is returned.
 */
#include "entity/normal_exam/school_course_detail.h"

#include <string>
#include <string_view>

#include "entity/json_text_form.h"
#include "generated/json/base/json_convert.h"

namespace {

// object[key] as a list of objects; absent or null is the empty list.
const nlohmann::ordered_json& schoolCourseObjects(const nlohmann::ordered_json& object,
                                                  std::string_view key) {
    // The function returns a reference, so the empty list must outlive the call; one static
    // constant serves every such case.
    static const nlohmann::ordered_json none = nlohmann::ordered_json::array();
    const auto it = object.find(std::string(key));
    if (it == object.end() || it->is_null()) {
        return none;
    }
    if (!it->is_array()) {
        throw JsonConvertError("type '" + jsonTypeName(*it) +
                               "' is not a subtype of type 'List<dynamic>' in school course " +
                               std::string(key));
    }
    // The whole list is checked before it is returned, so a bad last element throws before the
    // caller has handled the first one.
    for (const auto& element : *it) {
        if (!element.is_object()) {
            throw JsonConvertError("type '" + jsonTypeName(element) +
                                   "' is not a subtype of type 'Map<String, dynamic>' in school "
                                   "course " +
                                   std::string(key));
        }
    }
    return *it;
}

NormalExamCourseContentEntity schoolCourseContent(const nlohmann::ordered_json& json,
                                                  const NormalExamCourseChapterEntity& chapter) {
    // The chapter's courseId and chapterId are copied from the argument, so the caller must set
    // them before making contents.
    NormalExamCourseContentEntity content;
    content.courseId = chapter.courseId;
    content.chapterId = chapter.chapterId;
    // One value fills two fields: contentId keeps the text as it is, contentIndex takes the number
    // made from it.
    const QString index = textFormOf(json, "contentIndex");
    content.contentId = index;
    content.contentIndex = wholeNumberOf(index);
    content.contentName = textFormOf(json, "contentName");
    content.duration = textFormOf(json, "duration");
    content.contentText = textFormOf(json, "contentText");
    content.audioUrl = textFormOf(json, "audioUrl");
    return content;
}

}  // namespace

NormalExamCourseDetailEntity makeSchoolCourseDetail(const nlohmann::ordered_json& course,
                                                    const QString& courseId) {
    if (!course.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(course) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    }
    NormalExamCourseDetailEntity detail;
    detail.title = textFormOf(course, "title");
    detail.subTitle = textFormOf(course, "subTitle");
    detail.description = textFormOf(course, "description");
    detail.courseIcon = textFormOf(course, "courseIcon");
    detail.learnType = textFormOf(course, "learnType");
    detail.contentNum = wholeNumberOf(textFormOf(course, "contentNum"));

    // The list is created before the loop, so a course without "chapters" yields an empty list and
    // not an absent one.
    auto& chapters = detail.chapters.emplace();
    int64_t position = 0;
    for (const auto& json : schoolCourseObjects(course, "chapters")) {
        NormalExamCourseChapterEntity chapter;
        chapter.courseId = courseId;
        // Numbering starts at 0 and ignores any id in the answer: the second chapter gets 1, and
        // so do all its contents.
        chapter.chapterId = position++;
        chapter.chapterName = textFormOf(json, "chapterName");
        auto& contents = chapter.contents.emplace();
        for (const auto& contentJson : schoolCourseObjects(json, "contents")) {
            contents.push_back(schoolCourseContent(contentJson, chapter));
        }
        // Moving comes last, since contents refers into this chapter and must not be used
        // afterwards.
        chapters.push_back(std::move(chapter));
    }
    return detail;
}
