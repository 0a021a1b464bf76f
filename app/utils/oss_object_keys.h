#pragma once

#include <optional>

#include <QString>

// The object keys under which the features store their files. Every id and name becomes one
// checked path component: a key is refused (no value, logged) when one would add a folder,
// climb out of its folder or is empty.
namespace OssObjectKeys {

// Parts 0 to 3 of a paper: "_word", "_term", "_article", "_topic"; none for another index.
std::optional<QString> partSuffix(int partIndex);

// "zeltest/test_org/<id><part suffix>.<extension>"
std::optional<QString> examPartRecording(const QString& paperId, int partIndex,
                                         const QString& extension);
// "zeltest/test_org/result/kt_<score, one decimal>_<id>.json"
std::optional<QString> examResult(double score, const QString& paperId);
// "zeltest/test_org/result/<id>_topic_recognition.json"
std::optional<QString> examTopicRecognition(const QString& paperId);
// "zeltest/test_org_bc/<id><part suffix>.mp3"
std::optional<QString> courseTestRecording(const QString& paperId, int partIndex);
// "zeltest/test_org_bc/result/kt_<score, one decimal>_<id>.json"
std::optional<QString> courseTestResult(double score, const QString& paperId);
// "zeltest/train/result/<audio name>.mp3"
std::optional<QString> trainingRecording(const QString& audioName);
// A training words file or recording: one file directly under "zeltest/train/result/".
std::optional<QString> trainingResultFile(const QString& key);
// "zeltest/train/word_score/<user id>_words_desktop.json"
std::optional<QString> practiceWordList(const QString& userId);
// "zeltest/test_org/resultretest_<id>.json", "last_retest_" for the final retest
std::optional<QString> wrongWordRetestResult(const QString& id, bool isLastRetest);
// "zeltest/test_org/retest_<name>.<extension>"
std::optional<QString> wrongWordRetestRecording(const QString& name, const QString& extension);
// "zeltest/test_org/windows_logs/<device folder>/<file name>"; the folder may be empty (no
// device code and no device id).
std::optional<QString> logFile(const QString& deviceFolder, const QString& fileName);

// Whether `key` names an object inside the bucket and nothing beside or above it: not empty,
// no leading "/", and every part between the "/" one safe path component (an empty part, as
// a log file without a device folder gives, is allowed).
bool isPlainKey(const QString& key);

}  // namespace OssObjectKeys
