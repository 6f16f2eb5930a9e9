// The language the windows speak: "Справка" → "Язык", the choice at start (the command line, else the
// settings file's section, else the system's language) and its section of the settings file.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include "app/ini_file.h"
#include "app/main_form.h"
#include "base/phrase.h"
#include "ui/shown_text.h"

namespace {

const QByteArray kLanguageSection = "LANGUAGE";
const QByteArray kLanguageKey = "Language";

}  // namespace

void TMainForm::AddLanguageMenu() {
    mnuLanguage = N8->addMenu(Phrase("window", "Язык"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    auto* group = new QActionGroup(mnuLanguage);
    // Each language by its own name, so that someone who cannot read the one shown finds theirs.
    mRussian = mnuLanguage->addAction(QStringLiteral("Русский"));
    mRussian->setObjectName(QStringLiteral("mRussian"));
    mEnglish = mnuLanguage->addAction(QStringLiteral("English"));
    mEnglish->setObjectName(QStringLiteral("mEnglish"));
    for (QAction* action : {mRussian, mEnglish}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    mRussian->setChecked(true);
    connect(mRussian, &QAction::triggered, this, [this] { SwitchLanguage(Language::Russian); });
    connect(mEnglish, &QAction::triggered, this, [this] { SwitchLanguage(Language::English); });
}

void TMainForm::ShowLanguageAtStart() {
    const std::optional<Language> saved = LanguageNamed(
        ReadIniValue(settingsReadPath_, kLanguageSection, kLanguageKey, QString(), SettingsReader())
            .trimmed());
    ShowLanguage(languageForRun_ ? *languageForRun_ : saved ? *saved : SystemLanguage());
}

void TMainForm::SwitchLanguage(Language language) {
    ShowLanguage(language);
    WriteSettingsValue(kLanguageSection, kLanguageKey, LanguageCode(LanguageInUse()));
}

void TMainForm::ShowLanguage(Language language) {
    const bool loaded = UseLanguage(language);
    // Windows that put their texts together themselves do it on the change notice: at once, not later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    for (QWidget* window : QApplication::topLevelWidgets()) ShowAllTexts(window);
    ShowAllTexts(this);
    lblStatus->Refit();
    // The start notices stand side by side on one line: each is put into the language on its own.
    if (!startNotices_.isEmpty() && SourceText(lblStatus) == startNotices_.join(QLatin1Char(' ')))
        ShowStartNotices();
    (LanguageInUse() == Language::English ? mEnglish : mRussian)->setChecked(true);
    if (!loaded)
        ShowStatus(Phrase("window", "Английский перевод не загружен: тексты остаются русскими"), true);
}

void TMainForm::ShowStartNotices() {
    if (startNotices_.isEmpty()) return;
    QStringList shown;
    for (const QString& notice : startNotices_) shown << Translated(notice);
    ShowStatus(startNotices_.join(QLatin1Char(' ')), true);
    ShowTextAs(lblStatus, startNotices_.join(QLatin1Char(' ')), shown.join(QLatin1Char(' ')));
    lblStatus->Refit();
}
