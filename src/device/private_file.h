#pragma once
// A file the program writes for the user alone (the byte trace: positions, serial numbers, key codes).

#include <QFile>
#include <QString>

// Opens file (closed) on path for writing from its start; false with the reason in why. A new file is
// created with mode 0600; an existing one is taken only when it is a regular file of this user with no other
// name (hard link), and is emptied and narrowed to mode 0600. Never through a symbolic link, never a device
// or FIFO. The descriptor is close-on-exec.
bool OpenPrivateFileForWriting(QFile& file, const QString& path, QString* why);
