#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_subject.h"
#include "new/pages/exam/course/courses_services.h"

class ArticleWidget;
class CompareCourseResultProvider;
class FrameSeparateWidget;
class QVBoxLayout;
class UnifiedAudioDesktopPlayer;
struct CompareCourseResultModel;

// The learner's recording of a compare-course test; empty for an id that is no file name.
QString compareCourseRecordingPath(const AiPaper& paper);

// The review of a compare-course test: every tested word as pinyin over characters coloured by
// its marks (a tap opens the word's sheet), then the course's standard reading and the
// learner's recording. The course title of the result state names the standard reading when
// the test gave none, and the audio row follows it.
class CompareCourseResultAnalyPage : public QWidget {
    Q_OBJECT
public:
    // `key` names the two audio buttons ("correct_" and "mine_" before it).
    CompareCourseResultAnalyPage(std::shared_ptr<AiPaper> aiPaper,
                                 std::shared_ptr<TestSubject> testSubject,
                                 DyeWordPinList dyeWordPins, QString key,
                                 const CoursesServices& services, QWidget* parent = nullptr);
    ~CompareCourseResultAnalyPage() override;

    // False for none, a blank name and one that holds "null" or "undefined".
    static bool isValidCourseName(const std::optional<QString>& name);
    // The standard reading of a course on the content host.
    static QString standardAudioUrl(const QString& courseName);

    const QString& key() const { return key_; }
    // The word view once built; none without words.
    ArticleWidget* wordWidget() const;
    FrameSeparateWidget* wordHolder() const { return wordHolder_; }
    // The buttons of the current audio row; none where the row shows nothing.
    UnifiedAudioDesktopPlayer* standardPlayer() const;
    UnifiedAudioDesktopPlayer* minePlayer() const;
    // What the current audio row plays: none without a standard reading, the recording's path
    // whether or not it exists.
    const std::optional<QString>& standardUrl() const { return standardUrl_; }
    const QString& myAudioPath() const { return myAudioPath_; }

private:
    QWidget* resultItem();
    QWidget* _buildWordWidget();
    QWidget* buildCompareAudioRow();
    void rebuildAudioRow();
    void watch(const CompareCourseResultModel& previous, const CompareCourseResultModel& next);

    std::shared_ptr<AiPaper> aiPaper_;
    std::shared_ptr<TestSubject> testSubject_;
    DyeWordPinList words_;
    QString key_;
    CoursesServices services_;
    CompareCourseResultProvider& provider_;
    int64_t listener_ = 0;

    FrameSeparateWidget* wordHolder_ = nullptr;
    QVBoxLayout* audioSlot_ = nullptr;
    QWidget* audioRow_ = nullptr;
    QPointer<UnifiedAudioDesktopPlayer> standardPlayer_;
    QPointer<UnifiedAudioDesktopPlayer> minePlayer_;
    std::optional<QString> standardUrl_;
    QString myAudioPath_;
};
