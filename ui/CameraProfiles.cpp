/*
 * Keeps named sets of colour samples in memory and moves them to and from one JSON file. Load()
 * replaces everything held with the file's content, or with nothing if any part of it fails its
 * checks. The editing methods change memory alone, so a change lasts only after Save(). The
 * current name is either empty or a key of the map, and each method that touches either keeps it
 * so; Model() relies on this to calibrate with the chosen samples.
 */
#include "CameraProfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <optional>

namespace {

const QString kFormat = QStringLiteral("tsvetolin-camera-profiles");
// The most samples a profile keeps: the newest. Hundreds of photos' worth.
constexpr std::size_t kMostSamples = 4000;

// A sample becomes a flat array of nine numbers: colour index, three band channels, sheen, three
// body channels, body sheen. FromJson() reads them by position, so a change of order here must be
// made there too, and makes older files unreadable.
QJsonArray ToJson(const tsvetolin::photo::CalibrationSample &s)
{
    const auto &l = s.look;
    return {static_cast<int>(s.colour),
            l.colour.r,
            l.colour.g,
            l.colour.b,
            l.sheen,
            l.body.r,
            l.body.g,
            l.body.b,
            l.bodySheen};
}

std::optional<tsvetolin::photo::CalibrationSample> FromJson(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    if (a.size() != 9) {
        return std::nullopt;
    }
    for (const QJsonValue &v : a) {
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            return std::nullopt;
        }
    }
    // The index must be a whole number within the colour list before it is cast to the enum: 3
    // passes, while 2.5, -1 and kColourCount itself are refused.
    const int colour = a[0].toInt(-1);
    if (colour < 0 || colour >= int(tsvetolin::photo::kColourCount) || a[0].toDouble() != colour) {
        return std::nullopt;
    }
    tsvetolin::photo::CalibrationSample s;
    s.colour = static_cast<tsvetolin::Colour>(colour);
    s.look.colour = {a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
    s.look.sheen = a[4].toDouble();
    s.look.body = {a[5].toDouble(), a[6].toDouble(), a[7].toDouble()};
    s.look.bodySheen = a[8].toDouble();
    // Linear light and sheen are never negative; a camera records up to 1.
    for (const double v : {s.look.colour.r, s.look.colour.g, s.look.colour.b, s.look.body.r,
                           s.look.body.g, s.look.body.b}) {
        if (v < 0 || v > 1) {
            return std::nullopt;
        }
    }
    return s;
}

} // namespace

QString CameraProfiles::DefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("camera-profiles.json"));
}

CameraProfiles::CameraProfiles(QString path) : path_(std::move(path)) {}

CameraProfiles::Loaded CameraProfiles::Load()
{
    // Emptied first, so that a missing file or a repeated load leaves nothing from before.
    profiles_.clear();
    current_.clear();
    aside_.clear();
    QFile file(path_);
    if (!file.exists()) {
        return Loaded::Read;
    }
    // The size is tested before opening, so an oversized file is not read at all.
    bool good = file.size() <= kMostBytes && file.open(QIODevice::ReadOnly);
    QJsonObject root;
    if (good) {
        QJsonParseError error;
        // The read is bounded too: a file that grows after the size check brings in at most one
        // byte over the limit.
        const QJsonDocument document = QJsonDocument::fromJson(file.read(kMostBytes + 1), &error);
        file.close();
        root = document.object();
        good = error.error == QJsonParseError::NoError && document.isObject() &&
               root.value(QStringLiteral("format")).toString() == kFormat &&
               root.value(QStringLiteral("version")).toInt(-1) == kVersion;
    }
    const QJsonObject profiles = root.value(QStringLiteral("profiles")).toObject();
    for (auto it = profiles.begin(); good && it != profiles.end(); ++it) {
        std::vector<tsvetolin::photo::CalibrationSample> samples;
        const QJsonArray array = it.value().toArray();
        good = it.value().isArray() && !it.key().trimmed().isEmpty();
        for (const QJsonValue &value : array) {
            const auto sample = FromJson(value);
            // One bad sample rejects the whole file, not just its profile. Skipping it would let
            // the next save drop data for good.
            good = good && sample;
            if (sample) {
                samples.push_back(*sample);
            }
        }
        profiles_[it.key()] = std::move(samples);
    }
    if (!good) {
        // Kept for whoever wants it back, under a name no file has.
        profiles_.clear();
        const QString stamp =
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = path_ + QStringLiteral(".unread-") + stamp;
        for (int n = 2; QFileInfo::exists(aside); ++n) {
            aside = path_ + QStringLiteral(".unread-%1-%2").arg(stamp).arg(n);
        }
        // The aside path is set only if the move succeeded, so an empty AsidePath() after SetAside
        // means the file is still in its old place.
        if (QFile::rename(path_, aside)) {
            aside_ = aside;
        }
        return Loaded::SetAside;
    }
    const QString current = root.value(QStringLiteral("current")).toString();
    // A name with no profile behind it counts as no choice; the file is still accepted.
    current_ = profiles_.count(current) ? current : QString();
    return Loaded::Read;
}

bool CameraProfiles::Save(QString &error) const
{
    QJsonObject profiles;
    for (const auto &[name, samples] : profiles_) {
        QJsonArray array;
        for (const auto &sample : samples) {
            array.append(ToJson(sample));
        }
        profiles.insert(name, array);
    }
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("current"), current_},
                           {QStringLiteral("profiles"), profiles}};
    // QSaveFile does not create folders, and on a first run the data folder may not exist.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    // Data goes to a temporary file that replaces the real one at commit(). Leaving before that
    // discards it and keeps the old file.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QStringList CameraProfiles::Names() const
{
    QStringList names;
    for (const auto &[name, samples] : profiles_) {
        names << name;
    }
    return names;
}

void CameraProfiles::SetCurrent(const QString &name)
{
    // An unknown name clears the choice instead of keeping the previous one.
    current_ = profiles_.count(name) ? name : QString();
}

bool CameraProfiles::Add(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || profiles_.count(trimmed)) {
        return false;
    }
    // Indexing the map is what creates the profile, with no samples yet.
    profiles_[trimmed];
    return true;
}

// Fails for an unknown profile, a blank new name or one that another profile holds. Renaming "A"
// to " A " succeeds, since the trimmed name is its own.
bool CameraProfiles::Rename(const QString &from, const QString &to)
{
    const QString trimmed = to.trimmed();
    const auto it = profiles_.find(from);
    if (it == profiles_.end() || trimmed.isEmpty() ||
        (trimmed != from && profiles_.count(trimmed))) {
        return false;
    }
    // The samples are taken out before the erase, which destroys the entry and invalidates the
    // iterator.
    auto samples = std::move(it->second);
    profiles_.erase(it);
    profiles_[trimmed] = std::move(samples);
    if (current_ == from) {
        current_ = trimmed;
    }
    return true;
}

// The profile itself stays, and stays current if it was.
void CameraProfiles::Clear(const QString &name)
{
    if (const auto it = profiles_.find(name); it != profiles_.end()) {
        it->second.clear();
    }
}

void CameraProfiles::Remove(const QString &name)
{
    profiles_.erase(name);
    if (current_ == name) {
        current_.clear();
    }
}

void CameraProfiles::Teach(const QString &name,
                           const std::vector<tsvetolin::photo::CalibrationSample> &samples)
{
    const auto it = profiles_.find(name);
    if (it == profiles_.end()) {
        return;
    }
    it->second.insert(it->second.end(), samples.begin(), samples.end());
    // New samples go at the end, so the oldest are at the front: 3990 held plus 30 taught make
    // 4020, and the first 20 are dropped.
    if (it->second.size() > kMostSamples) {
        it->second.erase(it->second.begin(),
                         it->second.begin() + long(it->second.size() - kMostSamples));
    }
}

const std::vector<tsvetolin::photo::CalibrationSample> &
CameraProfiles::Samples(const QString &name) const
{
    // Static, so that the reference returned for an unknown name stays valid after the call.
    static const std::vector<tsvetolin::photo::CalibrationSample> none;
    const auto it = profiles_.find(name);
    return it == profiles_.end() ? none : it->second;
}

tsvetolin::photo::ColourModel CameraProfiles::Model() const
{
    // With no current profile the name is empty, which no profile can have, so the calibration
    // gets an empty list. The model is worked out anew on each call.
    return tsvetolin::photo::Calibrated(tsvetolin::photo::FittedColourModel(), Samples(current_));
}
