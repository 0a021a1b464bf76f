#pragma once

#include <QString>

// How a player tells its sources apart: by the address's scheme or the asset root, never by
// text found somewhere inside the address.
namespace MediaSourceKind {

// "http://" or "https://" at the start (after trimming), in any letter case.
bool isNetworkUrl(const QString& address);
// A local path: "/", "file://" or a drive letter with a colon and a slash or backslash first.
bool isFilePath(const QString& address);
// An application asset key: "assets/" first.
bool isAssetKey(const QString& address);

}  // namespace MediaSourceKind
