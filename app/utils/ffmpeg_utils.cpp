/*
 * Builds command lines for ffmpeg and ffprobe, runs them as child processes from coroutines and
 * judges a run by its exit code and what it wrote. Each run goes through runFfmpegProgram(), which
 * lists its child in a registry kept by the AppContext, so endAll() can kill the running ones and
 * bar new ones. An owner object bounds the life of a child started under it, and killRunning()
 * marks the owner so that convertPcmToMp3() stops retrying. The merge and mix functions try once
 * and return an empty string on failure, while the PCM conversion may try again and puts a
 * finished file in place at the end.
 */
#include "utils/ffmpeg_utils.h"

#include <algorithm>

#include <QCoroProcess>
#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/service_settings.h"
#include "http/extra_ca_trust.h"
#include "lib_base/utils/owner_only_file.h"
#include "utils/clog.h"
#include "utils/url_utils.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace ffmpeg_utils_detail {

// Counts all attempts, the first included: 2 means one retry.
constexpr int kConvertAttempts = 2;
constexpr int kRetryWaitSeconds = 1;
// Dynamic property that killRunning() sets on an owner; convertPcmToMp3() reads it after a failed
// attempt.
constexpr char kKilledProperty[] = "ffmpegKilled";

struct FfmpegRun {
    bool started = false;
    // Stays -1 when the child did not start, crashed or was killed, so a test for 0 rules those
    // out too.
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// The FFmpeg children running now, ended with the work in flight when the context goes. A
// QObject, so that a run torn down after the context's states sees it gone.
struct RunningFfmpegProcesses : QObject {
    // QPointers turn null when an owner deletes its process, so no entry dangles.
    std::vector<QPointer<QProcess>> processes;
    // Set once the context ended them: no run starts or tries again after.
    bool ended = false;
};

RunningFfmpegProcesses& runningFfmpegProcesses() {
    return AppContext::current("The FFmpeg runs").state<RunningFfmpegProcesses>();
}

// Kills a child that still runs and waits for it, so that none is left behind its QProcess.
void endFfmpegProcess(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // Blocks the calling thread until the child is gone, by default for 30 seconds at most.
        process.waitForFinished();
    }
}

// Deletes the process when the run ends, its child ended first; an owner that goes first takes
// it along, after ending the child too.
struct ProcessRelease {
    // Refers to the coroutine's own QPointer, which must be declared before this object: locals
    // are destroyed in reverse order, so the pointer is still there when the destructor reads it.
    QPointer<QProcess>& process;
    QPointer<RunningFfmpegProcesses> running;
    ~ProcessRelease() {
        if (running) {
            // Taken off the list before the delete. When the owner has already deleted the
            // process, the pointer is null and this clears the null entries.
            std::erase(running->processes, process);
        }
        // Null when the owner deleted it first, which prevents a second delete.
        if (process) {
            // A run torn down while it waits: nobody hears the child end.
            process->blockSignals(true);
            endFfmpegProcess(*process);
            delete process.data();
        }
    }
};

QCoro::Task<FfmpegRun> runFfmpegProgram(QString program, QStringList arguments, QObject* owner) {
    FfmpegRun run;
    // After endAll() a run comes back as not started, which the callers treat as a failure.
    if (runningFfmpegProcesses().ended) {
        co_return run;
    }
    // The owner may delete the process while this coroutine is suspended, so the pointer is tested
    // again after each wait.
    QPointer<QProcess> process(new QProcess(owner));
    const ProcessRelease release{process, &runningFfmpegProcesses()};
    release.running->processes.push_back(process);
    if (owner) {
        // The run ends as failed before the owner takes the child along.
        QObject::connect(owner, &QObject::destroyed, process.data(),
                         [child = process.data()] { endFfmpegProcess(*child); });
    }
    process->setProgram(program);
    process->setArguments(arguments);
    process->start(QIODevice::ReadOnly);
    // The -1 sets no time limit on the start.
    if (!co_await qCoro(process.data()).waitForStarted(-1) || !process) {
        co_return run;
    }
    run.started = true;
    // A short run may be over by now. Its finished signal would not come again, and waiting for it
    // would hang the coroutine.
    if (process->state() != QProcess::NotRunning) {
        co_await qCoro(process.data(), &QProcess::finished);
    }
    if (!process) {
        co_return run;
    }
    // After a crash or a kill the exit code has no meaning, so -1 stands in for it.
    run.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    // QProcess buffers both streams during the run, so they can be read in one go at the end.
    run.standardOutput = QString::fromLocal8Bit(process->readAllStandardOutput());
    run.standardError = QString::fromLocal8Bit(process->readAllStandardError());
    co_return run;
}

QCoro::Task<FfmpegRun> runFfmpeg(QStringList arguments, QObject* owner) {
    co_return co_await runFfmpegProgram(FfmpegUtils::program(), std::move(arguments), owner);
}

}  // namespace ffmpeg_utils_detail
using namespace ffmpeg_utils_detail;

QString FfmpegUtils::program() {
    return environmentSetting("SONARA_FFMPEG", QStringLiteral("/usr/bin/ffmpeg"));
}

QString FfmpegUtils::probeProgram() {
    // Looked for in the folder of the ffmpeg in use: /usr/bin/ffmpeg pairs with /usr/bin/ffprobe,
    // and a setting that names another ffmpeg moves both.
    return QFileInfo(program()).dir().filePath(QStringLiteral("ffprobe"));
}

QStringList FfmpegUtils::certificateCheckOptions(const QString& input) {
    // FFmpeg reads https without checking the server's certificate unless told to.
    if (QUrl(input).scheme() != QStringLiteral("https")) {
        return {};
    }
    QStringList options{QStringLiteral("-tls_verify"), QStringLiteral("1")};
    // Its own TLS knows only the system's authorities.
    if (const ExtraCaTrust* trust = ExtraCaTrust::current()) {
        // Without a bundle file the option is left out and FFmpeg falls back on its default
        // authorities.
        if (const QString bundle = trust->bundleFile(); !bundle.isEmpty()) {
            options << QStringLiteral("-ca_file") << bundle;
        }
    }
    return options;
}

QStringList FfmpegUtils::durationProbeCmd(const QString& input) {
    // The output options strip the section wrappers and the key, which leaves a bare number such
    // as 12.345 for probeDurationMs() to parse.
    return QStringList{QStringLiteral("-v"),
                       QStringLiteral("error"),
                       QStringLiteral("-show_entries"),
                       QStringLiteral("format=duration"),
                       QStringLiteral("-of"),
                       QStringLiteral("default=noprint_wrappers=1:nokey=1")} +
           certificateCheckOptions(input) + QStringList{input};
}

QCoro::Task<std::optional<qint64>> FfmpegUtils::probeDurationMs(QString input) {
    // A local file goes by its absolute path, so no name is read as an option or a protocol.
    if (!input.startsWith(QStringLiteral("http"))) {
        input = QFileInfo(input).absoluteFilePath();
    }
    // Also turns away a folder or a missing file before a process is started.
    if (!isAcceptedInput(input) || !QFileInfo(probeProgram()).isExecutable()) {
        co_return std::nullopt;
    }
    QStringList arguments = durationProbeCmd(input);
    const FfmpegRun run = co_await runFfmpegProgram(probeProgram(), std::move(arguments), nullptr);
    bool number = false;
    const double seconds = run.standardOutput.trimmed().toDouble(&number);
    if (!run.started || run.exitCode != 0 || !number || seconds < 0) {
        clog(QStringLiteral("ffprobe duration failed: ") + run.standardError.trimmed());
        co_return std::nullopt;
    }
    // Cut, not rounded: 12.3456 seconds give 12345 ms.
    co_return static_cast<qint64>(seconds * 1000.0);
}

QStringList FfmpegUtils::getPcm2Mp3Cmd(const QString& pcmPath, const QString& mp3Path) {
    // Raw PCM has no header, so its format, rate and channel count must stand before -i: signed
    // 16-bit little-endian samples, 16000 Hz, mono. Data recorded otherwise would play at the
    // wrong speed or as noise. The options after the input describe the MP3, and -y overwrites an
    // existing output without asking.
    return {QStringLiteral("-f"),
            QStringLiteral("s16le"),
            QStringLiteral("-ar"),
            QStringLiteral("16000"),
            QStringLiteral("-ac"),
            QStringLiteral("1"),
            QStringLiteral("-i"),
            pcmPath,
            QStringLiteral("-codec:a"),
            QStringLiteral("libmp3lame"),
            QStringLiteral("-ar"),
            QStringLiteral("16000"),
            QStringLiteral("-ac"),
            QStringLiteral("1"),
            QStringLiteral("-b:a"),
            QStringLiteral("64k"),
            mp3Path,
            QStringLiteral("-y"),
            QStringLiteral("-v"),
            QStringLiteral("info")};
}

QStringList FfmpegUtils::mergeMp3ListCmd(const QString& listPath, const QString& outputPath) {
    // "-safe 0" lets the list name absolute paths. "-c copy" joins the MP3 data without encoding
    // it again, so the files should share their sample rate and channel layout.
    return {QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"),
            QStringLiteral("0"),  QStringLiteral("-i"),     listPath,
            QStringLiteral("-c"), QStringLiteral("copy"),   outputPath,
            QStringLiteral("-y"), QStringLiteral("-v"),     QStringLiteral("info")};
}

QStringList FfmpegUtils::mergePcmCmd(const QStringList& pcmPaths, const QString& outputPath) {
    QStringList arguments;
    QString filter;
    for (qsizetype i = 0; i < pcmPaths.size(); ++i) {
        // Format options hold for the next -i alone, so they are repeated for each file.
        arguments << QStringLiteral("-f") << QStringLiteral("s16le") << QStringLiteral("-ar")
                  << QStringLiteral("16000") << QStringLiteral("-ac") << QStringLiteral("1")
                  << QStringLiteral("-i") << pcmPaths[i];
        filter += QStringLiteral("[%1:0]").arg(i);
    }
    // Two paths give "[0:0][1:0]concat=n=2:v=0:a=1[out]". The n must equal the number of labels in
    // front, which is why both come from the same list.
    filter += QStringLiteral("concat=n=%1:v=0:a=1[out]").arg(pcmPaths.size());
    arguments << QStringLiteral("-filter_complex") << filter << QStringLiteral("-map")
              << QStringLiteral("[out]") << QStringLiteral("-codec:a")
              << QStringLiteral("libmp3lame") << QStringLiteral("-ar") << QStringLiteral("16000")
              << QStringLiteral("-ac") << QStringLiteral("1") << QStringLiteral("-b:a")
              << QStringLiteral("64k") << outputPath << QStringLiteral("-y") << QStringLiteral("-v")
              << QStringLiteral("info");
    return arguments;
}

// Lowers the music to a quarter of its volume and mixes it under the voice. "-stream_loop -1"
// repeats the music without end, so duration=shortest makes the voice decide the length. The
// protocol list stands before the first -i and so binds the music alone; the voice, a local file,
// would be refused under it.
QStringList FfmpegUtils::mixCmd(const QString& background, const QString& voicePath,
                                const QString& outputPath) {
    // The music input may open network connections only: no file, pipe or nested protocol.
    return QStringList{QStringLiteral("-stream_loop"), QStringLiteral("-1"),
                       QStringLiteral("-protocol_whitelist"),
                       QStringLiteral("http,https,tcp,tls")} +
           certificateCheckOptions(background) +
           QStringList{
               QStringLiteral("-i"),
               background,
               QStringLiteral("-i"),
               voicePath,
               QStringLiteral("-filter_complex"),
               QStringLiteral("[0:a]volume=0.25[bg];[1:a][bg]amix=inputs=2:duration=shortest:"
                              "dropout_transition=0[a]"),
               QStringLiteral("-map"),
               QStringLiteral("[a]"),
               QStringLiteral("-c:a"),
               QStringLiteral("libmp3lame"),
               QStringLiteral("-b:a"),
               QStringLiteral("64k"),
               QStringLiteral("-y"),
               outputPath};
}

std::optional<QString> FfmpegUtils::concatListText(const QStringList& paths) {
    QStringList lines;
    for (QString path : paths) {
        // A line break in a name would end its entry and let the rest be read as a further line of
        // the list, so one such path refuses the whole list.
        if (std::any_of(path.cbegin(), path.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; })) {
            return std::nullopt;
        }
        // Must come before the quote step, which adds backslashes that have to stay.
        path.replace(u'\\', u'/');
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one is
        // written and a new one is opened: it's.mp3 becomes 'it'\''s.mp3'.
        path.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
        lines << QStringLiteral("file '") + path + QStringLiteral("'");
    }
    return lines.join(u'\n');
}

bool FfmpegUtils::isAcceptedInput(const QString& input) {
    if (UrlUtils::isWebAddress(input)) {
        return true;
    }
    const QFileInfo file(input);
    // A relative path is refused even when the file exists, so callers make it absolute first, as
    // probeDurationMs() does.
    return file.isAbsolute() && file.isFile();
}

void FfmpegUtils::prepareOutput(const QString& outputPath) {
    // The old file goes first, so a file found after the run is taken as that run's work. The
    // output path must therefore differ from the input paths, or an input would be deleted here.
    QFile::remove(outputPath);
    QDir().mkpath(QFileInfo(outputPath).absolutePath());
}

QCoro::Task<QString> FfmpegUtils::mergeDownloadedMp3FilesByFfmpeg(QStringList mp3Paths,
                                                                  QString outputPath) {
    if (mp3Paths.isEmpty()) {
        co_return QString();
    }
    prepareOutput(outputPath);
    const std::optional<QString> listText = concatListText(mp3Paths);
    if (!listText) {
        clog(QStringLiteral("mergeDownloadedMp3FilesByFfmpeg: a path holds a control character"));
        co_return QString();
    }
    // The list lies beside the output, in the folder prepareOutput() has made. It is removed when
    // writing it fails, when FFmpeg is absent and after the run.
    const QString listPath = outputPath + QStringLiteral("_list.txt");
    QFile list(listPath);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        list.write(listText->toUtf8()) < 0) {
        clog(QStringLiteral("mergeDownloadedMp3FilesByFfmpeg error ") + list.errorString());
        list.remove();
        co_return QString();
    }
    // Closed before the run, so that buffered text is in the file when FFmpeg opens it.
    list.close();
    if (!QFileInfo(program()).isExecutable()) {
        clog(QStringLiteral("mergeDownloadedMp3FilesByFfmpeg: FFmpeg not found at ") + program());
        QFile::remove(listPath);
        co_return QString();
    }
    QStringList arguments = mergeMp3ListCmd(listPath, outputPath);
    // With no owner, killRunning() does not reach this child; it ends with this coroutine or by
    // endAll().
    const FfmpegRun run = co_await runFfmpeg(std::move(arguments), nullptr);
    QFile::remove(listPath);
    if (!run.started) {
        clog(QStringLiteral("FFmpeg not found or failed to execute: ") + program());
        co_return QString();
    }
    clog(QStringLiteral("mergeDownloadedMp3FilesByFfmpeg copy rc:") +
         QString::number(run.exitCode) + QStringLiteral(" err:") + run.standardError);
    // Exit code 0 is not enough: the file must be there as well.
    if (run.exitCode == 0 && QFile::exists(outputPath)) {
        co_return outputPath;
    }
    clog(QStringLiteral("FFmpeg error: ") + run.standardError);
    co_return QString();
}

// The inputs are raw PCM, which is joined and encoded into one MP3, while
// mergeDownloadedMp3FilesByFfmpeg() copies finished MP3 data. The paths go straight onto the
// command line, so no list file is needed.
QCoro::Task<QString> FfmpegUtils::mergeMp3FilesByFfmpeg(QStringList pcmPaths, QString outputPath) {
    if (pcmPaths.isEmpty()) {
        co_return QString();
    }
    prepareOutput(outputPath);
    if (!QFileInfo(program()).isExecutable()) {
        clog(QStringLiteral("mergeMp3FilesByFfmpeg: FFmpeg not found at ") + program());
        co_return QString();
    }
    QStringList arguments = mergePcmCmd(pcmPaths, outputPath);
    const FfmpegRun run = co_await runFfmpeg(std::move(arguments), nullptr);
    if (!run.started) {
        clog(QStringLiteral("FFmpeg not found or failed to execute: ") + program());
        co_return QString();
    }
    clog(QStringLiteral("mergePcmFilesOutMp3ByFfmpeg rc:") + QString::number(run.exitCode) +
         QStringLiteral(" err:") + run.standardError);
    if (run.exitCode == 0 && QFile::exists(outputPath)) {
        co_return outputPath;
    }
    clog(QStringLiteral("FFmpeg error: ") + run.standardError);
    co_return QString();
}

QCoro::Task<QString> FfmpegUtils::mixVoiceWithLoopingBackground(QString background,
                                                                QString outputPath,
                                                                QString voicePath) {
    // The music must be a web address, because mixCmd() lets that input open network protocols
    // alone. These tests come before prepareOutput(), so a refused call leaves an earlier output
    // in place.
    if (!UrlUtils::isWebAddress(background) || !QFile::exists(voicePath) ||
        !QFileInfo(program()).isExecutable()) {
        co_return QString();
    }
    prepareOutput(outputPath);
    QStringList arguments = mixCmd(background, voicePath, outputPath);
    const FfmpegRun run = co_await runFfmpeg(std::move(arguments), nullptr);
    if (run.started && run.exitCode == 0 && QFile::exists(outputPath)) {
        co_return outputPath;
    }
    clog(QStringLiteral("mixVoiceWithLoopingBackground failed: ") + run.standardError);
    co_return QString();
}

void FfmpegUtils::endAll() {
    RunningFfmpegProcesses& registry = runningFfmpegProcesses();
    // Set before the first kill, so a conversion that resumes because its child ended does not try
    // again.
    registry.ended = true;
    // Copied: a run that ends here leaves the list.
    const std::vector<QPointer<QProcess>> running = registry.processes;
    for (const QPointer<QProcess>& process : running) {
        // Tested for each entry, as ending one child may lead to the deletion of another.
        if (process && process->state() != QProcess::NotRunning) {
            clog(QStringLiteral("FFmpeg ended with the program: ") +
                 process->arguments().join(u' '));
            endFfmpegProcess(*process);
        }
    }
}

void FfmpegUtils::killRunning(QObject* owner) {
    if (!owner) {
        return;
    }
    // No further attempt starts under an owner that gave up.
    owner->setProperty(kKilledProperty, true);
    // runFfmpegProgram() makes the owner the parent of its process, which is how the runs are
    // found here. Runs without an owner are not affected.
    for (QProcess* process : owner->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (process->state() != QProcess::NotRunning) {
            clog(QStringLiteral("FFmpeg killed: ") + process->arguments().join(u' '));
            // Does not wait, unlike endFfmpegProcess(): the coroutine of the run hears the child
            // finish and clears up.
            process->kill();
        }
    }
}

// Returns no result; success shows in the file at mp3Path, and failures go to the log.
QCoro::Task<> FfmpegUtils::convertPcmToMp3(QString pcmPath, QString mp3Path, DelayScheduler& delays,
                                           QObject* owner) {
    clog(QStringLiteral("convertPcmToMp3: ") + pcmPath + QStringLiteral(" -> ") + mp3Path);
    // Comes before the input checks, so a missing or empty recording also removes an earlier MP3
    // of this name.
    prepareOutput(mp3Path);
    const QFileInfo pcm(pcmPath);
    if (!pcm.exists()) {
        clog(QStringLiteral("convertPcmToMp3: input PCM file not found: ") + pcmPath);
        co_return;
    }
    clog(QStringLiteral("convertPcmToMp3: input PCM length=") + QString::number(pcm.size()));
    if (pcm.size() == 0) {
        clog(QStringLiteral("convertPcmToMp3: input PCM file is empty, skip conversion: ") +
             pcmPath);
        co_return;
    }
    if (!QFileInfo(program()).isExecutable()) {
        clog(QStringLiteral("convertPcmToMp3: FFmpeg not found at ") + program());
        co_return;
    }
    // The owner may be deleted during a wait. The guard then turns null, while the raw pointer
    // stays non-null and still tells that there was an owner.
    const QPointer<QObject> guard(owner);
    for (int attempt = 1; attempt <= kConvertAttempts; ++attempt) {
        if (co_await runFfmpegConvert(pcmPath, mp3Path, attempt, owner)) {
            co_return;
        }
        // A failure caused by a lost owner, a kill or the end of the context is not retried. The
        // null test comes before the property is read, and without an owner just the context
        // counts.
        if ((owner && (!guard || guard->property(kKilledProperty).toBool())) ||
            runningFfmpegProcesses().ended) {
            co_return;
        }
        // No wait follows the last attempt: with two attempts the delay runs once at most.
        if (attempt < kConvertAttempts) {
            clog(QStringLiteral("convertPcmToMp3: attempt %1 failed, retrying in %2s...")
                     .arg(attempt)
                     .arg(kRetryWaitSeconds));
            co_await scheduledDelay(delays, std::chrono::seconds(kRetryWaitSeconds), owner);
            // The owner may also go during the delay, and the next attempt would then give its
            // process a deleted parent.
            if (owner && !guard) {
                co_return;
            }
        }
    }
    clog(QStringLiteral("convertPcmToMp3: all %1 attempts failed, giving up: ")
             .arg(kConvertAttempts) +
         mp3Path);
}

QCoro::Task<bool> FfmpegUtils::runFfmpegConvert(QString pcmPath, QString mp3Path, int attempt,
                                                QObject* owner) {
    // Written beside the target and renamed over it once whole, so a killed run or a full disk
    // never leaves a cut recording under the name an upload takes.
    const QFileInfo target(mp3Path);
    // For /a/voice.mp3 this is /a/.voice.writing.mp3. The same folder keeps the rename within one
    // file system, and the suffix stays last because FFmpeg picks the output format by it.
    const QString writing = target.dir().filePath(QLatin1Char('.') + target.completeBaseName() +
                                                  QStringLiteral(".writing.") + target.suffix());
    QStringList arguments = getPcm2Mp3Cmd(pcmPath, writing);
    const FfmpegRun run = co_await runFfmpeg(std::move(arguments), owner);
    const QString number = QString::number(attempt);
    if (!run.started) {
        clog(QStringLiteral("FFmpeg process exception (attempt ") + number + QStringLiteral("): ") +
             program());
        cleanupFailedOutput(writing, attempt);
        co_return false;
    }
    clog(QStringLiteral("FFmpeg attempt ") + number + QStringLiteral(" rc=") +
         QString::number(run.exitCode) + QStringLiteral(" err=") + run.standardError);
    if (run.exitCode != 0) {
        clog(QStringLiteral("FFmpeg error (attempt ") + number + QStringLiteral("): ") +
             run.standardError);
        cleanupFailedOutput(writing, attempt);
        co_return false;
    }
    const QFileInfo output(writing);
    if (!output.exists()) {
        clog(QStringLiteral("convertPcmToMp3: ffmpeg exited 0 but output not created (attempt ") +
             number + QStringLiteral("): ") + mp3Path);
        co_return false;
    }
    if (output.size() > 0) {
        // An empty text means success. On an error the attempt counts as failed and the caller may
        // try again.
        if (const QString error = OwnerOnlyFile::commitWritten(writing, mp3Path);
            !error.isEmpty()) {
            clog(QStringLiteral("convertPcmToMp3: output not kept (attempt ") + number +
                 QStringLiteral("): ") + error);
            co_return false;
        }
        // QFileInfo cached the size when it was tested above, so it can still be logged after the
        // file has moved.
        clog(QStringLiteral("convertPcmToMp3: success on attempt ") + number +
             QStringLiteral(", output mp3 length=") + QString::number(output.size()));
        co_return true;
    }
    clog(QStringLiteral("convertPcmToMp3: output mp3 is 0 bytes (attempt ") + number +
         QStringLiteral("), deleting: ") + mp3Path);
    // An empty file counts as a failed attempt. It is the working file that goes; nothing was put
    // at mp3Path.
    QFile::remove(writing);
    co_return false;
}

void FfmpegUtils::cleanupFailedOutput(const QString& path, int attempt) {
    // FFmpeg can fail before it creates its output, so a missing file is no error here.
    if (!QFile::exists(path)) {
        return;
    }
    // A file that cannot be removed is logged and left; the next attempt writes to the same path
    // and overwrites it through -y.
    if (QFile::remove(path)) {
        clog(QStringLiteral("convertPcmToMp3: cleaned up output after attempt %1: ").arg(attempt) +
             path);
    } else {
        clog(QStringLiteral("convertPcmToMp3: cleanup failed after attempt %1: ").arg(attempt) +
             path);
    }
}
