#pragma once

#include "core/photo_calibration.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// What the photo reader has learnt of the person's cameras: per named profile, the band samples
// of known colours it was taught with. Kept in one file, written whole or not at all (a copy of
// the program killed while saving leaves the file as it was; two saving at once leave the later
// whole). A file that is damaged, from a newer version, too large or not a profile file is not
// read: it is moved aside under a name of its own, never overwritten, and the profiles start
// empty.
class CameraProfiles
{
public:
    enum class Loaded
    {
        Read,    // read, or there was no file yet
        SetAside // the file could not be read and was moved aside (asidePath says where)
    };

    // The file in the user's data folder.
    static QString DefaultPath();
    // Larger files are not profiles this program wrote.
    static constexpr qint64 kMostBytes = 8 << 20;
    static constexpr int kVersion = 1;

    explicit CameraProfiles(QString path = DefaultPath());

    Loaded Load();
    // Writes every profile; false, with error set, where the file could not be written.
    bool Save(QString &error) const;

    QString AsidePath() const { return aside_; }
    QString Path() const { return path_; }

    QStringList Names() const;
    // The profile last chosen, or empty for none (the model as shipped).
    QString Current() const { return current_; }
    void SetCurrent(const QString &name);

    // False where the name is empty or taken.
    bool Add(const QString &name);
    bool Rename(const QString &from, const QString &to);
    void Clear(const QString &name);
    void Remove(const QString &name);

    void Teach(const QString &name,
               const std::vector<tsvetolin::photo::CalibrationSample> &samples);
    const std::vector<tsvetolin::photo::CalibrationSample> &Samples(const QString &name) const;
    // The model as the current profile has it: the shipped one, calibrated.
    tsvetolin::photo::ColourModel Model() const;

private:
    QString path_;
    QString aside_;
    QString current_;
    std::map<QString, std::vector<tsvetolin::photo::CalibrationSample>> profiles_;
};
