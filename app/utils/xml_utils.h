#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>
#include <QStringList>

// The application's XML string resources and the paper files: `string-array` elements of
// `item` children and `string` elements, both found at any depth by their "name".
class XmlUtils {
public:
    // The paper file used when a caller names neither an asset nor an address.
    static inline const QString defaultPaperAsset = QStringLiteral("assets/res/test_machine24.xml");
    // The string resource of the advice texts.
    static inline const QString stringsAsset = QStringLiteral("assets/res/strings.xml");

    // The inner texts of the items of every array named `name`, in document order, from the
    // address when one is given (downloaded once, then kept), else from the asset. Empty when
    // anything fails (logged) or no such array exists.
    static QCoro::Task<QStringList> getXmlStringArray(QString name,
                                                      std::optional<QString> assetPath = {},
                                                      std::optional<QString> url = {});
    // Drops the kept download of the address, so that the next read downloads it again.
    static void clearCache(const QString& url);

    // The inner text of the first `string` element named `name` in the resource asset at
    // `path` ("assets/res/strings.xml"); the empty text, logged, when the asset, the document
    // or the element is missing.
    static QCoro::Task<QString> getXmlString(QString name, QString path);

    // The subtitle lines of one compare lesson, from "assets/res/compare/<teacher>_subtitle.xml".
    // Throws std::runtime_error when the asset is missing or is no XML.
    static QCoro::Task<QStringList> getCompareSubtitleItems(QString teacherWord, QString title);

private:
    // The document text: the download of the address (kept once not empty), else the asset.
    static QCoro::Task<QString> getXmlText(std::optional<QString> assetPath,
                                           std::optional<QString> url);
};
