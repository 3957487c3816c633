#pragma once

#include "PhotoFile.h"
#include "core/photo_reading.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// Where a photo comes from.
struct PhotoSource
{
    enum class Kind
    {
        File,  // path
        Data,  // bytes: encoded image data, pasted or dropped
        Image, // image: decoded already
    };
    Kind kind = Kind::File;
    QString path;
    QByteArray bytes;
    QImage image;
};

// Decodes photos and reads them on a thread of its own, so that the window answers while a big
// photo is read. Jobs are numbered as they come; only the newest photo and the newest line wait
// to be done (a photo pasted fifty times over is read once or twice), and a job whose results
// a newer one makes moot stops at its next step. Results come back on the window's thread, as
// signals that carry their job's number: the window takes those it still waits for.
class PhotoWork : public QObject
{
    Q_OBJECT

public:
    using Line = std::pair<tsvetolin::PhotoPoint, tsvetolin::PhotoPoint>;
    using Rgb = std::shared_ptr<const tsvetolin::RgbImage>;
    // The colour model a job reads with: a camera's calibrated one, or none for the shipped one.
    using Model = std::shared_ptr<const tsvetolin::photo::ColourModel>;

    struct Loaded
    {
        quint64 job = 0;
        PhotoFile file;
        Rgb rgb;                 // the photo as the reader takes it, where it was read
        bool colourless = false; // no colour to read bands by
    };
    struct Read
    {
        quint64 job = 0;
        bool automatic = false;   // along the body found on a photo just loaded
        std::optional<Line> line; // along which it was read (none: no body found)
        std::vector<tsvetolin::PhotoReading> readings;
        std::vector<Line> candidates; // automatic: lines a body may lie along, best first
    };

    explicit PhotoWork(QObject *parent = nullptr);
    ~PhotoWork() override;
    PhotoWork(const PhotoWork &) = delete;
    PhotoWork &operator=(const PhotoWork &) = delete;

    // Decodes a photo (photoLoaded), then, unless it has no colour, finds the body on it and
    // reads along it (linesRead, automatic). Any later job but a line on another photo ends it.
    quint64 Load(PhotoSource source, Model model = {});
    // Reads along a line of a photo a Load gave (linesRead).
    quint64 ReadAlong(Rgb rgb, Line line, std::vector<tsvetolin::KnownBand> known,
                      Model model = {});

signals:
    void photoLoaded(const PhotoWork::Loaded &loaded);
    void lineRead(const PhotoWork::Read &read);

private:
    struct Job
    {
        quint64 number = 0;
        PhotoSource source;                      // a Load
        Rgb rgb;                                 // a line's
        Line line;                               // a line's
        std::vector<tsvetolin::KnownBand> known; // a line's
        Model model;
    };
    void Run();
    void DoLoad(const Job &job);
    void DoRead(const Job &job);
    bool Moot(quint64 load, const tsvetolin::RgbImage *photo);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> load_; // waiting
    std::optional<Job> read_; // waiting
    quint64 jobs_ = 0;        // numbered so far
    quint64 newestLoad_ = 0;
    const tsvetolin::RgbImage *newestLineOn_ = nullptr; // the photo of the newest line
    bool stopping_ = false;
    std::thread thread_;
};
