#pragma once

#include <QLibrary>
#include <QString>

namespace runtime {

// One of the program's modules in data/, loaded at its first use; Qt never unloads it.
class DataModule {
public:
    // `name` says which module an error is about: "the <name> module cannot be loaded: ...".
    DataModule(QString path, QString name);

    // `fileName` in data/ beside the shared library that holds `address`.
    static QString pathBeside(const void* address, const QString& fileName);
    // `fileName` in the program's data/, beside this runtime library.
    static QString inProgramData(const QString& fileName);

    // The module's `symbol`, loading the module first; null when either is missing, error() then
    // says why. A failure stays: later calls try nothing again.
    QFunctionPointer resolve(const char* symbol);
    const QString& error() const { return error_; }

private:
    QLibrary library_;
    QString name_;
    QString error_;
};

}  // namespace runtime
