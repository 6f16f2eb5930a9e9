#pragma once
// Sets the program's "system" locale for the life of the guard and restores the previous one.

#include <QLocale>

class LocaleGuard {
  public:
    LocaleGuard(QLocale::Language language, QLocale::Territory territory) {
        QLocale::setDefault(QLocale(language, territory));
    }
    ~LocaleGuard() { QLocale::setDefault(saved_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

  private:
    QLocale saved_;
};
