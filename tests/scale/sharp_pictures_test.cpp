// The pictures the window draws (the inputs' switch symbols, the GPS antenna's states) are drawn at the
// device pixel ratio they are shown at: at the display's own scale and at twice the pixels, each is the
// drawing itself at that ratio, not a picture of fewer pixels stretched.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <functional>

#include "groups/gps/antenna_pictures.h"
#include "groups/gps/gps_names.h"
#include "groups/inputs/inputs_names.h"
#include "groups/inputs/switch_pictures.h"
#include "support/main_form_fixture.h"

namespace {

using Draw = std::function<void(QPainter&)>;

struct Picture {
    QString name;
    QSize size;
    Draw draw;
};

std::vector<Picture> WindowPictures() {
    std::vector<Picture> pictures;
    const QSize switchSize(kSwitchPictureSize, kSwitchPictureSize);
    for (int n = 1; n <= 8; ++n) {
        const ContactTo to = n <= 4 ? ContactTo::Ground : ContactTo::PlusSupply;
        pictures.push_back(
            {inputs::ClosedPicture(n), switchSize, [to](QPainter& p) { DrawSwitchPicture(p, to, true); }});
        pictures.push_back(
            {inputs::OpenPicture(n), switchSize, [to](QPainter& p) { DrawSwitchPicture(p, to, false); }});
    }
    const AntennaPicture states[] = {AntennaPicture::Connected, AntennaPicture::Absent,
                                     AntennaPicture::ShortCircuit};
    for (int n = 1; n <= 3; ++n) {
        const AntennaPicture which = states[n - 1];
        pictures.push_back({gps::AntennaPicture(n), QSize(kAntennaPictureWidth, kAntennaPictureHeight),
                            [which](QPainter& p) { DrawAntennaPicture(p, which); }});
    }
    return pictures;
}

QImage Pixels(const QSize& size, qreal ratio, const QColor& ground) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    return image;
}

// The picture drawn straight at ratio, on the ground the widget shows it on.
QImage DrawnAt(const Picture& picture, qreal ratio, const QColor& ground) {
    QImage image = Pixels(picture.size, ratio, ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    picture.draw(painter);
    return image;
}

// What the widget paints into a device of that ratio.
QImage ShownAt(QWidget* widget, qreal ratio, const QColor& ground) {
    QImage image = Pixels(widget->size(), ratio, ground);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Pixels that differ in some channel by more than a rounding step.
int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2 || std::abs(qAlpha(p) - qAlpha(q)) > 2)
                ++count;
        }
    }
    return count;
}

using SharpPictures = MainFormFixture;

TEST_F(SharpPictures, AreDrawnAtTheRatioTheyAreShownAt) {
    TMainForm& form = Show();
    const qreal screenRatio = form.devicePixelRatio();
    for (const Picture& picture : WindowPictures()) {
        const std::string name = picture.name.toStdString();
        QWidget* widget = form.FindControl(picture.name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->size(), picture.size) << name;
        const QColor ground = widget->palette().color(QPalette::Window);
        for (const qreal ratio : {screenRatio, 2.0}) {
            const QImage shown = ShownAt(widget, ratio, ground);
            const QImage drawn = DrawnAt(picture, ratio, ground);
            EXPECT_EQ(shown.size(), (QSizeF(picture.size) * ratio).toSize()) << name << " at " << ratio;
            EXPECT_EQ(Differing(shown, drawn), 0) << name << " at " << ratio;
        }
        // The drawing at twice the pixels has edges of its own: the one pixel wide picture stretched would
        // not pass the test above.
        const QImage single = DrawnAt(picture, 1, ground);
        const QImage stretched =
            single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage smooth =
            single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage twice = DrawnAt(picture, 2, ground);
        EXPECT_GT(Differing(twice, stretched), 20) << name;
        EXPECT_GT(Differing(twice, smooth), 20) << name;
    }
}

}  // namespace
