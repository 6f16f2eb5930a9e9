#pragma once
// A translation for tests that do not depend on the built catalogue: Russian texts mapped to the English a
// test expects, installed for the test's life, with the program's translation switched on.

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QTranslator>
#include <initializer_list>
#include <utility>

#include "base/phrase.h"

// A translation installed, with the program's translation switched on, for its life.
class InstalledTranslator : public QTranslator {
  public:
    InstalledTranslator() {
        QCoreApplication::installTranslator(this);
        SetTranslating(true);
    }
    ~InstalledTranslator() override {
        SetTranslating(false);
        QCoreApplication::removeTranslator(this);
    }
    bool isEmpty() const override { return false; }
};

class TableTranslator : public InstalledTranslator {
  public:
    TableTranslator(std::initializer_list<std::pair<const char*, const char*>> table) {
        for (const auto& [russian, english] : table)
            table_.insert(QString::fromUtf8(russian), QString::fromUtf8(english));
    }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
        return table_.value(QString::fromUtf8(source));
    }

  private:
    QHash<QString, QString> table_;
};
