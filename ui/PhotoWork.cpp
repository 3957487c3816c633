/*
 * Loads photos and reads bands on one background thread, and hands results back as signals emitted
 * through queued calls on this object's own thread. Load() and ReadAlong() put a numbered job into
 * load_ or read_ under the mutex and wake Run(). Each slot holds one waiting job, so a newer
 * request of the same kind replaces one not yet begun, whose number then gets no result. A load
 * can give two: the photo, then the lines found on it unasked.
 */
#include "PhotoWork.h"

#include <QMetaObject>

namespace {

tsvetolin::RgbImage ToRgb(const QImage &photo)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    tsvetolin::RgbImage image{rgb.width(), rgb.height(), {}};
    image.rgb.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        // Copied row by row because QImage pads rows to four bytes: 5 pixels fill 15 bytes, but
        // the next row starts at 16.
        const uchar *line = rgb.constScanLine(y);
        image.rgb.insert(image.rgb.end(), line, line + std::size_t(rgb.width()) * 3);
    }
    return image;
}

PhotoFile Decoded(const PhotoSource &source)
{
    switch (source.kind) {
    case PhotoSource::Kind::File:
        return ReadPhotoFile(source.path);
    case PhotoSource::Kind::Data:
        return ReadPhotoData(source.bytes);
    case PhotoSource::Kind::Image:
        break;
    }
    return FitPhoto(source.image);
}

} // namespace

// The thread starts within this initialiser, so the members Run() uses have to be declared before
// thread_.
PhotoWork::PhotoWork(QObject *parent) : QObject(parent), thread_([this] { Run(); }) {}

PhotoWork::~PhotoWork()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        load_.reset();
        read_.reset();
    }
    wake_.notify_one();
    // Waits for a job under way, which is not interrupted; a load can still stop early where it
    // asks Moot().
    thread_.join();
}

quint64 PhotoWork::Load(PhotoSource source, Model model)
{
    quint64 number = 0;
    {
        const std::lock_guard lock(mutex_);
        number = newestLoad_ = ++jobs_;
        load_ = Job{number, std::move(source), {}, {}, {}, std::move(model)};
    }
    wake_.notify_one();
    return number;
}

quint64 PhotoWork::ReadAlong(Rgb rgb, Line line, std::vector<tsvetolin::KnownBand> known,
                             Model model)
{
    quint64 number = 0;
    {
        const std::lock_guard lock(mutex_);
        number = ++jobs_;
        // Read before rgb is moved from. Moot() compares this address to see whether a line was
        // asked for on the photo it is searching.
        newestLineOn_ = rgb.get();
        read_ = Job{number, {}, std::move(rgb), line, std::move(known), std::move(model)};
    }
    wake_.notify_one();
    return number;
}

void PhotoWork::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || load_ || read_; });
            if (stopping_) {
                return;
            }
            // The older of the two first.
            std::optional<Job> &next =
                !read_ || (load_ && load_->number < read_->number) ? load_ : read_;
            job = std::move(*next);
            // An optional that was moved from still counts as full: without the reset the job
            // would be taken again.
            next.reset();
        }
        // Only ReadAlong() fills in rgb, which tells the two kinds apart, so it must not be given
        // a null one.
        if (job.rgb) {
            DoRead(job);
        } else {
            DoLoad(job);
        }
    }
}

bool PhotoWork::Moot(quint64 load, const tsvetolin::RgbImage *photo)
{
    const std::lock_guard lock(mutex_);
    return stopping_ || newestLoad_ > load || newestLineOn_ == photo;
}

void PhotoWork::DoLoad(const Job &job)
{
    Loaded loaded{job.number, Decoded(job.source), nullptr, false};
    if (loaded.file.outcome == PhotoFile::Outcome::Read) {
        auto rgb = std::make_shared<tsvetolin::RgbImage>(ToRgb(loaded.file.image));
        loaded.colourless = tsvetolin::LacksColour(*rgb);
        loaded.rgb = std::move(rgb);
    }
    // Sent before the search, so the photo need not wait for it.
    QMetaObject::invokeMethod(
        this, [this, loaded] { emit photoLoaded(loaded); }, Qt::QueuedConnection);
    if (!loaded.rgb || loaded.colourless || Moot(job.number, loaded.rgb.get())) {
        return;
    }
    Read read{job.number, true, std::nullopt, {}, {}};
    const auto &model = job.model ? *job.model : tsvetolin::photo::FittedColourModel();
    const auto candidates = tsvetolin::FindBodyCandidates(*loaded.rgb, model);
    if (Moot(job.number, loaded.rgb.get())) {
        return;
    }
    for (const tsvetolin::BodyCandidate &candidate : candidates) {
        read.candidates.push_back({candidate.from, candidate.to});
    }
    // If the first candidate does not qualify, the result goes out with no line or readings, and
    // with an empty list if nothing was found.
    if (!candidates.empty() && tsvetolin::DrawnUnasked(candidates.front())) {
        read.line = read.candidates.front();
    }
    if (read.line) {
        read.readings =
            tsvetolin::ReadBandsAlong(*loaded.rgb, read.line->first, read.line->second, {}, model);
    }
    QMetaObject::invokeMethod(
        this, [this, read] { emit lineRead(read); }, Qt::QueuedConnection);
}

// Once taken from its slot, a read is sent even if a newer one waits; the number tells which
// request it answers.
void PhotoWork::DoRead(const Job &job)
{
    Read read{job.number, false, job.line, {}, {}};
    read.readings =
        tsvetolin::ReadBandsAlong(*job.rgb, job.line.first, job.line.second, job.known,
                                  job.model ? *job.model : tsvetolin::photo::FittedColourModel());
    QMetaObject::invokeMethod(
        this, [this, read] { emit lineRead(read); }, Qt::QueuedConnection);
}
