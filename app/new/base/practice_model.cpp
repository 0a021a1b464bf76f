/*
 * Names the course grids and sorts courses into them by the two type codes a course carries. Both
 * switches handle each enum value, so the returns after them serve only a value outside the enum.
 */
#include "new/base/practice_model.h"

QString toString(NormalExamType type) {
    switch (type) {
        case NormalExamType::all:
            return QStringLiteral("NormalExamType.all");
        case NormalExamType::word:
            return QStringLiteral("NormalExamType.word");
        case NormalExamType::term:
            return QStringLiteral("NormalExamType.term");
        case NormalExamType::article:
            return QStringLiteral("NormalExamType.article");
        case NormalExamType::topic:
            return QStringLiteral("NormalExamType.topic");
        case NormalExamType::rkl:
            return QStringLiteral("NormalExamType.rkl");
    }
    return QString();
}

bool matchesCourse(NormalExamType type, const NormalExamBaseCourseEntity& course) {
    switch (type) {
        case NormalExamType::all:
            return true;
        case NormalExamType::word:
            // txtType 1 alone is enough only when no txtType2 is set: 1 with 7 belongs to the term
            // grid, while 1 with 6 still matches here through txtType2.
            return course.txtType2 == 6 || course.txtType == 6 ||
                   (course.txtType == 1 && !course.txtType2);
        case NormalExamType::term:
            return course.txtType2 == 7 || course.txtType == 7;
        case NormalExamType::article:
            return course.txtType == 2;
        case NormalExamType::topic:
            return course.txtType == 3;
        case NormalExamType::rkl:
            return course.txtType == 5;
    }
    return false;
}
