#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

// The text of an engine result saved under tests/fixtures/engine_results.
inline QString engineResultFixture(const char* name) {
    QFile file(QStringLiteral(SONARA_TEST_SOURCE_DIR "/fixtures/engine_results/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}
