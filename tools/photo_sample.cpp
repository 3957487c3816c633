// Draws a photo of a resistor, as the photo reader's tests draw them, into an image file: to try
// the photo window without a resistor to hand, and for the README's picture of it.
#include "core/result_composer.h"
#include "photo_generator.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <QTextStream>

namespace {

const char kUsage[] =
    "usage: tsvetolin-photo-sample FILE [N]\n"
    "  Draws the Nth sample photo (0 if not given) into FILE: a JPEG, PNG or BMP by its name.\n"
    "  The band count is 3 + N % 4; the marking, the body, the angle and the light follow N.\n"
    "  Prints where the body lies (its ends, in pixels) and what its bands read:\n"
    "    body X1 Y1 X2 Y2\n"
    "    reading 4,12 Ом 1%\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Stays true when N is left out; toInt clears it when N is not a whole number.
    bool number = true;
    const int n = arguments.size() == 2 ? arguments.at(1).toInt(&number) : 0;
    // Tested before the argument checks, so help is printed even where --help stands in N's place.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    if (arguments.isEmpty() || arguments.size() > 2 || !number || n < 0) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    const PhotoSettings settings = SamplePhoto(n);
    const tsvetolin::RgbImage image = DrawResistor(settings);
    // QImage uses the pixels in place without copying them, so image must outlive picture. The row
    // length is given because the rows are packed, where QImage would otherwise expect them padded
    // to four bytes.
    const QImage picture(image.rgb.data(), image.width, image.height, image.width * 3,
                         QImage::Format_RGB888);
    // With no format named, Qt picks one by the file's suffix; 90 is the quality.
    if (!picture.save(arguments.at(0), nullptr, 90)) {
        QTextStream(stderr) << "cannot write " << arguments.at(0) << '\n';
        return 1;
    }
    const PhotoBody body = BodyOf(settings);
    const auto reading = tsvetolin::ComposeBands(settings.positions, settings.bandCount);
    // Where the bands compose to no reading, the line is still printed, with nothing after
    // "reading".
    QTextStream(stdout) << "body " << body.from.x << ' ' << body.from.y << ' ' << body.to.x << ' '
                        << body.to.y << "\nreading "
                        << QString::fromStdString(reading.value_or(std::string())) << '\n';
    return 0;
}
