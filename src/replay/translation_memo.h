#pragma once
// Texts put into the language in use (base/phrase.h) where the same few come again and again, reply after
// reply (a CSV file's cells, the replay tool's printout): each distinct text is looked up once. One memo
// serves one file or printout, made in one language.

#include <QHash>
#include <QString>

class TranslationMemo {
  public:
    // text in the language in use; as it stands while Russian is in use.
    QString operator()(const QString& text);

  private:
    QHash<QString, QString> known_;
};
