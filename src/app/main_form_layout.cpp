// Building the main window's frame: header, page control with its five tab sheets, poll settings,
// status line and menu. The tabs' contents are added by the data groups.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "base/phrase.h"
#include "ui/containers.h"
#include "ui/steady_tab_layout.h"

namespace {

// The Tahoma family is asked for by name, so on a system without it Qt picks a substitute face in
// the same size and weight.
QFont TahomaFont(int points, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Each header panel starts as the dash placeholder at a fixed 72×20 pixels in 12-point bold.
// ShowHeaderText and ShowHeaderDash refit the font starting from that same 12 points, so a long
// text shrinks the font rather than widening the header.
QLabel* HeaderPanel(QWidget* parent, const char* name) {
    auto* panel = new QLabel(QStringLiteral("------"), parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFixedSize(72, 20);
    panel->setFont(TahomaFont(12, true));
    return panel;
}

QLabel* HeaderCaption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setFont(TahomaFont(10, true));
    return label;
}

// The object name lets PollTabs match a sheet against the tab names a check asks for, and lets
// FindControl search within it. addTab reparents the sheet to the page control, which then owns
// it.
TabSheet* AddSheet(QTabWidget* pages, const char* name, const QString& caption) {
    auto* sheet = new TabSheet;
    sheet->setObjectName(QString::fromLatin1(name));
    pages->addTab(sheet, caption);
    return sheet;
}

QCheckBox* PollBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

// The page control gets stretch factor 1, so when the window grows the extra height goes to the
// tabs while the header, the poll settings and the status line keep their natural heights.
void TMainForm::BuildLayout() {
    setFont(TahomaFont(8, false));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(4, 4, 4, 2);
    column->setSpacing(4);
    column->addWidget(BuildHeader());
    column->addWidget(BuildPageControl(), 1);
    column->addWidget(BuildBottom());
    lblStatus = new StatusLine(client);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    column->addWidget(lblStatus);
    setCentralWidget(client);
    // The menu is built last; BuildMenu creates the menus in order so that mnuView and N8 exist
    // before their items are added.
    BuildMenu();
}

QWidget* TMainForm::BuildHeader() {
    auto* header = new Panel;
    header->setObjectName(QStringLiteral("pHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 0, 4, 0);
    SerNum = HeaderPanel(header, "SerNum");
    FVersion = HeaderPanel(header, "FVersion");
    HVersion = HeaderPanel(header, "HVersion");
    row->addWidget(HeaderCaption(header, Phrase("window", "Номер:")));
    row->addWidget(SerNum);
    row->addSpacing(16);
    row->addWidget(HeaderCaption(header, Phrase("window", "Прошивка:")));
    row->addWidget(FVersion);
    row->addSpacing(16);
    row->addWidget(HeaderCaption(header, Phrase("window", "Версия железа:")));
    row->addWidget(HVersion);
    row->addStretch(1);
    return header;
}

// The sheets' order sets the tab order: index 0 is Inputs, so the window opens on the inputs page.
QWidget* TMainForm::BuildPageControl() {
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Inputs = AddSheet(PageControl1, "Inputs", Phrase("window", "Входы/выходы"));
    LLSSensors = AddSheet(PageControl1, "LLSSensors", QStringLiteral("RS485/LLS"));
    TabSheet1 = AddSheet(PageControl1, "TabSheet1", QStringLiteral("CAN"));
    OWTab = AddSheet(PageControl1, "OWTab", QStringLiteral("1-wire"));
    GPSTab = AddSheet(PageControl1, "GPSTab", QStringLiteral("GPS"));
    PageControl1->setCurrentIndex(0);
    SteadyTabLayout::Install(PageControl1);
    return PageControl1;
}

QWidget* TMainForm::BuildBottom() {
    auto* bottom = new Panel;
    bottom->setObjectName(QStringLiteral("pBottom"));
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);

    gbPollSettings = new QGroupBox(Phrase("window", "Параметры опроса"), bottom);
    gbPollSettings->setObjectName(QStringLiteral("gbPollSettings"));
    // Grid placement: inputs and LLS share column 0, CAN and 1-wire share column 1, and GPS stands
    // alone at row 0 of column 2.
    auto* grid = new QGridLayout(gbPollSettings);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    cbPollInputs = PollBox(gbPollSettings, "cbPollInputs", Phrase("window", "Опрос состояния входов"));
    cbPollLLS = PollBox(gbPollSettings, "cbPollLLS", Phrase("window", "Опрос LLS датчиков"));
    cbPollCAN = PollBox(gbPollSettings, "cbPollCAN", Phrase("window", "Опрос CAN шины"));
    cbPollOW = PollBox(gbPollSettings, "cbPollOW", Phrase("window", "Опрос 1wire устройств"));
    cbPollGPS = PollBox(gbPollSettings, "cbPollGPS", Phrase("window", "Опрос GPS-приёмника"));
    grid->addWidget(cbPollInputs, 0, 0);
    grid->addWidget(cbPollLLS, 1, 0);
    grid->addWidget(cbPollCAN, 0, 1);
    grid->addWidget(cbPollOW, 1, 1);
    grid->addWidget(cbPollGPS, 0, 2);
    row->addWidget(gbPollSettings, 1);

    auto* buttons = new QVBoxLayout;
    // btnStartPollClick and PollEnded swap this caption between the start and stop texts.
    // SetDisconnectedState disables the button and SetConnectedState enables it again.
    btnStartPoll = new QPushButton(Phrase("window", "Включить опрос"), bottom);
    btnStartPoll->setObjectName(QStringLiteral("btnStartPoll"));
    QFont bold = btnStartPoll->font();
    bold.setBold(true);
    btnStartPoll->setFont(bold);
    btnStartPoll->setMinimumWidth(150);
    // When ticked, SetConnectedState starts polling as soon as a tracker is identified.
    // ApplySettingsValue and SaveSettings keep it as the ninth number of the MainForm value.
    cbAutoStartPoll = PollBox(bottom, "cbAutoStartPoll", Phrase("window", "Запускать автоматически"));
    buttons->addWidget(btnStartPoll);
    buttons->addWidget(cbAutoStartPoll);
    row->addLayout(buttons);
    // Connected to the click signal only, so SetConnectedState and StopPolling call the slot
    // directly when they need its effect, even while the button is disabled.
    connect(btnStartPoll, &QPushButton::clicked, this, &TMainForm::btnStartPollClick);
    return bottom;
}

void TMainForm::BuildMenu() {
    N1 = menuBar()->addMenu(Phrase("window", "Файл"));
    N1->setObjectName(QStringLiteral("N1"));
    mExit = N1->addAction(Phrase("window", "Выход"));
    mExit->setObjectName(QStringLiteral("mExit"));
    connect(mExit, &QAction::triggered, this, &QWidget::close);
    // mnuView must exist before the trends and check-list items are added to it, since both add
    // their actions to this menu.
    mnuView = menuBar()->addMenu(Phrase("window", "Вид"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    AddTrendsToViewMenu();
    AddCheckListToViewMenu();
    N8 = menuBar()->addMenu(Phrase("window", "Справка"));
    N8->setObjectName(QStringLiteral("N8"));
    N9 = N8->addAction(Phrase("window", "О программе"));
    N9->setObjectName(QStringLiteral("N9"));
    connect(N9, &QAction::triggered, this, &TMainForm::N9Click);
    // AddLanguageMenu adds its submenu under N8, so it runs after the help menu and its "О
    // программе" item exist, and the language submenu follows that item.
    AddLanguageMenu();
}
