#include "page/exam/normal_exam/normal_exam_chapter_provider.h"

const Provider<NormalExamChapterProvider> normalExamChapterProvider{[](ProviderContainer&) {
    return std::make_unique<NormalExamChapterProvider>(NormalExamChapterModel{});
}};
