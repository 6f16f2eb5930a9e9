/*
 * Builds the GPS tab's widgets and handles clicks on the map button. BuildGpsTab places the
 * antenna group and the coordinates group side by side. Every control the display writes gets its
 * object name from gps_names.h, which is how a DecodedView finds it. A click reads the link the
 * display stored on the button and passes it to Opener, a replaceable function; when that function
 * is empty, the desktop's default handler is used instead.
 */
#include "groups/gps/gps_tab.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/phrase.h"
#include "groups/gps/antenna_pictures.h"
#include "groups/gps/gps_names.h"
#include "ui/drawn_picture.h"
#include "ui/tab_kit.h"

namespace {

// A function-local static shared by clicks and SetMapOpenerForTest; it stays empty unless a test
// sets it.
MapOpener& Opener() {
    static MapOpener opener;
    return opener;
}

QWidget* Picture(QWidget* parent, int n, AntennaPicture which) {
    // The lambda keeps which by value and draws that picture each time the widget paints.
    auto* picture = new DrawnPicture(
        QSize(kAntennaPictureWidth, kAntennaPictureHeight),
        [which](QPainter& p) { DrawAntennaPicture(p, which); }, parent);
    // Named Image1 to Image3 so that the display's Visible calls, which go by name, reach it.
    picture->setObjectName(gps::AntennaPicture(n));
    picture->hide();  // until the first antenna state
    return picture;
}

GroupBox* BuildAntennaGroup(QWidget* tab) {
    using namespace gps;
    auto* group = Group(tab, kAntennaGroup, Phrase("gps", "Состояние антенны"));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(6, 4, 6, 6);

    // The three pictures lie on the same spot; the display shows one of them.
    auto* pictures = new QGridLayout;
    pictures->addWidget(Picture(group, 1, AntennaPicture::Connected), 0, 0);
    pictures->addWidget(Picture(group, 2, AntennaPicture::Absent), 0, 0);
    pictures->addWidget(Picture(group, 3, AntennaPicture::ShortCircuit), 0, 0);
    auto* room = new QWidget(group);  // keeps the pictures' place while all are hidden
    room->setFixedSize(kAntennaPictureWidth, kAntennaPictureHeight);
    pictures->addWidget(room, 0, 0);
    column->addLayout(pictures);

    auto* powerRow = new QHBoxLayout;
    powerRow->addWidget(Label(group, Phrase("gps", "Питание антенны:")));
    auto* panel = new Panel(group);
    panel->setObjectName(kAntennaPowerPanel);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(2, 1, 2, 1);
    // Starts as "0,0 В" until the first reply sets it.
    auto* voltage = Label(panel, Phrase("gps", "%1 В").arg(QStringLiteral("0,0")), kAntennaVoltage, true);
    voltage->setAlignment(Qt::AlignCenter);
    voltage->setMinimumWidth(60);
    panelLayout->addWidget(voltage);
    powerRow->addWidget(panel);
    powerRow->addStretch();
    column->addLayout(powerRow);

    column->addWidget(Label(group, Phrase("gps", "Статус:"), kAntennaStatus));
    column->addStretch();
    return group;
}

QLineEdit* ReadOnlyEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

GroupBox* BuildCoordinatesGroup(QWidget* tab) {
    using namespace gps;
    auto* group = Group(tab, kCoordinatesGroup, Phrase("gps", "Приём координат"));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(6, 4, 6, 6);

    auto* validity = Label(group, QString(), kValidity, true);
    QFont font = validity->font();
    font.setPixelSize(16);
    validity->setFont(font);
    validity->setWordWrap(true);
    // Leaves room for three lines at 16 pixels plus 4, since the invalid-fix text runs to three
    // lines.
    validity->setMinimumHeight(3 * QFontMetrics(font).lineSpacing() + 4);
    validity->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(validity);

    auto* form = new QFormLayout;
    form->addRow(Phrase("gps", "Дата:"), ReadOnlyEdit(group, kDate));
    form->addRow(Phrase("gps", "Время(UTC)"), ReadOnlyEdit(group, kTime));
    form->addRow(Phrase("gps", "Широта:"), ReadOnlyEdit(group, kLatitude));
    form->addRow(Phrase("gps", "Долгота:"), ReadOnlyEdit(group, kLongitude));
    form->addRow(Phrase("gps", "Кол-во используемых спутников:"), ReadOnlyEdit(group, kSatellites));
    column->addLayout(form);

    auto* map = new QPushButton(Phrase("gps", "Открыть на карте Google Map"), group);
    map->setObjectName(kMapButton);
    // Disabled from the start; only a valid fix enables it.
    map->setEnabled(false);
    // The button is both the sender and the context, so the connection ends when the button is
    // destroyed.
    QObject::connect(map, &QPushButton::clicked, map, [map] { ButGoogleMapClick(map); });
    column->addWidget(map);
    column->addStretch();
    return group;
}

}  // namespace

void BuildGpsTab(QWidget* tab) {
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    row->addWidget(BuildAntennaGroup(tab));
    // Stretch 1 gives any spare width to the coordinates group, while the antenna group keeps its
    // natural width.
    row->addWidget(BuildCoordinatesGroup(tab), 1);
}

void ButGoogleMapClick(QPushButton* button) {
    // Before the first complete reply the property holds nothing, which gives an empty URL that
    // isValid rejects.
    const QUrl url(button->property(gps::kMapUrlProperty.toUtf8().constData()).toString(), QUrl::StrictMode);
    // The link is the program's own; even so only a web address goes to the default handler.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    // When a test has set a recorder, the recorder gets the URL instead of the desktop handler.
    if (Opener()) {
        Opener()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

void SetMapOpenerForTest(MapOpener opener) {
    // Passing an empty function puts the desktop handler back.
    Opener() = std::move(opener);
}
