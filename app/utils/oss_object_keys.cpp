#include "utils/oss_object_keys.h"

#include <algorithm>
#include <initializer_list>

#include <QStringList>

#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/path_guard.h"

namespace {

const QString kOssTestOrg = QStringLiteral("zeltest/test_org/");
const QString kOssTestOrgCourse = QStringLiteral("zeltest/test_org_bc/");
const QString kOssTrainResult = QStringLiteral("zeltest/train/result/");

// `key` when every one of `components` is one safe path component.
std::optional<QString> ossKeyOf(std::initializer_list<QString> components, const QString& key) {
    for (const QString& component : components) {
        if (!PathGuard::isSafeComponent(component)) {
            clog(QStringLiteral("refused object key with the component \"%1\"").arg(component));
            return std::nullopt;
        }
    }
    return key;
}

QString ossScoreText(double score) {
    return dart::toStringAsFixed(score, 1);
}

}  // namespace

namespace OssObjectKeys {

std::optional<QString> partSuffix(int partIndex) {
    static const QString suffixes[] = {QStringLiteral("_word"), QStringLiteral("_term"),
                                       QStringLiteral("_article"), QStringLiteral("_topic")};
    if (partIndex < 0 || partIndex > 3) {
        return std::nullopt;
    }
    return suffixes[partIndex];
}

std::optional<QString> examPartRecording(const QString& paperId, int partIndex,
                                         const QString& extension) {
    const std::optional<QString> suffix = partSuffix(partIndex);
    if (!suffix) {
        return std::nullopt;
    }
    const QString name = paperId + *suffix + '.' + extension;
    return ossKeyOf({paperId, extension, name}, kOssTestOrg + name);
}

std::optional<QString> examResult(double score, const QString& paperId) {
    const QString name = QStringLiteral("kt_") + ossScoreText(score) + '_' + paperId + ".json";
    return ossKeyOf({paperId, name}, kOssTestOrg + "result/" + name);
}

std::optional<QString> examTopicRecognition(const QString& paperId) {
    const QString name = paperId + QStringLiteral("_topic_recognition.json");
    return ossKeyOf({paperId, name}, kOssTestOrg + "result/" + name);
}

std::optional<QString> courseTestRecording(const QString& paperId, int partIndex) {
    const std::optional<QString> suffix = partSuffix(partIndex);
    if (!suffix) {
        return std::nullopt;
    }
    const QString name = paperId + *suffix + ".mp3";
    return ossKeyOf({paperId, name}, kOssTestOrgCourse + name);
}

std::optional<QString> courseTestResult(double score, const QString& paperId) {
    const QString name = QStringLiteral("kt_") + ossScoreText(score) + '_' + paperId + ".json";
    return ossKeyOf({paperId, name}, kOssTestOrgCourse + "result/" + name);
}

std::optional<QString> trainingRecording(const QString& audioName) {
    const QString name = audioName + ".mp3";
    return ossKeyOf({audioName, name}, kOssTrainResult + name);
}

std::optional<QString> trainingResultFile(const QString& key) {
    if (!key.startsWith(kOssTrainResult)) {
        clog(QStringLiteral("refused training result key \"%1\"").arg(key));
        return std::nullopt;
    }
    return ossKeyOf({key.mid(kOssTrainResult.size())}, key);
}

std::optional<QString> practiceWordList(const QString& userId) {
    const QString name = userId + QStringLiteral("_words_desktop.json");
    return ossKeyOf({userId, name}, QStringLiteral("zeltest/train/word_score/") + name);
}

std::optional<QString> wrongWordRetestResult(const QString& id, bool isLastRetest) {
    const QString name =
        (isLastRetest ? QStringLiteral("last_retest_") : QStringLiteral("retest_")) + id + ".json";
    return ossKeyOf({id, name}, kOssTestOrg + "result" + name);
}

std::optional<QString> wrongWordRetestRecording(const QString& name, const QString& extension) {
    const QString file = QStringLiteral("retest_") + name + '.' + extension;
    return ossKeyOf({name, extension, file}, kOssTestOrg + file);
}

std::optional<QString> logFile(const QString& deviceFolder, const QString& fileName) {
    const QString key = kOssTestOrg + "windows_logs/" + deviceFolder + '/' + fileName;
    if (deviceFolder.isEmpty()) {
        return ossKeyOf({fileName}, key);
    }
    return ossKeyOf({deviceFolder, fileName}, key);
}

bool isPlainKey(const QString& key) {
    if (key.isEmpty() || key.startsWith(u'/')) {
        return false;
    }
    const QStringList parts = key.split(u'/', Qt::SkipEmptyParts);
    return std::all_of(parts.begin(), parts.end(),
                       [](const QString& part) { return PathGuard::isSafeComponent(part); });
}

}  // namespace OssObjectKeys
