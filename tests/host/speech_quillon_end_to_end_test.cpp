#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/engine.h"
#include "method_call_helper.h"
#include "run_tree_speech_fixture.h"

namespace {

using runtime::EncodableMap;

constexpr char kRefText[] = "你(ni3)好(hao3)";

// One second of a voiced tone, 16 kHz mono s16le.
std::vector<uint8_t> toneAudio() {
    std::vector<uint8_t> pcm;
    for (int i = 0; i < 16000; ++i) {
        const auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 220 * i / 16000.0));
        pcm.push_back(static_cast<uint8_t>(sample & 0xff));
        pcm.push_back(static_cast<uint8_t>((sample >> 8) & 0xff));
    }
    return pcm;
}

// The real wrapper and engine stand-in from soe/lib of the run tree, loaded as the program does:
// from the working directory, where the engine's model folder lies too.
class SpeechQuillonEndToEnd : public RunTreeSpeechFixture {
protected:
    SpeechQuillonEndToEnd() : RunTreeSpeechFixture(false) {}

    runtime::MethodResponse call(const std::string& method,
                                 runtime::EncodableValue arguments = {}) {
        return callMethod(engine.messenger(), "com.kavro.nerio", method, std::move(arguments));
    }

    void expectScoredResult() {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return evaluator->EvaluationStatus() != "processing"; }, 20000));
        const std::string result = replyText(call("getResult"));
        ASSERT_EQ(replyText(call("getEvaluationStatus")), "completed") << result;
        const nlohmann::json parsed = nlohmann::json::parse(result, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << result;
        EXPECT_TRUE(parsed.contains("overall")) << result;
    }
};

TEST_F(SpeechQuillonEndToEnd, LiveAudioIsScored) {
    ASSERT_EQ(replyText(call("startRecord", EncodableMap{{"text", kRefText}})),
              "引擎初始化成功，开始录音");
    ASSERT_EQ(replyText(call("getEvaluationStatus")), "processing") << replyText(call("getResult"));
    const std::vector<uint8_t> audio = toneAudio();
    for (size_t offset = 0; offset < audio.size(); offset += 3200) {
        const std::vector<uint8_t> chunk(audio.begin() + static_cast<long>(offset),
                                         audio.begin() + static_cast<long>(offset + 3200));
        ASSERT_TRUE(call("feed", EncodableMap{{"data", chunk}}).isSuccess());
    }
    EXPECT_EQ(replyText(call("stopRecord")), "录音已停止，正在处理...");
    expectScoredResult();
    EXPECT_TRUE(QFileInfo(QDir(temp.path()).filePath("zel_test_soe")).isDir());
}

TEST_F(SpeechQuillonEndToEnd, RecordedFileIsScored) {
    const QString path = QDir(temp.path()).filePath(QStringLiteral("answer.pcm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::vector<uint8_t> audio = toneAudio();
    file.write(reinterpret_cast<const char*>(audio.data()), static_cast<qint64>(audio.size()));
    file.close();
    ASSERT_EQ(replyText(call("startPath", EncodableMap{{"audioPath", path.toStdString()},
                                                       {"refText", kRefText}})),
              "评测已开始，正在处理...");
    expectScoredResult();
}

}  // namespace
