/*
 * Builds paper file addresses by appending a fixed path to the configured content base, which is
 * read anew on each call. The base is joined without a separator, so it has to end in a slash.
 */
#include "page/exam/machine_exam/machine_exam_paper_urls.h"

#include <stdexcept>

#include <QUrl>

#include "framework/service_settings.h"
#include "utils/path_guard.h"

namespace {

QString machineExamUrlComponent(const QString& part) {
    // "?" and "#" would end the path and start a query or fragment, so they are refused rather
    // than encoded.
    if (!PathGuard::isSafeComponent(part) || part.contains(u'?') || part.contains(u'#')) {
        throw std::invalid_argument("not a paper path component: " + part.toStdString());
    }
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

}  // namespace

namespace MachineExamPaperUrls {

QString defaultPaper(int version) {
    return serviceSettings().contentBase + QStringLiteral("zeltest/test_machine/pc/v") +
           QString::number(version) + QStringLiteral("/test_machine.xml");
}

QString organisationPaper(int64_t organisationId, int64_t nowMs) {
    // The time in the query makes the address differ between calls, so a cache keyed by address
    // does not answer with an older file.
    return serviceSettings().contentBase + QStringLiteral("zeltest/test_machine_duxue/org") +
           QString::number(organisationId) + QStringLiteral("/new251209/test_machine.xml?t=") +
           QString::number(nowMs);
}

QString regionalPaper(const QString& provincePinyin, int64_t version2) {
    // Checked and encoded once, then used as both directory and file name.
    const QString pinyin = machineExamUrlComponent(provincePinyin);
    return serviceSettings().contentBase + QStringLiteral("regionMachineTest/new251209/") + pinyin +
           QStringLiteral("/v") + QString::number(version2) + QStringLiteral("/xml/") + pinyin +
           QStringLiteral(".xml");
}

}  // namespace MachineExamPaperUrls
