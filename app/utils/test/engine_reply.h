#pragma once

#include <utility>

#include <QString>

// One answer of the speech engine: the result JSON text, or a failure. Failures travel as text
// ("Error: ..."), and that text is kept as it came so that the logs show it.
class EngineReply {
public:
    // No answer at all: a failure without words.
    EngineReply() = default;

    // Reads the engine's raw answer. It failed when it is nothing but blanks or holds "Error:"
    // anywhere, not only in front where the host puts it.
    static EngineReply read(const QString& raw) {
        return EngineReply(raw, raw.trimmed().isEmpty() || raw.contains(QStringLiteral("Error:")));
    }

    bool failed() const { return failed_; }
    // The result JSON text; empty for a failure.
    QString json() const { return failed_ ? QString() : text_; }
    // The failure as the engine or the caller worded it; empty for a result.
    QString error() const { return failed_ ? text_ : QString(); }
    // The answer as it came, for the logs.
    const QString& text() const { return text_; }

private:
    EngineReply(QString text, bool failed) : text_(std::move(text)), failed_(failed) {}

    QString text_;
    bool failed_ = true;
};
