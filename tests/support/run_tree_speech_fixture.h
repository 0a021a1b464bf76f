#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "speech/engine_libraries.h"
#include "speech/speech_channel.h"
#include "speech/speech_evaluator.h"

// The host's speech channel on an engine of its own, over the real wrapper and engine stand-in
// of the run tree, loaded as the program does: from the run folder, which is the working
// directory while a test runs.
class RunTreeSpeechFixture : public ::testing::Test {
protected:
    explicit RunTreeSpeechFixture(bool hasAudioInputDevice)
        : hasAudioInputDevice_(hasAudioInputDevice) {}

    void SetUp() override {
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(SONARA_RUN_DIR)));
        evaluator = host::SpeechEvaluator::create({std::make_shared<host::EngineFolderLoader>(),
                                                   {"e2e-app", "e2e-secret", "https://soe.test"},
                                                   temp.path()});
        const bool hasDevice = hasAudioInputDevice_;
        host::RegisterCustomMethodChannel(
            engine, evaluator, {[hasDevice] { return hasDevice; }, [] { return std::string(); }});
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    QString previousDir;
    QTemporaryDir temp;
    runtime::Engine engine{runtime::RuntimeProject{}};
    std::shared_ptr<host::SpeechEvaluator> evaluator;

private:
    bool hasAudioInputDevice_;
};
