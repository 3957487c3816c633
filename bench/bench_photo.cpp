// What the photo window does with a photo, off its own thread: decoding it (a phone's 48
// megapixels at half its size, 12 megapixels whole), then the whole of a load as the window
// waits for it: decoding, the colour check, finding the body and reading along it.
#include "PhotoFile.h"
#include "PhotoWork.h"

#include "photo_generator.h"

#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// A JPEG of a part (4k7 5%) as big as a phone takes it, made once for each size.
const QByteArray &Jpeg(int megapixels)
{
    static std::map<int, QByteArray> jpegs;
    QByteArray &jpeg = jpegs[megapixels];
    if (jpeg.isEmpty()) {
        PhotoSettings s;
        s.positions = {3, 7, -1, 2, 6, -1};
        s.angle = 0.3;
        s.noise = 3;
        const tsvetolin::RgbImage drawn = DrawResistor(s);
        const int width = int(std::sqrt(megapixels * 1e6 * 4 / 3));
        const QImage photo =
            QImage(drawn.rgb.data(), drawn.width, drawn.height, drawn.width * 3,
                   QImage::Format_RGB888)
                .scaled(width, width * 3 / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG", 90);
    }
    return jpeg;
}

void BM_DecodePhoto(benchmark::State &state)
{
    const QByteArray &jpeg = Jpeg(int(state.range(0)));
    for (auto _ : state) {
        PhotoFile photo = ReadPhotoData(jpeg);
        benchmark::DoNotOptimize(photo);
    }
}
BENCHMARK(BM_DecodePhoto)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the photo handed over to its readings back on the window's thread.
void BM_LoadAndRead(benchmark::State &state)
{
    const QByteArray &jpeg = Jpeg(int(state.range(0)));
    PhotoWork work;
    for (auto _ : state) {
        QEventLoop loop;
        std::size_t readings = 0;
        const quint64 job = work.Load({PhotoSource::Kind::Data, {}, jpeg, {}});
        QObject::connect(&work, &PhotoWork::lineRead, &loop, [&](const PhotoWork::Read &read) {
            if (read.job == job) {
                readings = read.readings.size();
                loop.quit();
            }
        });
        loop.exec();
        if (readings == 0) {
            state.SkipWithError("the photo gave no reading");
        }
    }
}
BENCHMARK(BM_LoadAndRead)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
