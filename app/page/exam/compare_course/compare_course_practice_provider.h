#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "entity/line_content_entity.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "widget/text/font_style.h"

// The practice lines of a compare course, each entry holding one line.
using CompareCoursePracticeLines = std::vector<std::vector<LineContentEntity>>;

// The state of the word practice. Copies share the lines, which the provider fills in place.
struct CompareCoursePracticeModel {
    std::shared_ptr<CompareCoursePracticeLines> lines =
        std::make_shared<CompareCoursePracticeLines>();
    // The course's reference reading; empty until a course is opened.
    QString mp3Url;
    bool isShowPyArticle = true;
    FontStyleType fontStyleType = FontStyleType::normal;

    // A copy over the same lines, in the normal text style.
    CompareCoursePracticeModel copyWith(std::optional<bool> isShowPyArticle = std::nullopt,
                                        std::optional<QString> mp3Url = std::nullopt) const;
};

// The word practice of the opened course: its practice words as lines and its reference
// reading. It and its state live for the process.
class CompareCoursePracticeProvider : public StateNotifier<CompareCoursePracticeModel> {
public:
    // The practice items, one per course in course-id order.
    using ItemsSource = std::function<QCoro::Task<QStringList>()>;

    // `courseTitles` in course-id order: a title's position picks its practice item. The items
    // come from the practice-word asset unless `items` is given.
    explicit CompareCoursePracticeProvider(QStringList courseTitles, ItemsSource items = {});

    // Publishes the course's reference address, then its words once the worker has split them.
    // Words of an opening that was cleared or followed by another one are dropped.
    QCoro::Task<void> initData(QString title);
    // Empties the lines and the address in place, telling nobody.
    void clear();

    // The reference reading of the course on the content host. Its ü, written precomposed or
    // as u with a combining diaeresis, is the file name's "v".
    static QString referenceAudioUrl(const QString& title);

private:
    QStringList courseTitles_;
    ItemsSource items_;
    // Counts the openings and clears; words are kept only for the latest.
    uint64_t opening_ = 0;
};

extern const Provider<CompareCoursePracticeProvider> compareCoursePracticeProvider;
