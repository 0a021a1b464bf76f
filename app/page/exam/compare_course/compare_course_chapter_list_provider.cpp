/*
 * Holds the catalogue's tab, its title order and a lookup from title to course record, and opens a
 * chosen course. Copies of the state share the title list and the course map, so a tab change
 * copies only pointers and small values. The origin flag decides whether choosing a course pushes
 * a new page or returns a result to the waiting one, so it has to be set before a course is
 * chosen.
 */
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"

#include <QVariantMap>

#include "framework/vodu_vodez.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "utils/clog.h"

const Provider<CompareCourseChapterListProvider> compareCourseChapterListProvider{
    [](ProviderContainer&) { return std::make_unique<CompareCourseChapterListProvider>(); }};

namespace {

std::shared_ptr<const std::map<QString, CompareCourseRecord>> courseMapOfTable() {
    auto byTitle = std::make_shared<std::map<QString, CompareCourseRecord>>();
    for (const CompareCourseRecord& record : compare_course::courseTable()) {
        // emplace keeps the first record when a title repeats, whereas getCourseByCourseId keeps
        // the last match for an id.
        byTitle->emplace(record.title, record);
    }
    return byTitle;
}

}  // namespace

CompareCourseChapterListModel::CompareCourseChapterListModel() : courseMap(courseMapOfTable()) {}

CompareCourseChapterListModel CompareCourseChapterListModel::copyWith(int newTabIndex) const {
    // Shares `sortedTitles` and the course map; the default titles are the same fixed list.
    CompareCourseChapterListModel copy(*this);
    copy.tabIndex = newTabIndex;
    return copy;
}

// The pointer leads into the shared map and stays valid only while some copy of the state holds
// that map.
const CompareCourseRecord* CompareCourseChapterListModel::recordOf(const QString& title) const {
    const auto found = courseMap->find(title);
    return found == courseMap->end() ? nullptr : &found->second;
}

void CompareCourseChapterListProvider::changeTab(const std::function<void(int)>& moveController,
                                                 int index) {
    if (moveController) {
        moveController(index);
    }
    setState(state().copyWith(index));
}

void CompareCourseChapterListProvider::initSort() {
    // A reference into the shared list, so filling it shows in every copy of the state; a list
    // that already has entries keeps its order.
    QStringList& sorted = *mutableState().sortedTitles;
    if (sorted.isEmpty()) {
        sorted = state().defaultTitles;
    }
}

CompareCourseRecord CompareCourseChapterListProvider::getCourseByCourseId(int64_t courseId) const {
    CompareCourseRecord found;
    for (const CompareCourseRecord& record : compare_course::courseTable()) {
        if (record.courseId == courseId) {
            // There is no early exit, so a later record with the same id overwrites an earlier
            // match.
            found = record;
        }
    }
    return found;
}

void CompareCourseChapterListProvider::directToCompareCourseVideoPage(
    const CompareCourseRecord& course) {
    clog(QStringLiteral("state.isFromVideoPage : ") +
         (state().isFromVideoPage ? QStringLiteral("true") : QStringLiteral("false")));
    if (!state().isFromVideoPage) {
        ones().to(CompareCourseVideoDeskTopPageBuilder::pageOf(
            {course}, QStringLiteral("CompareCourseVideoDeskTopPage")));
        return;
    }
    // The key "courseInfo" is the contract with the page that receives this result.
    ones().back(QVariantMap{{QStringLiteral("courseInfo"), QVariant::fromValue(course)}});
}

void CompareCourseChapterListProvider::reset() {
    mutableState().isFromVideoPage = false;
}

void CompareCourseChapterListProvider::setFromVideoPage(bool fromVideoPage) {
    mutableState().isFromVideoPage = fromVideoPage;
}
