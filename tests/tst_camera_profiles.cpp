/*
 * Checks that camera profiles and the samples taught to them survive saving and loading, and that
 * a failure on either side costs the user nothing. The tests work on real files in temporary
 * folders that vanish with the QTemporaryDir; the test of names stays in memory. A profile object
 * is tied to its path when constructed, but reads the file only on Load and is saved here by an
 * explicit Save. Bytes are compared directly through the Read and Write helpers, independently of
 * the class under test.
 */
#include "CameraProfiles.h"
#include "core/band_tables.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

using tsvetolin::photo::CalibrationSample;

// Only the colour and the red part vary; the other numbers are fixed. A test can therefore
// recognise a sample after a round trip by its red value alone.
CalibrationSample Sample(tsvetolin::Colour colour, double red)
{
    CalibrationSample s;
    s.colour = colour;
    s.look.colour = {red, 0.1, 0.05};
    s.look.sheen = 0.2;
    s.look.body = {0.6, 0.5, 0.3};
    s.look.bodySheen = 0.1;
    return s;
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, the same as an empty file. The callers compare
    // with contents that are not empty, so a missing file still fails the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed check here leaves only this helper: the failure is recorded, but the calling test
    // runs on. The file is closed, and its bytes written out, when the QFile goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestCameraProfiles : public QObject
{
    Q_OBJECT

private slots:
    void keptAcrossRuns();
    void namesStayApart();
    void unreadableFilesAreSetAside_data();
    void unreadableFilesAreSetAside();
    void unwritableFolderLosesNothing();
};

void TestCameraProfiles::keptAcrossRuns()
{
    QTemporaryDir dir;
    // The folder "deeper" does not exist yet, so Save has to create it.
    const QString path = dir.filePath(QStringLiteral("deeper/profiles.json"));
    {
        CameraProfiles profiles(path);
        // A missing file is the normal first start and counts as read, not as set aside.
        QCOMPARE(profiles.Load(), CameraProfiles::Loaded::Read); // no file yet
        QVERIFY(profiles.Add(QStringLiteral("Телефон")));
        QVERIFY(profiles.Add(QStringLiteral("Микроскоп")));
        profiles.Teach(QStringLiteral("Телефон"), {Sample(tsvetolin::Colour::Red, 0.4),
                                                   Sample(tsvetolin::Colour::Brown, 0.15)});
        profiles.SetCurrent(QStringLiteral("Телефон"));
        QString error;
        QVERIFY2(profiles.Save(error), qPrintable(error));
    }
    CameraProfiles again(path);
    QCOMPARE(again.Load(), CameraProfiles::Loaded::Read);
    // The names come back in a different order from the one they were added in, so a caller can't
    // rely on the order of adding. The samples of a profile do keep theirs: Brown was taught
    // second and is found at index 1.
    QCOMPARE(again.Names(), (QStringList{QStringLiteral("Микроскоп"), QStringLiteral("Телефон")}));
    QCOMPARE(again.Current(), QStringLiteral("Телефон"));
    const auto &samples = again.Samples(QStringLiteral("Телефон"));
    QCOMPARE(samples.size(), std::size_t(2));
    QCOMPARE(samples[1].colour, tsvetolin::Colour::Brown);
    QCOMPARE(samples[1].look.colour.r, 0.15);
    QCOMPARE(samples[0].look.body.b, 0.3);
    QVERIFY(again.Samples(QStringLiteral("Микроскоп")).empty());
    // What is learnt moves the model; no profile reads with the model as shipped.
    QVERIFY(again.Model()[2].mean != tsvetolin::photo::FittedColourModel()[2].mean);
    again.SetCurrent(QString());
    QCOMPARE(again.Model()[2].mean, tsvetolin::photo::FittedColourModel()[2].mean);
}

void TestCameraProfiles::namesStayApart()
{
    // The path is never touched, as this test calls neither Load nor Save.
    CameraProfiles profiles(QStringLiteral("unused.json"));
    QVERIFY(profiles.Add(QStringLiteral("Телефон")));
    // Names are compared without the spaces around them, so this is a duplicate; the next name is
    // nothing but spaces and leaves no name at all.
    QVERIFY(!profiles.Add(QStringLiteral(" Телефон ")));
    QVERIFY(!profiles.Add(QStringLiteral("   ")));
    QVERIFY(profiles.Add(QStringLiteral("Веб-камера")));
    profiles.Teach(QStringLiteral("Телефон"), {Sample(tsvetolin::Colour::Red, 0.4)});
    profiles.SetCurrent(QStringLiteral("Телефон"));
    // Renaming onto an existing name is refused, since two profiles would end up under one name.
    // An accepted rename takes the samples along, and the current choice follows to the new name.
    QVERIFY(!profiles.Rename(QStringLiteral("Телефон"), QStringLiteral("Веб-камера")));
    QVERIFY(profiles.Rename(QStringLiteral("Телефон"), QStringLiteral("Мой телефон")));
    QCOMPARE(profiles.Current(), QStringLiteral("Мой телефон"));
    QCOMPARE(profiles.Samples(QStringLiteral("Мой телефон")).size(), std::size_t(1));
    profiles.Clear(QStringLiteral("Мой телефон"));
    QVERIFY(profiles.Samples(QStringLiteral("Мой телефон")).empty());
    profiles.Remove(QStringLiteral("Мой телефон"));
    // Removing the current profile leaves none current; it does not move on to the remaining one.
    QCOMPARE(profiles.Current(), QString());
    QCOMPARE(profiles.Names(), QStringList{QStringLiteral("Веб-камера")});
}

void TestCameraProfiles::unreadableFilesAreSetAside_data()
{
    QTest::addColumn<QByteArray>("contents");
    // One profile with one sample: a colour number followed by the same eight numbers that Sample
    // gives for a red of 0.4. Most rows below spoil one thing in this text, so each of them tests
    // one check. The replacements work on copies, and their search texts must keep matching if
    // this text is changed.
    const QByteArray good = R"({"format":"tsvetolin-camera-profiles","version":1,"current":"",)"
                            R"("profiles":{"A":[[2,0.4,0.1,0.05,0.2,0.6,0.5,0.3,0.1]]}})";
    QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n\x1a\n...");
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QTest::newRow("another program's JSON") << QByteArray(R"({"profiles":{}})");
    QTest::newRow("a newer version") << QByteArray(good).replace("\"version\":1", "\"version\":2");
    // The number of colours is the first value past the last valid colour number.
    QTest::newRow("a colour that is none") << QByteArray(good).replace(
        "[[2,", "[[" + QByteArray::number(tsvetolin::kColourCount) + ",");
    // 1e300 is a finite number and valid JSON, so only a check of the range can refuse it.
    QTest::newRow("light past what a camera records") << QByteArray(good).replace("0.4,", "1e300,");
    QTest::newRow("a sample short of numbers") << QByteArray(good).replace(",0.1]]", "]]");
    QTest::newRow("too large") << QByteArray(CameraProfiles::kMostBytes + 1, ' ');
}

void TestCameraProfiles::unreadableFilesAreSetAside()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profiles.json"));
    Write(path, contents);
    // A file an earlier start set aside keeps its name and contents.
    CameraProfiles profiles(path);
    // Setting aside moves the file: the path is free afterwards, the object holds no profiles, and
    // AsidePath names a file with the same bytes.
    QCOMPARE(profiles.Load(), CameraProfiles::Loaded::SetAside);
    QVERIFY(profiles.Names().isEmpty());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(Read(profiles.AsidePath()), contents);
    // The same again, in the same second: set aside beside the first, not over it.
    const QString first = profiles.AsidePath();
    Write(path, contents);
    QCOMPARE(profiles.Load(), CameraProfiles::Loaded::SetAside);
    // AsidePath now names the second file, which is why the first path was kept in a variable. A
    // name made from the time alone would repeat here and overwrite the first file.
    QVERIFY(profiles.AsidePath() != first);
    QCOMPARE(Read(first), contents);
    QCOMPARE(Read(profiles.AsidePath()), contents);
}

void TestCameraProfiles::unwritableFolderLosesNothing()
{
    QTemporaryDir dir;
    // The profiles' folder is a file: nothing can be written there.
    const QString blocker = dir.filePath(QStringLiteral("data"));
    Write(blocker, "not a folder");
    CameraProfiles profiles(blocker + QStringLiteral("/profiles.json"));
    QVERIFY(profiles.Add(QStringLiteral("Телефон")));
    QString error;
    QVERIFY(!profiles.Save(error));
    QVERIFY(!error.isEmpty());
    // The failed Save has neither replaced the file in its way nor dropped the profile from
    // memory, so a later attempt can still succeed.
    QCOMPARE(Read(blocker), QByteArray("not a folder"));
    QCOMPARE(profiles.Names(), QStringList{QStringLiteral("Телефон")});
}

QTEST_GUILESS_MAIN(TestCameraProfiles)
#include "tst_camera_profiles.moc"
