#include "utils/xml_utils.h"

#include <optional>
#include <stdexcept>

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

#include "utils/clog.h"

namespace {

QString xmlUtilsNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// The assets ship inside the application as resources under ":/".
QByteArray xmlUtilsReadAsset(const QString& path) {
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("asset not found: " + path.toStdString());
    }
    return file.readAll();
}

// The whole document must parse, as a later fault makes it no resource at all.
QString xmlUtilsFindString(const QByteArray& document, const QString& name) {
    QXmlStreamReader reader(document);
    std::optional<QString> found;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!found && reader.isStartElement() && reader.name() == QLatin1String("string") &&
            reader.attributes().value(QLatin1String("name")) == name) {
            found = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (reader.hasError()) {
        throw std::runtime_error(reader.errorString().toStdString());
    }
    if (!found) {
        throw std::runtime_error((QStringLiteral("未找到标签: ") + name).toStdString());
    }
    return *found;
}

}  // namespace

QCoro::Task<QString> XmlUtils::getXmlString(QString name, QString path) {
    clog(xmlUtilsNow() + QStringLiteral("   开始加载 ") + name + QStringLiteral("  路径：") + path);
    try {
        const QString text = xmlUtilsFindString(xmlUtilsReadAsset(path), name);
        clog(xmlUtilsNow() + QStringLiteral("   完成加载 ") + name);
        co_return text;
    } catch (const std::exception& error) {
        clog(QStringLiteral("加载XML字符串失败: ") + QString::fromStdString(error.what()));
    }
    co_return QString();
}
