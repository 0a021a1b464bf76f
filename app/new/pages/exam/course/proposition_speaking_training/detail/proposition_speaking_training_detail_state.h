#pragma once

#include <memory>
#include <optional>

#include "framework/rx.h"
#include "new/model/course_list_model.h"
#include "new/model/secret_book_model.h"

// The state of the topic-detail tab.
struct PropositionSpeakingTrainingDetailState {
    std::shared_ptr<CourseListDataChaptersContents> content;
    std::optional<SecretBookModel> secretBook;
    // The score of the topic's newest local paper; 0 shows no row.
    Rx<double> lastScore{0};
};
