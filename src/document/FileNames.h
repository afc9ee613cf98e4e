#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <QUrl>

namespace tolvane {

// A Linux file name is a string of bytes; most are UTF-8, but a name made
// elsewhere (a Latin-1 "é") need not be. Qt turns such bytes into U+FFFD and
// the file can no longer be reached. Here each byte that does not decode is
// held as the lone surrogate U+DC00 + byte, which no decoded text contains,
// so the name goes back to its exact bytes. A valid UTF-8 name is the
// string Qt itself makes of it.
//
// A name holding such bytes reaches the file system only through the calls
// below (and the readers and writers built on them); Qt's own file classes
// would re-encode it. Messages show the held bytes as they come (display
// only).

QString decodedFileName(const QByteArray &bytes);
QByteArray encodedFileName(const QString &name);
// Whether the name holds any such byte.
bool holdsUndecodableBytes(const QString &name);

// The local file a file URL names. A dropped name that is not UTF-8
// arrives percent-encoded and keeps its bytes; QUrl's own local file would
// not.
QString fileNameOfUrl(const QUrl &url);

// The name made absolute against the current folder, and cleaned of "." parts
// and doubled slashes. A ".." leaves the folder the system has reached there,
// links followed (through a linked folder that is not the folder the text
// names); after a folder that is missing it drops the name before it. Empty
// stays empty.
QString absoluteFileName(const QString &name);

// The current folder; entering one. False when it cannot be entered.
QString currentFolder();
bool enterFolder(const QString &folder);

// Links followed: whether anything is there, and whether it is a folder.
bool fileExists(const QString &name);
bool isFolder(const QString &name);

// A link's own target, made absolute against the folder the link is in (the
// real one, so a ".." in the target leaves it as the system would); empty
// when the name is no link.
QString linkTarget(const QString &name);

// Whether the name is taken by anything, a link that leads nowhere included.
bool nameTaken(const QString &name);

// The name with every link and "." or ".." resolved; empty when it does not
// exist.
QString canonicalFileName(const QString &name);

// The file's nine permission bits (links followed); none when it is missing.
QFileDevice::Permissions filePermissionBits(const QString &name);
// The same bits as a mode for chmod.
unsigned permissionMode(QFileDevice::Permissions bits);
bool setFilePermissionBits(const QString &name, QFileDevice::Permissions bits);

// When the file was last written; invalid when it is missing.
QDateTime fileModifiedTime(const QString &name);

bool removeFile(const QString &name);

// Renames, never over an existing file.
bool renameFile(const QString &from, const QString &to);

} // namespace tolvane
