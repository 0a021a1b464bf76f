/*
 * Turns the `trainType` number of a finished paper into the ordered list of section widgets a
 * result page places. trainTypeOf decides first: 1 gives three widgets, 2 gives two and any other
 * number an empty list. Each call builds new widgets and passes them no parent, so the caller has
 * to take them into its own tree.
 */
#include "page/exam/basic_train/basic_train_result_page_sections.h"

#include "page/exam/basic_train/basic_train_result_provider.h"
#include "page/exam/basic_train/widget/basic_train_result_review_words.h"
#include "page/exam/basic_train/widget/basic_train_result_word_sections.h"

QList<QWidget*> basicTrainResultWordSections(const TrainAiPaper& paper, bool desktop,
                                             const TermServices& terms,
                                             const MediaEnvironment& environment) {
    switch (trainTypeOf(paper.trainType)) {
        case TrainType::basic:
            return {new BasicTrainResultWrongWords(paper, desktop, terms),
                    new BasicTrainResultCorrectWords(paper, desktop, terms),
                    new BasicTrainResultReviewWords(paper, desktop, terms, nullptr, environment)};
        case TrainType::intensity:
            return {new BasicTrainResultIntensityWrongOutWords(paper, desktop, terms),
                    new BasicTrainResultIntensityAllWords(paper, desktop, terms)};
        case TrainType::placeholder:
            break;
    }
    return {};
}
