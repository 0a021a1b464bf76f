#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoroFuture>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "audio_profile.h"
#include "engine_model.h"
#include "reference_text.h"
#include "score_pins.h"
#include "utils/test/train_engine.h"
#include "utterance_scorer.h"
#include "wav_fixture.h"

// The offline engine's scoring with the characters of the reference pinned to the scores of the
// attempt, over a steady tone. Each recording leaves a small MP3 at the path it is given and the
// recorder's PCM beside it, as long as the attempt says.
class PinnedScoreTrainEngine : public TrainEngine {
public:
    // Initial, final and tone scores of one character.
    using PartScores = std::array<int, 3>;

    // One attempt: the scores of each character in reading order (the last one for the rest),
    // or what the engine answers instead of scoring.
    struct Attempt {
        std::vector<PartScores> characters;
        std::optional<QString> answer;  // "" for no speech, "Error: ..." for a failure
        bool fail = false;              // the stop itself fails
        int recordedMs = 1000;
    };

    static Attempt uniform(int score, int recordedMs = 1000) {
        return {{{score, score, score}}, std::nullopt, false, recordedMs};
    }

    void startRecord(const QString& refText, const QString& savePath, int type) override {
        references << refText;
        paths << savePath;
        types.push_back(type);
        if (savePath.isEmpty()) {
            return;
        }
        QFile mp3(savePath);
        if (mp3.open(QIODevice::WriteOnly)) {
            mp3.write("ID3 recording");
        }
        const int ms = attempts.empty() ? 1000 : attempts.front().recordedMs;
        QFile pcm(savePath.endsWith(QStringLiteral(".mp3"))
                      ? savePath.left(savePath.size() - 4) + QStringLiteral(".pcm")
                      : savePath + QStringLiteral(".pcm"));
        if (pcm.open(QIODevice::WriteOnly)) {
            pcm.write(toneSamples(ms, 8000));
        }
    }

    QCoro::Task<EngineReply> stopRecord() override {
        ++stops;
        const Attempt attempt = attempts.empty() ? uniform(0) : attempts.front();
        if (!attempts.empty()) {
            attempts.erase(attempts.begin());
        }
        if (gate) {
            QFuture<void> opened = gate->future();
            co_await opened;
        }
        if (attempt.fail) {
            throw std::runtime_error("the engine did not stop");
        }
        if (attempt.answer) {
            co_return EngineReply::read(*attempt.answer);
        }
        co_return EngineReply::read(
            resultFor(readings ? readings() : references.value(references.size() - 1),
                      attempt.characters, audioMs));
    }

    QString getAudioOnlineUrl() const override { return QString(); }

    std::vector<Attempt> attempts;
    // How long the scored reading is.
    int audioMs = 2000;
    // What the learner reads; the last reference text when unset.
    std::function<QString()> readings;
    // When set, every stop waits until it is finished.
    std::shared_ptr<QPromise<void>> gate;
    QStringList references;
    QStringList paths;
    std::vector<int> types;
    int stops = 0;

    static QString resultFor(const QString& refText, const std::vector<PartScores>& characters,
                             int audioMs) {
        soe::EngineModel model;
        model.lang = "zh-cmn-Hans-CN";
        std::string error;
        const std::optional<soe::ReferenceText> reference =
            soe::parseReferenceText(refText.toStdString(), model, error);
        if (!reference) {
            return QStringLiteral("Error: ") + QString::fromStdString(error);
        }
        soe::ScorePins pins;
        size_t index = 0;
        for (const soe::RefSentence& sentence : reference->sentences) {
            for (const soe::RefSyllable& syllable : sentence.syllables) {
                const PartScores scores = characters.empty()
                                              ? PartScores{0, 0, 0}
                                              : characters[std::min(index, characters.size() - 1)];
                const bool even = scores[0] == scores[1] && scores[1] == scores[2];
                pins[syllable.text] = {false, scores[0], scores[1], scores[2],
                                       even ? std::optional<int>(scores[0]) : std::nullopt};
                ++index;
            }
        }
        const QByteArray pcm = toneSamples(audioMs, 8000);
        const std::vector<int16_t> samples =
            soe::samplesFromPcm(std::string_view(pcm.constData(), pcm.size()));
        const soe::AudioProfile audio = soe::profileAudio(samples, 16000, model.frameMs);
        return QString::fromStdString(soe::scoreUtterance(*reference, audio, model, pins).dump());
    }
};
