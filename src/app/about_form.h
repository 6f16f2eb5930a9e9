#pragma once
// The About window: product, version, the maker and two links. Modeless, one at a time.

#include <QDialog>
#include <QUrl>
#include <functional>

class LinkLabel;
class QLabel;
class QPushButton;

class TAboutForm : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutForm(QWidget* parent = nullptr);
    ~TAboutForm() override;

    QString VersionText() const { return versionText_; }
    // "mailto:<address>?subject="Orvantrix - Монитор v<version>"" for the address shown.
    QString MailLink() const;

    // How links are opened: the desktop's default handler; tests put a recorder in its place.
    using UrlOpener = std::function<void(const QUrl&)>;
    static void SetUrlOpenerForTest(UrlOpener opener);

    // Closing by OK, Enter, Esc or the close box: the window frees itself and is no longer the open one.
    void done(int result) override;

  public slots:
    void TKLabelClick();
    void EM1LabelClick();
    void OKButtonClick();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    static void Open(const QUrl& url);
    // Each label as wide as its text in the language shown, the address after "e-mail:".
    void FitLabels();

    QString versionText_;

  public:
    QLabel* ProductNameLabel = nullptr;
    QLabel* VersionNumberLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* MakerLabel = nullptr;
    QLabel* Label1 = nullptr;
    LinkLabel* TKLabel = nullptr;
    QLabel* Label2 = nullptr;
    LinkLabel* EM1Label = nullptr;
    QPushButton* OKButton = nullptr;
};

// The open About window, empty when none is open (window's thread only).
extern TAboutForm* AboutForm;
