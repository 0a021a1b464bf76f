#pragma once

#include <optional>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "entity/dye_word_pin.h"
#include "entity/wrong_word.h"
#include "standin_server.h"
#include "support/oss_standin_suite.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"

// The bucket the retest uploads go to on the stand-in.
inline const QString kWwrBucket = QStringLiteral("zeltest");
inline const QString kWwrRetestPath = QStringLiteral("/nuvoPay/scores/retest.do");
// The test that left the words now wrong, and the one before it.
inline const QString kWwrTestId = QStringLiteral("123_1800000000000");
inline const QString kWwrLastTestId = QStringLiteral("123_1799999000000");

inline DyeWordPin wwrMark(const char* word, const char* pinyin, const char* dye,
                          const QString& paperId, int64_t start) {
    DyeWordPin mark;
    mark.id = start;
    mark.paperId = paperId;
    mark.word = QString::fromUtf8(word);
    mark.pinyin = QString::fromUtf8(pinyin);
    mark.dye = QString::fromLatin1(dye);
    mark.type = QStringLiteral("1");
    mark.start = start;
    mark.ending = start + 1;
    mark.score = 55.5;
    mark.consonantScore = QStringLiteral("90,40");
    mark.rhymeScore = QStringLiteral("85,70");
    mark.toneScore = QStringLiteral("90,30");
    mark.crt = QStringLiteral("110,100");
    mark.sub = 1;
    return mark;
}

// A set after its fourth retest: two words still wrong, three left by the test before, one
// corrected by this test and one before it.
inline WrongWord wwrRetestedSet(int64_t testCount = 4) {
    WrongWord set;
    set.id = 1;
    set.aiPaperId = QStringLiteral("123_1700000000000");
    set.type = 1;
    set.range = 7;
    set.allCount = 4;
    set.auFormat1 = QStringLiteral("mp3");
    set.setRemainingWordList({wwrMark("吃饭", "chī,fàn", "20", kWwrTestId, 0),
                              wwrMark("上山", "shàng,shān", "01", kWwrTestId, 2)});
    set.setRemainingWordLastList({wwrMark("吃饭", "chī,fàn", "22", kWwrLastTestId, 0),
                                  wwrMark("上山", "shàng,shān", "02", kWwrLastTestId, 2),
                                  wwrMark("知道", "zhī,dào", "21", kWwrLastTestId, 4)});
    set.setCorrectWordList({wwrMark("朋友", "péng,yǒu", "00", kWwrLastTestId, 6),
                            wwrMark("知道", "zhī,dào", "00", kWwrTestId, 4)});
    set.remainingCount = 2;
    set.correctCount = 2;
    set.currentCorrectCount = 1;
    set.testCount = testCount;
    set.hasShowedNoMoreTest = 0;
    return set;
}

// The recording the retest keeps in the local data root.
inline QString wwrWriteRecording(const QString& id, const QString& extension = "mp3") {
    const QString path = FileUtils::localRootPath() + id + '.' + extension;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("ID3 retest recording");
    }
    return path;
}

// The storage path of an object key on the stand-in.
inline QString wwrObjectPath(const QString& key) {
    return QLatin1Char('/') + kWwrBucket + QLatin1Char('/') + key;
}

// The paths of the object uploads the stand-in received, in order.
inline QStringList wwrUploadedPaths(const StandinServer& server) {
    QStringList paths;
    for (const auto& entry : server.requests()) {
        const QJsonObject request = entry.toObject();
        if (request["method"].toString() == "PUT") {
            paths.append(request["path"].toString());
        }
    }
    return paths;
}

inline std::optional<std::string> wwrBodyOf(const StandinServer& server, const QString& path) {
    const QJsonArray requests = server.requests(path);
    if (requests.isEmpty()) {
        return std::nullopt;
    }
    return requests.last().toObject()["body"].toString().toStdString();
}

// Storage on `server` with its credentials; false when the client could not start.
inline bool wwrUseStandinStorage(const StandinServer& server) {
    OssUtils::setSettings({server.baseUrl(), kWwrBucket, QStringLiteral("cn-hangzhou")});
    return QCoro::waitFor(initStandinStorageClient());
}
