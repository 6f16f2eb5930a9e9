// Windows: a new file in the user's own folders is the user's alone by the rights it inherits there.
#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QFileInfo>

#include "device/private_file.h"

bool OpenPrivateFileForWriting(QFile& file, const QString& path, QString* why) {
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        if (why) *why = QStringLiteral("not a regular file");
        return false;
    }
    file.setFileName(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return true;
    if (why) *why = file.errorString();
    return false;
}

#endif
