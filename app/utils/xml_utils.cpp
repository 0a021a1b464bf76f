#include "utils/xml_utils.h"

#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <pugixml.hpp>

#include "framework/app_context.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"

namespace {

// Downloaded paper files by address; only texts that came back non-empty.
struct XmlUtilsCache {
    std::map<QString, QString> texts;
};

XmlUtilsCache& xmlUtilsCache() {
    return AppContext::current("The paper file cache").state<XmlUtilsCache>();
}

QString xmlUtilsNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// The assets ship inside the application as resources under ":/".
QString xmlUtilsReadAsset(const QString& path) {
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("asset not found: " + path.toStdString());
    }
    return QString::fromUtf8(file.readAll());
}

// Finds nesting far deeper than any paper file: the text of nested elements is gathered once
// for each element around it.
class XmlUtilsDepthProbe : public pugi::xml_tree_walker {
public:
    static constexpr int kMaxDepth = 128;
    bool tooDeep = false;

    bool for_each(pugi::xml_node&) override {
        tooDeep = depth() >= kMaxDepth;
        return !tooDeep;
    }
};

// A parsed resource document. No DTD is read, so no entity but the predefined ones (and
// character references) is ever expanded; text and blanks are kept as written.
class XmlUtilsDocument {
public:
    explicit XmlUtilsDocument(const QString& text) : bytes_(text.toUtf8()) {
        constexpr unsigned kFlags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                    pugi::parse_wconv_attribute | pugi::parse_ws_pcdata;
        const pugi::xml_parse_result result = document_.load_buffer(
            bytes_.constData(), static_cast<size_t>(bytes_.size()), kFlags, pugi::encoding_utf8);
        if (!result) {
            throw std::runtime_error(std::string("XML parse error at offset ") +
                                     std::to_string(result.offset) + ": " + result.description());
        }
        XmlUtilsDepthProbe probe;
        document_.traverse(probe);
        if (probe.tooDeep) {
            throw std::runtime_error("XML nested deeper than " +
                                     std::to_string(XmlUtilsDepthProbe::kMaxDepth) + " levels");
        }
    }

    // Every element of that tag and "name", in document order, at any depth.
    std::vector<pugi::xml_node> elementsNamed(const char* tag, const QString& name) const {
        const std::string wanted = name.toStdString();
        std::vector<pugi::xml_node> found;
        // An explicit walk: a deeply nested document must not exhaust the stack.
        for (pugi::xml_node node = document_.first_child(); node;) {
            if (node.type() == pugi::node_element && std::strcmp(node.name(), tag) == 0 &&
                wanted == node.attribute("name").value()) {
                found.push_back(node);
            }
            node = nextInDocumentOrder(node, document_);
        }
        return found;
    }

    // All text inside the element.
    static QString innerText(pugi::xml_node element) {
        std::string text;
        for (pugi::xml_node node = element.first_child(); node;) {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                text += node.value();
            }
            node = nextInDocumentOrder(node, element);
        }
        return QString::fromStdString(text);
    }

private:
    // The node after `node` in document order within `root`; null past the end.
    static pugi::xml_node nextInDocumentOrder(pugi::xml_node node, pugi::xml_node root) {
        if (node.first_child()) {
            return node.first_child();
        }
        for (; node && node != root; node = node.parent()) {
            if (node.next_sibling()) {
                return node.next_sibling();
            }
        }
        return {};
    }

    QByteArray bytes_;
    pugi::xml_document document_;
};

QStringList xmlUtilsArrayItems(const QString& text, const QString& name) {
    const XmlUtilsDocument document(text);
    QStringList items;
    for (const auto array : document.elementsNamed("string-array", name)) {
        for (const auto item : array.children("item")) {
            items.append(XmlUtilsDocument::innerText(item));
        }
    }
    return items;
}

// The texts of the `string` elements named `name`, in document order.
QStringList xmlUtilsStrings(const QString& text, const QString& name) {
    const XmlUtilsDocument document(text);
    QStringList texts;
    for (const auto element : document.elementsNamed("string", name)) {
        texts.append(XmlUtilsDocument::innerText(element));
    }
    return texts;
}

}  // namespace

QCoro::Task<QString> XmlUtils::getXmlText(std::optional<QString> assetPath,
                                          std::optional<QString> url) {
    if (!url) {
        co_return xmlUtilsReadAsset(assetPath.value_or(defaultPaperAsset));
    }
    const auto kept = xmlUtilsCache().texts.find(*url);
    if (kept != xmlUtilsCache().texts.end()) {
        // A copy: co_return of an lvalue moves from it, which would empty the kept text.
        const QString text = kept->second;
        co_return text;
    }
    const QString address = *url;
    const QString text = co_await AiPaperUtils::getRawStringByUrl(address);
    if (!text.isEmpty()) {
        xmlUtilsCache().texts[address] = text;
    }
    co_return text;
}

QCoro::Task<QStringList> XmlUtils::getXmlStringArray(QString name, std::optional<QString> assetPath,
                                                     std::optional<QString> url) {
    QString failure;
    try {
        const QString text = co_await getXmlText(assetPath, url);
        const QStringList items = xmlUtilsArrayItems(text, name);
        co_return items;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(QStringLiteral("[XmlUtils] getXmlStringArray failed: tag=") + name +
         QStringLiteral(" url=") + url.value_or(QStringLiteral("null")) + u'\n' + failure);
    co_return QStringList();
}

void XmlUtils::clearCache(const QString& url) {
    xmlUtilsCache().texts.erase(url);
}

QCoro::Task<QString> XmlUtils::getXmlString(QString name, QString path) {
    clog(xmlUtilsNow() + QStringLiteral("   开始加载 ") + name + QStringLiteral("  路径：") + path);
    try {
        const QStringList found = xmlUtilsStrings(xmlUtilsReadAsset(path), name);
        if (found.isEmpty()) {
            throw std::runtime_error((QStringLiteral("未找到标签: ") + name).toStdString());
        }
        clog(xmlUtilsNow() + QStringLiteral("   完成加载 ") + name);
        co_return found.front();
    } catch (const std::exception& error) {
        clog(QStringLiteral("加载XML字符串失败: ") + QString::fromUtf8(error.what()));
    }
    co_return QString();
}

QCoro::Task<QStringList> XmlUtils::getCompareSubtitleItems(QString teacherWord, QString title) {
    const QString key = QStringLiteral("captions_") + QString(title).replace(u'-', u'_');
    const QStringList texts =
        xmlUtilsStrings(xmlUtilsReadAsset(QStringLiteral("assets/res/compare/") + teacherWord +
                                          QStringLiteral("_subtitle.xml")),
                        key);
    static const QRegularExpression outerLineFeeds(QStringLiteral("^\\n+|\\n+$"));
    QString text = texts.join(u',');
    text.remove(u'(').remove(u')');
    text.remove(outerLineFeeds);
    text.remove(u' ');
    co_return text.trimmed().split(u'\n');
}
