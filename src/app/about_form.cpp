/*
 * Builds a fixed-size, non-modal dialog with a header, a body of labels and an OK button. The
 * global AboutForm points at it while it is open. The two link labels open the web address and a
 * mailto link through Open, which tests can redirect with SetUrlOpenerForTest. After each language
 * change, texts are shown again and labels resized, so the e-mail address never overlaps the label
 * before it.
 */
#include "app/about_form.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/link_label.h"
#include "app/program_version.h"
#include "base/phrase.h"
#include "ui/containers.h"
#include "ui/shown_text.h"

// Cleared by done and by the destructor when it points at the form that is ending.
TAboutForm* AboutForm = nullptr;

namespace {

// A function-local static; it stays empty until a test sets it, and Open then uses the desktop.
TAboutForm::UrlOpener& Opener() {
    static TAboutForm::UrlOpener opener;
    return opener;
}

template <typename Label>
Label* Place(Label* label, const char* name, int x, int y) {
    // The object name is set before adjustSize, so the label is sized to its current text at its
    // position.
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program regardless
    setWindowTitle(Phrase("window", "О программе"));
    setModal(false);
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPixelSize(11);
    setFont(base);
    // The children below are placed by fixed pixel coordinates within this 340 by 216 area.
    setFixedSize(340, 216);

    // Kept for the version label and for the mail subject in MailLink.
    versionText_ = FormatVersionText(ProgramVersion);

    auto* header = new Panel(this);
    header->setObjectName(QStringLiteral("Panel1"));
    header->setGeometry(0, 0, 340, 56);
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Base);
    ProductNameLabel = Place(new QLabel(QStringLiteral("Orvantrix"), header), "ProductNameLabel", 12, 4);
    QFont impact(QStringLiteral("Impact"));
    impact.setPixelSize(29);
    impact.setStyleHint(QFont::SansSerif);
    ProductNameLabel->setFont(impact);
    ProductNameLabel->adjustSize();
    VersionNumberLabel = new QLabel(Phrase("window", "Контроль для WiFi"), header);
    VersionNumberLabel->setFont(Bold(base));
    Place(VersionNumberLabel, "VersionNumberLabel", 12, 40);
    VersionLabel = new QLabel(Phrase("window", "Версия %1").arg(versionText_), header);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setFont(Bold(base));
    VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    VersionLabel->setGeometry(130, 40, 200, 14);  // right edge at 330

    auto* body = new Panel(this);
    body->setObjectName(QStringLiteral("Panel"));
    body->setGeometry(0, 56, 340, 120);
    MakerLabel = Place(new QLabel(QStringLiteral(ORV_MAKER_NAME), body), "MakerLabel", 8, 8);
    Label1 = Place(new QLabel(Phrase("window", "Разработка, изготовление и продажа Orvantrix"), body),
                   "Label1", 8, 24);
    TKLabel = Place(new LinkLabel(QStringLiteral(ORV_MAKER_URL), body), "TKLabel", 8, 40);
    Label2 = Place(new QLabel(QStringLiteral("e-mail:"), body), "Label2", 8, 68);
    EM1Label = Place(new LinkLabel(QStringLiteral(ORV_MAKER_EMAIL), body), "EM1Label", 44, 68);
    connect(TKLabel, &LinkLabel::clicked, this, &TAboutForm::TKLabelClick);
    connect(EM1Label, &LinkLabel::clicked, this, &TAboutForm::EM1LabelClick);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(252, 183, 80, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutForm::OKButtonClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the dialog on the primary screen's free area; with no screen it keeps its
        // default position.
        move(screen->availableGeometry().center() - rect().center());
    }
    // Made after the main window: its texts in the language in use.
    ShowAllTexts(this);
    FitLabels();
}

void TAboutForm::FitLabels() {
    for (QLabel* label : {ProductNameLabel, VersionNumberLabel, MakerLabel, Label1, Label2,
                          static_cast<QLabel*>(TKLabel), static_cast<QLabel*>(EM1Label)})
        label->adjustSize();
    // Where this font's "e-mail:" runs wider than the designed 44 pixels, the address moves along.
    EM1Label->move(qMax(44, Label2->geometry().right() + 4), EM1Label->y());
}

void TAboutForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ShowAllTexts(this);  // the labels take the new texts' sizes
        FitLabels();
    }
}

// Covers a form destroyed without passing through done.
TAboutForm::~TAboutForm() {
    if (AboutForm == this) AboutForm = nullptr;
}

QString TAboutForm::MailLink() const {
    // Uses the address as the label shows it, with the version in a quoted subject.
    return QStringLiteral("mailto:") + EM1Label->text() + QStringLiteral("?subject=\"Orvantrix - Монитор v") +
           versionText_ + QStringLiteral("\"");
}

void TAboutForm::SetUrlOpenerForTest(UrlOpener opener) {
    Opener() = std::move(opener);
}

void TAboutForm::Open(const QUrl& url) {
    // The desktop's default handler; no shell is involved, and its answer is not examined.
    if (Opener()) {
        Opener()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

void TAboutForm::TKLabelClick() {
    // Read as a desktop's shell reads a typed address: "www.example.com" is a web address.
    Open(QUrl::fromUserInput(TKLabel->text()));
}

void TAboutForm::EM1LabelClick() {
    // Tolerant parsing accepts the quotes and spaces in the subject.
    Open(QUrl(MailLink(), QUrl::TolerantMode));
}

void TAboutForm::OKButtonClick() {
    // With WA_DeleteOnClose set, closing also deletes the form, which clears AboutForm through
    // done and the destructor.
    close();
}

void TAboutForm::done(int result) {
    // Cleared before the base class finishes, so nothing reaches the form through AboutForm as it
    // closes.
    if (AboutForm == this) AboutForm = nullptr;
    QDialog::done(result);
}
