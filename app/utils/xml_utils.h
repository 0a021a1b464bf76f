#pragma once

#include <QCoroTask>
#include <QString>

// The application's XML string resources.
class XmlUtils {
public:
    // The inner text of the first `string` element named `name` in the resource asset at
    // `path` ("assets/res/strings.xml"); the empty text, logged, when the asset, the document
    // or the element is missing.
    static QCoro::Task<QString> getXmlString(QString name, QString path);
};
