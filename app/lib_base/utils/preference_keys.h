#pragma once

#include <array>

#include <QLatin1String>
#include <QString>

// The keys of the preference store. Comments give the stored form where it is not a plain
// typed value: "object" is the JSON text of a map (SpUtil::putObject), "JSON" the JSON text of
// any value (ConstantStorage::save).
namespace PreferenceKeys {

// Identity, login and device.
inline constexpr QLatin1String userInfo{"userInfo"};        // object: the signed-in UserInfo
inline constexpr QLatin1String user{"user"};                // JSON: the profile object
inline constexpr QLatin1String socialUser{"socialUser"};    // JSON
inline constexpr QLatin1String deviceId{"deviceId"};        // JSON: a copy of uuId
inline constexpr QLatin1String phoneNumber{"phoneNumber"};  // JSON
inline constexpr QLatin1String userId{"userId"};            // JSON; never written
inline constexpr QLatin1String uuId{"uuId"};
inline constexpr QLatin1String udId{"udId"};
inline constexpr QLatin1String windowsStableDeviceId{"windowsStableDeviceId"};
inline constexpr QLatin1String userAgent{"userAgent"};
inline constexpr QLatin1String isPad{"isPad"};
inline constexpr QLatin1String phone{"phone"};
// The remembered password. The store refuses it: a password is never kept on disk.
inline constexpr QLatin1String pwd{"pwd"};
inline constexpr QLatin1String engineModel{"engineModel"};        // JSON
inline constexpr QLatin1String examLockConfig{"examLockConfig"};  // object

// Mock exam.
inline constexpr QLatin1String region{"region"};
inline constexpr QLatin1String regionPy{"regionPy"};
inline constexpr QLatin1String paperType{"paperType"};
inline constexpr QLatin1String regionPaperTip{"regionPaperTip"};
inline constexpr QLatin1String lockMachineExamChapter{"lockMachineExamChapter"};  // JSON
inline constexpr QLatin1String lockMachineChapterPractice{"lockMachineChapterPractice"};
inline constexpr QLatin1String hasWatchIntro{"hasWatchIntro"};
inline constexpr QLatin1String guideMachineExamPreview{"guideMachineExamPreview"};
inline constexpr QLatin1String machineExamPreviewPageEntered{"machineExamPreviewPageEntered"};
inline constexpr QLatin1String machineExamPreviewVideoCloseCount{
    "machineExamPreviewVideoCloseCount"};
inline constexpr QLatin1String openIncorrect{"openIncorrect"};  // JSON: a boolean
inline constexpr QLatin1String openIncorrectDesktop{"openIncorrectDesktop"};
inline constexpr QLatin1String testSelectedTextSize{"testSelectedTextSize"};
inline constexpr QLatin1String testSetting{"testSetting"};  // object
// A text list of objects (SpUtil::putObjectList).
inline constexpr QLatin1String articlePauseTimeJson{"articlePauseTimeJson"};
inline constexpr QLatin1String machineResultWeakConsonantHintDismissed{
    "machineResultWeakConsonantHintDismissed"};
inline constexpr QLatin1String showedDeleteMachineTestRecordDialog{
    "showedDeleteMachineTestRecordDialog"};

// Reading, video and display settings.
inline constexpr QLatin1String articleReadingStudyModeIndex{"articleReadingStudyModeIndex"};
inline constexpr QLatin1String fontStyleTypeArticleIndex{"fontStyleTypeArticleIndex"};
inline constexpr QLatin1String fontStyleTypeWordWordIndex{"fontStyleTypeWordWordIndex"};
inline constexpr QLatin1String isShowAccent{"isShowAccent"};
inline constexpr QLatin1String isShowModulation{"isShowModulation"};
inline constexpr QLatin1String isShowSub{"isShowSub"};
inline constexpr QLatin1String isShowWrong{"isShowWrong"};
inline constexpr QLatin1String isShowEndMark{"isShowEndMark"};
inline constexpr QLatin1String loopSingleArticle{"loopSingleArticle"};
inline constexpr QLatin1String wordsReadingLoop{"wordsReadingLoop"};
inline constexpr QLatin1String speedValue2{"speedValue2"};
inline constexpr QLatin1String wordsReadingSpeed2{"wordsReadingSpeed2"};
inline constexpr QLatin1String getArticleVideoReadingReviewWhether{
    "getArticleVideoReadingReviewWhether"};
inline constexpr QLatin1String courseVideoSpeed{"courseVideoSpeed"};
inline constexpr QLatin1String rklFontMode{"rkl_font_mode"};                   // JSON: an integer
inline constexpr QLatin1String rklRepeatMode{"rkl_repeat_mode"};               // JSON: an integer
inline constexpr QLatin1String rklSpeedMode{"rkl_speed_mode"};                 // JSON: a real
inline constexpr QLatin1String rklLastStudyContent{"rkl_last_study_content"};  // JSON: an id

// Training, words and courses.
inline constexpr QLatin1String basicTrainIntroTipShowed{"basicTrainIntroTipShowed"};
inline constexpr QLatin1String trainPlayAudioDefault{"trainPlayAudioDefault"};
inline constexpr QLatin1String trainShowPinDefault{"trainShowPinDefault"};
inline constexpr QLatin1String trainVsResultDefault{"trainVsResultDefault"};
inline constexpr QLatin1String singleTrainRecord{"singleTrainRecord"};  // object
inline constexpr QLatin1String showedMaxWrongWordUsers{"showedMaxWrongWordUsers"};
inline constexpr QLatin1String showedWrongWordResetDialog{"showedWrongWordResetDialog"};
inline constexpr QLatin1String frequentWordTipShowedUsers{"frequentWordTipShowedUsers"};
inline constexpr QLatin1String pronunciationCurrentLearn2{"pronunciationCurrentLearn2"};  // object
inline constexpr QLatin1String firstTimeUsePronunciationTable{"firstTimeUsePronunciationTable"};
inline constexpr QLatin1String feedbackSize{"feedbackSize"};
inline constexpr QLatin1String lastTimeWeLearnedTheTopicSpeechId{
    "lastTimeWeLearnedTheTopicSpeechId"};
inline constexpr QLatin1String lastCourseSelectionAdvisoriesIndex{
    "lastCourseSelectionAdvisoriesIndex"};
inline constexpr QLatin1String videoSlidingPrompt{"videoSlidingPrompt"};
inline constexpr QLatin1String testVolumeDividers{"test_volume_dividers"};  // JSON

// Keys of one user or one course.
inline QString desktopFrequentWordSyncPending(const QString& userId) {
    return QStringLiteral("desktopFrequentWordSyncPending_") + userId;
}
inline QString trainDataWithScore(const QString& userId) {  // object
    return QStringLiteral("trainDataWithScore_") + userId;
}
inline QString compareCourseLearned(const QString& userId) {  // text list
    return QStringLiteral("compareCourseLearned_") + userId;
}
inline QString currentTeacherId(const QString& courseId) {
    return QStringLiteral("currentTeacherId_") + courseId;
}
inline QString currentAudioTeacherId(const QString& courseId) {
    return QStringLiteral("currentAudioTeacherId_") + courseId;
}

// What logout removes, in this order, besides the user's desktopFrequentWordSyncPending key.
inline constexpr std::array<QLatin1String, 7> removedAtLogout{
    userInfo, region, regionPy, paperType, user, deviceId, socialUser};

}  // namespace PreferenceKeys
