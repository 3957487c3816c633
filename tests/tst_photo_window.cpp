#include "Unit1.h"
#include "Unit4.h"

#include "CameraProfiles.h"
#include "PhotoView.h"
#include "Startup.h"
#include "Texts.h"
#include "photo_generator.h"

#include "main_window_roles.h"
#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A four-band photo: yellow, violet, red, gold, 4,70 кОм 5%.
PhotoSettings FourBands()
{
    PhotoSettings s;
    s.positions = {3, 7, -1, 2, 6, -1};
    s.angle = 0.4;
    s.noise = 2;
    return s;
}

// Where a point of the photo is shown in the view: the photo as large as fits, in the middle.
QPoint InWidget(const PhotoView *view, QPointF p)
{
    QSizeF shown = view->photo().size();
    shown.scale(QSizeF(view->size()), Qt::KeepAspectRatio);
    const double scale = shown.width() / view->photo().width();
    return QPoint(int((view->width() - shown.width()) / 2 + p.x() * scale),
                  int((view->height() - shown.height()) / 2 + p.y() * scale));
}

// Whether @p bytes were written whole to a file at @p path.
bool Written(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture of nothing in particular, in colour: a soft blend from warm to cool.
QImage Nothing(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient blend(0, 0, width, height);
    blend.setColorAt(0, QColor(210, 180, 130));
    blend.setColorAt(1, QColor(130, 170, 210));
    painter.fillRect(image.rect(), blend);
    return image;
}

// A GIF of a picture (Qt reads GIFs but does not write them): its colours cut to a palette
// of 256, and its codes left uncompressed, a clear code before the table would outgrow 9 bits.
QByteArray GifOf(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(char(value & 0xff));
        gif.append(char(value >> 8));
    };
    word(image.width());
    word(image.height());
    gif.append(char(0xF7)); // a global table of 256 colours
    gif.append(2, '\0');
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < image.colorCount() ? image.color(i) : 0;
        gif.append(char(qRed(colour)));
        gif.append(char(qGreen(colour)));
        gif.append(char(qBlue(colour)));
    }
    gif.append(char(0x2C));
    word(0);
    word(0);
    word(image.width());
    word(image.height());
    gif.append('\0');
    gif.append(char(8)); // the codes' least size
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto code = [&](int value) {
        bits |= quint32(value) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8) {
            codes.append(char(bits & 0xff));
        }
    };
    int sinceClear = 254;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (sinceClear == 254) {
                code(256);
                sinceClear = 0;
            }
            code(image.pixelIndex(x, y));
            ++sinceClear;
        }
    }
    code(257);
    if (count > 0) {
        codes.append(char(bits & 0xff));
    }
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(char(0x3B));
    return gif;
}

// The start of a PNG that says it is width × height, up to its first image data: enough to be
// judged by its size.
QByteArray PngHeader(quint32 width, quint32 height)
{
    const auto bigEndian = [](QByteArray &bytes, quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.append(char((value >> shift) & 0xff));
        }
    };
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&](const char *type, const QByteArray &data) {
        QByteArray body(type);
        body.append(data);
        quint32 crc = 0xffffffff;
        for (const char byte : body) {
            crc ^= uchar(byte);
            for (int k = 0; k < 8; ++k) {
                crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
            }
        }
        bigEndian(png, quint32(data.size()));
        png.append(body);
        bigEndian(png, crc ^ 0xffffffff);
    };
    QByteArray header;
    bigEndian(header, width);
    bigEndian(header, height);
    header.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    chunk("IHDR", header);
    chunk("IDAT", QByteArray(16, '\0'));
    return png;
}

QImage ToImage(const tsvetolin::RgbImage &image)
{
    return QImage(image.rgb.data(), image.width, image.height, image.width * 3,
                  QImage::Format_RGB888)
        .copy();
}

} // namespace

class TestPhotoWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Camera profiles go to a folder of the tests' own, emptied before each test.
        QStandardPaths::setTestModeEnabled(true);
        PrepareApplication(*qApp);
    }
    void init();
    void cleanup();

    void menuOpensOneWindow();
    void openedFileIsReadAndApplied();
    void lineDrawnWithTheMouse();
    void offeredLinesAreChosenByClick();
    void droppedAndPastedPhotos();
    void unreadablePhotosSayWhy();
    void craftedFiles_data();
    void craftedFiles();
    void undecodablePasteKeepsThePhoto();
    void applyWaitsForAChosenReading();
    void newPhotoEndsADrag();
    void damageNoteStaysWithItsPhoto();
    void swatchesNameTheirColours();
    void swatchCorrectsABand();
    void readingsShownWhole();
    void oddClipboardsAndDrops_data();
    void oddClipboardsAndDrops();
    void bigPhotos_data();
    void bigPhotos();
    void quickPastesEndWithTheLast();
    void damagedImages_data();
    void damagedImages();
    void smallestWindowShowsItsHint();
    void greyPhotoIsNotRead();
    void knownValueTeachesTheCamera();
    void damagedProfilesAreSetAside();
    void unsavedProfileSaysSo();
    void forgettingAndRemovingAskFirst();

private:
    TPhotoBox *openBox()
    {
        QAction *item = form->findChild<QAction *>(QStringLiteral("N3"));
        item->trigger();
        return form->findChild<TPhotoBox *>(QStringLiteral("PhotoBox"));
    }
    QListWidget *readings(TPhotoBox *box)
    {
        return box->findChild<QListWidget *>(QStringLiteral("ReadingList"));
    }
    // The photo window reads photos off its thread: this waits until it is done.
    static bool settled(TPhotoBox *box)
    {
        return QTest::qWaitFor([box] { return !box->IsReading(); }, 20000);
    }
    QString message(TPhotoBox *box)
    {
        return box->findChild<QLabel *>(QStringLiteral("PhotoMessage"))->text();
    }
    QString savedPhoto(const PhotoSettings &s, const char *format)
    {
        const QString path = dir->filePath(QStringLiteral("photo.") + QLatin1String(format));
        ToImage(DrawResistor(s)).save(path, format, 90);
        return path;
    }

    QByteArray encoded(const PhotoSettings &s, const char *format)
    {
        QFile file(savedPhoto(s, format));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hands data to the window as a person would: pasted with Ctrl+V, or dropped on it. Says
    // whether the window took it (a drop it refuses is never let go over it).
    bool bring(TPhotoBox *box, QMimeData *data, bool drop)
    {
        if (drop) {
            std::unique_ptr<QMimeData> dragged(data);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, dragged.get(), Qt::LeftButton,
                                  {});
            QApplication::sendEvent(box, &enter);
            if (!enter.isAccepted()) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(box, &leave);
                return false;
            }
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
            QApplication::sendEvent(box, &dropped);
            return true;
        }
        QGuiApplication::clipboard()->setMimeData(data);
        box->activateWindow();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return true;
    }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestPhotoWindow::init()
{
    QFile::remove(CameraProfiles::DefaultPath());
    // A file left where the profiles' folder goes by a test that stopped short.
    if (const QFileInfo folder(QFileInfo(CameraProfiles::DefaultPath()).absolutePath());
        folder.isFile()) {
        QFile::remove(folder.filePath());
    }
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    dir = std::make_unique<QTemporaryDir>();
}

void TestPhotoWindow::cleanup()
{
    form.reset();
}

void TestPhotoWindow::menuOpensOneWindow()
{
    auto *item = form->findChild<QAction *>(QStringLiteral("N3"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Фото…"));
    // After «SMD-маркировка» in the menu bar.
    const auto actions = form->findChild<QMenuBar *>(QStringLiteral("MainMenu1"))->actions();
    QCOMPARE(actions.indexOf(item),
             actions.indexOf(form->findChild<QAction *>(QStringLiteral("N2"))) + 1);
    QVERIFY(!form->findChild<TPhotoBox *>());
    TPhotoBox *box = openBox();
    QVERIFY(box && box->isVisible() && !box->isModal());
    QCOMPARE(box->windowTitle(), QStringLiteral("Фото резистора"));
    box->hide();
    QCOMPARE(openBox(), box);
    QCOMPARE(form->findChildren<TPhotoBox *>().size(), 1);
}

void TestPhotoWindow::openedFileIsReadAndApplied()
{
    TPhotoBox *box = openBox();
    box->OpenFile(savedPhoto(FourBands(), "jpg"));
    QVERIFY(settled(box));
    // The body is found, the line drawn, and the best reading comes first, sure.
    QVERIFY(box->findChild<PhotoView *>()->hasLine());
    QVERIFY(readings(box)->count() >= 1);
    QCOMPARE(readings(box)->item(0)->text(), QStringLiteral("4,70 кОм 5% — уверенно"));
    QCOMPARE(readings(box)->currentRow(), 0);

    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("ApplyButton")), Qt::LeftButton);
    QVERIFY(roles::BandSwitch(form.get(), 4)->isChecked());
    const int expected[] = {3, 7, -1, 2, 6};
    for (int n = 1; n <= 5; ++n) {
        if (expected[n - 1] >= 0) {
            QCOMPARE(roles::Selector(form.get(), roles::BandOfRow(n))->currentIndex(),
                     expected[n - 1]);
        }
    }
    QCOMPARE(roles::ResultLine(form.get())->text(), QStringLiteral("4,70 кОм 5%"));
}

void TestPhotoWindow::lineDrawnWithTheMouse()
{
    // The line found for the user is drawn again by hand: first astray, then along the body.
    TPhotoBox *box = openBox();
    const PhotoSettings s = FourBands();
    box->ShowPhoto(ToImage(DrawResistor(s)));
    QVERIFY(settled(box));
    auto *view = box->findChild<PhotoView *>(QStringLiteral("Photo"));
    QVERIFY(QTest::qWaitForWindowExposed(box));

    // First a line across the background only: nothing to read, and it says so.
    const auto toWidget = [view](tsvetolin::PhotoPoint p) {
        return InWidget(view, QPointF(p.x, p.y));
    };
    const auto drag = [view, box](QPoint from, QPoint to) {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        QVERIFY(settled(box));
    };
    drag(toWidget({20, 20}), toWidget({600, 30}));
    QCOMPARE(readings(box)->count(), 0);
    QCOMPARE(message(box), QStringLiteral("Полосы не найдены: проведите линию вдоль корпуса"));
    QVERIFY(!box->findChild<QPushButton *>(QStringLiteral("ApplyButton"))->isEnabled());

    // Then along the body, from the tolerance end: the reading still starts at the first band.
    const PhotoBody body = BodyOf(s);
    drag(toWidget(body.to), toWidget(body.from));
    QVERIFY(readings(box)->count() >= 1);
    QCOMPARE(readings(box)->item(0)->text(), QStringLiteral("4,70 кОм 5% — уверенно"));
    // Moving one end keeps the other.
    const QPointF kept = view->lineTo();
    drag(toWidget(body.to), toWidget({body.to.x + 2, body.to.y + 1}));
    QCOMPARE(view->lineTo(), kept);
    QVERIFY(readings(box)->count() >= 1);
    // An end dragged off the photo stays at its edge, where it can be grabbed again.
    drag(toWidget(body.to), QPoint(view->width() + 40, view->height() / 2));
    QCOMPARE(view->lineFrom().x(), double(s.width));
    QVERIFY(view->lineFrom().y() >= 0 && view->lineFrom().y() <= s.height);
    drag(toWidget({view->lineFrom().x(), view->lineFrom().y()}), toWidget(body.to));
    QCOMPARE(view->lineTo(), kept);
    QVERIFY(std::abs(view->lineFrom().x() - body.to.x) <= 1);
    QVERIFY(readings(box)->count() >= 1);
}

void TestPhotoWindow::offeredLinesAreChosenByClick()
{
    TPhotoBox *box = openBox();
    const PhotoSettings s = FourBands();
    box->ShowPhoto(ToImage(DrawResistor(s)));
    QVERIFY(settled(box));
    auto *view = box->findChild<PhotoView *>(QStringLiteral("Photo"));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const auto toWidget = [view](QPointF p) {
        return InWidget(view, p);
    };
    // Two lines offered: one across the background, one along the body.
    const PhotoBody body = BodyOf(s);
    const QLineF astray(40, 40, 400, 60);
    const QLineF along(body.from.x, body.from.y, body.to.x, body.to.y);
    view->setCandidates({astray, along});
    const auto button = [box](int n) {
        return box->findChild<QToolButton *>(QStringLiteral("Candidate%1").arg(n));
    };
    QVERIFY(button(1) && button(2));
    QCOMPARE(button(1)->accessibleName(), QStringLiteral("Возможная линия 1"));

    // A click on the dashed line, away from its button: read along it.
    QTest::mouseClick(view, Qt::LeftButton, {}, toWidget(astray.pointAt(0.25)));
    QVERIFY(settled(box));
    QCOMPARE(view->lineFrom(), astray.p1());
    QCOMPARE(view->lineTo(), astray.p2());
    QCOMPARE(readings(box)->count(), 0);
    QVERIFY(!button(1)->isVisible()); // it is the line now
    QVERIFY(button(2)->isVisible());

    // The other one's button, by the keyboard: along the body, read right.
    button(2)->setFocus();
    QTest::keyClick(button(2), Qt::Key_Space);
    QVERIFY(settled(box));
    QCOMPARE(view->lineFrom(), along.p1());
    QVERIFY(readings(box)->count() >= 1);
    QVERIFY(readings(box)->item(0)->text().startsWith(QStringLiteral("4,70 кОм 5%")));
    QVERIFY(button(1)->isVisible() && !button(2)->isVisible());

    // A drag that starts on a dashed line draws a line of its own.
    const QPoint from = toWidget(astray.pointAt(0.25)), to = toWidget(QPointF(300, 300));
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    QVERIFY(settled(box));
    QVERIFY(view->lineFrom() != astray.p1() && view->lineFrom() != along.p1());

    // A new photo takes the offered lines away.
    box->ShowPhoto(ToImage(DrawResistor(s)));
    QVERIFY(settled(box));
    QVERIFY(!view->candidates().contains(astray));
}

void TestPhotoWindow::droppedAndPastedPhotos()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    PhotoSettings five = FourBands();
    five.bandCount = 5;
    five.positions = {0, 0, 0, 2, 0, -1}; // brown, black, black, red, brown: 10,00 кОм 1%

    // A file dropped on the window.
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(savedPhoto(five, "png"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(box, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(box, &drop);
    QVERIFY(settled(box));
    // Read right; how sure the reader is of it is the measuring tool's business.
    QVERIFY2(readings(box)->item(0)->text().startsWith(QStringLiteral("10,00 кОм 1% — ")),
             qPrintable(readings(box)->item(0)->text()));

    // A picture pasted with Ctrl+V.
    QGuiApplication::clipboard()->setImage(ToImage(DrawResistor(FourBands())));
    box->activateWindow();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(settled(box));
    QTRY_COMPARE(readings(box)->item(0)->text(), QStringLiteral("4,70 кОм 5% — уверенно"));

    // Nothing to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("4к7"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(settled(box));
    QTRY_COMPARE(message(box), QStringLiteral("В буфере обмена нет изображения"));
}

void TestPhotoWindow::unreadablePhotosSayWhy()
{
    TPhotoBox *box = openBox();
    // Not an image at all.
    const QString text = dir->filePath(QStringLiteral("notes.jpg"));
    QVERIFY(Written(text, "not a photo"));
    box->OpenFile(text);
    QVERIFY(settled(box));
    QVERIFY2(message(box).startsWith(QStringLiteral("Не удалось открыть изображение: notes.jpg")),
             qPrintable(message(box)));
    // A path with no name in it is quoted whole.
    box->OpenFile(QDir::rootPath());
    QVERIFY(settled(box));
    QCOMPARE(message(box),
             QStringLiteral("Это папка, а не файл: ") + QDir::toNativeSeparators(QDir::rootPath()));
    // A picture of nothing: no body, and no guess.
    box->ShowPhoto(Nothing(320, 240));
    QVERIFY(settled(box));
    QCOMPARE(message(box), QStringLiteral("Корпус не найден: проведите линию вдоль корпуса"));
    QCOMPARE(readings(box)->count(), 0);
    QVERIFY(!box->findChild<QPushButton *>(QStringLiteral("ApplyButton"))->isEnabled());
}

// How a crafted file reaches the window: every way a person can bring one.
enum class Way
{
    Open,
    Drop,
    PasteLink,
};

void TestPhotoWindow::craftedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("message"); // how the message starts
    QTest::addColumn<bool>("kept");       // the photo shown before stays
    struct Case
    {
        const char *kind, *name, *message;
        bool kept;
    };
    const Case cases[] = {
        // Long and narrow: the body search once read outside its grid and crashed.
        {"png 6000x16", "wide.png", "Корпус не найден", false},
        {"png 16x6000", "tall.png", "Корпус не найден", false},
        {"png 100000x16", "strip.png", "Корпус не найден", false},
        {"jpg 20000x20", "strip.jpg", "Корпус не найден", false},
        {"directory", "x.jpg", "Это папка, а не файл: x.jpg", true},
        {"missing", "gone.jpg", "Файл не найден: gone.jpg", true},
        // Invisible characters in a name never act on the message: each is shown as U+FFFD.
        {"text", "\u202Egpj.exe.png", "Не удалось открыть изображение: \uFFFDgpj.exe.png (", true},
        {"missing", "a\u200Bb\u2066.jpg", "Файл не найден: a\uFFFDb\uFFFD.jpg", true},
#ifndef Q_OS_WIN
        // Names are quoted as they are, never read as markup. (Windows allows no < or > in a
        // name, so there no name looks like markup.)
        {"text", "<b>x.jpg", "Не удалось открыть изображение: <b>x.jpg (", true},
        {"text", "<img src=good.png width=3000 height=3000>.jpg",
         "Не удалось открыть изображение: <img src=good.png", true},
#endif
        // Damaged files are shown for what they hold, and said to be damaged.
        {"truncated jpg", "cut.jpg", "Файл повреждён: cut.jpg; показано то, что удалось прочитать.",
         false},
        {"short bmp", "short.bmp", "Файл повреждён: short.bmp;", false},
        {"misplaced bmp", "misplaced.bmp", "Файл повреждён: misplaced.bmp;", false},
#ifdef Q_OS_UNIX
        // A FIFO blocks whoever opens it until something writes to it.
        {"fifo", "f.jpg", "Это не обычный файл: f.jpg", true},
#endif
    };
    for (const Case &c : cases) {
        for (const auto &[way, wayName] :
             {std::pair{Way::Open, "opened"}, std::pair{Way::Drop, "dropped"},
              std::pair{Way::PasteLink, "pasted"}}) {
            QTest::addRow("%s %s, %s", c.kind, c.name, wayName)
                << QString::fromLatin1(c.kind) << QString::fromUtf8(c.name) << int(way)
                << QString::fromUtf8(c.message) << c.kept;
        }
    }
}

void TestPhotoWindow::craftedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, way);
    QFETCH(QString, message);
    QFETCH(bool, kept);
    const QString path = dir->filePath(name);
    const auto encoded = [this](const PhotoSettings &s, const char *format) {
        QFile file(savedPhoto(s, format));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto write = [&path](const QByteArray &bytes) {
        return Written(path, bytes);
    };
    if (kind.startsWith(QStringLiteral("png ")) || kind.startsWith(QStringLiteral("jpg "))) {
        const QStringList size = kind.mid(4).split(QLatin1Char('x'));
        QVERIFY(Nothing(size[0].toInt(), size[1].toInt()).save(path, kind.left(3).toLatin1()));
    } else if (kind == QStringLiteral("directory")) {
        QVERIFY(QDir(dir->path()).mkdir(name));
    } else if (kind == QStringLiteral("text")) {
        QVERIFY(write("not a photo"));
        // Where a name read as markup would fetch its picture from.
        QVERIFY(Nothing(64, 64).save(QStringLiteral("good.png")));
    } else if (kind == QStringLiteral("truncated jpg")) {
        const QByteArray whole = encoded(FourBands(), "jpg");
        QVERIFY(write(whole.left(whole.size() / 2)));
    } else if (kind == QStringLiteral("short bmp")) {
        const QByteArray whole = encoded(FourBands(), "bmp");
        QVERIFY(write(whole.left(whole.size() * 2 / 3)));
    } else if (kind == QStringLiteral("misplaced bmp")) {
        // The header says the pixels start past the end of the file.
        QByteArray whole = encoded(FourBands(), "bmp");
        const quint32 pixelsAt = quint32(whole.size()) + 4096;
        for (int i = 0; i < 4; ++i) {
            whole[10 + i] = char((pixelsAt >> (8 * i)) & 0xff);
        }
        QVERIFY(write(whole));
    } else if (kind == QStringLiteral("fifo")) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    }

    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    QVERIFY(readings(box)->count() >= 1);
    const QSize size = box->size();
    const QImage before = box->findChild<PhotoView *>()->photo();

    if (Way(way) == Way::Open) {
        box->OpenFile(path);
    } else {
        auto *link = new QMimeData;
        link->setUrls({QUrl::fromLocalFile(path)});
        QVERIFY(bring(box, link, Way(way) == Way::Drop));
    }
    QVERIFY(settled(box));
    auto *label = box->findChild<QLabel *>(QStringLiteral("PhotoMessage"));
    QVERIFY2(label->text().startsWith(message), qPrintable(label->text()));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The whole message is shown: the label is as high as its lines.
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    QCOMPARE(box->findChild<PhotoView *>()->photo() == before, kept);
    if (kept) {
        QVERIFY(readings(box)->count() >= 1);
    }
    QCOMPARE(box->size(), size);
    QFile::remove(QStringLiteral("good.png"));
}

void TestPhotoWindow::undecodablePasteKeepsThePhoto()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    const QString first = readings(box)->item(0)->text();
    // Image data that does not decode (as a PNG that is no PNG, or too large to be let in,
    // arrives): what was shown stays, and the message says what went wrong.
    auto *data = new QMimeData;
    data->setImageData(QImage());
    QVERIFY(data->hasImage());
    QGuiApplication::clipboard()->setMimeData(data);
    box->activateWindow();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(settled(box));
    QTRY_COMPARE(message(box), QStringLiteral("Изображение из буфера обмена не удалось прочитать"));
    QCOMPARE(readings(box)->item(0)->text(), first);
    QVERIFY(box->findChild<PhotoView *>()->hasLine());
}

void TestPhotoWindow::applyWaitsForAChosenReading()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    auto *apply = box->findChild<QPushButton *>(QStringLiteral("ApplyButton"));
    QVERIFY(apply->isEnabled());
    // Ctrl+click takes the reading back: nothing is chosen, and nothing can be applied.
    QListWidget *list = readings(box);
    const QPoint first = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, first);
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!apply->isEnabled());
    auto *fourBands = roles::BandSwitch(form.get(), 4);
    QTest::mouseClick(apply, Qt::LeftButton);
    QVERIFY(!fourBands->isChecked());
    // Chosen again, it applies.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    QVERIFY(fourBands->isChecked());
}

void TestPhotoWindow::newPhotoEndsADrag()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    auto *view = box->findChild<PhotoView *>(QStringLiteral("Photo"));
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(view, QPoint(60, 40));
    // A new photo arrives with the button still down: its own line is kept.
    PhotoSettings other = FourBands();
    other.angle = -0.3;
    box->ShowPhoto(ToImage(DrawResistor(other)));
    QVERIFY(settled(box));
    const QPointF from = view->lineFrom(), to = view->lineTo();
    const QString reading = readings(box)->item(0)->text();
    QTest::mouseMove(view, QPoint(200, 150));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(view->lineFrom(), from);
    QCOMPARE(view->lineTo(), to);
    QCOMPARE(readings(box)->item(0)->text(), reading);
}

void TestPhotoWindow::damageNoteStaysWithItsPhoto()
{
    TPhotoBox *box = openBox();
    QFile whole(savedPhoto(FourBands(), "jpg"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = dir->filePath(QStringLiteral("cut.jpg"));
    QVERIFY(Written(cut, bytes.left(bytes.size() / 2)));
    box->OpenFile(cut);
    QVERIFY(settled(box));
    QVERIFY2(message(box).startsWith(QStringLiteral("Файл повреждён: cut.jpg;")),
             qPrintable(message(box)));
    // A file that did not open is spoken of alone: the damage was the other file's.
    box->OpenFile(dir->filePath(QStringLiteral("gone.jpg")));
    QVERIFY(settled(box));
    QCOMPARE(message(box), QStringLiteral("Файл не найден: gone.jpg"));
    // A whole photo after it has nothing to be sorry for.
    box->OpenFile(whole.fileName());
    QVERIFY(settled(box));
    QVERIFY2(!message(box).contains(QStringLiteral("повреждён")), qPrintable(message(box)));
}

void TestPhotoWindow::swatchesNameTheirColours()
{
    TPhotoBox *box = openBox();
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    QVERIFY(readings(box)->count() >= 1);
    const QStringList expected = {
        QStringLiteral("Полоса 1: жёлтый"), QStringLiteral("Полоса 2: фиолетовый"),
        QStringLiteral("Полоса 3: красный"), QStringLiteral("Полоса 4: золотистый")};
    for (int i = 0; i < expected.size(); ++i) {
        auto *swatch = box->findChild<QToolButton *>(QStringLiteral("Swatch%1").arg(i + 1));
        QVERIFY(swatch);
        QVERIFY(swatch->isVisible());
        QCOMPARE(swatch->accessibleName(), expected[i]);
        QCOMPARE(swatch->toolTip(), expected[i]);
        QVERIFY(!swatch->accessibleDescription().isEmpty());
    }
    QVERIFY(!box->findChild<QToolButton *>(QStringLiteral("Swatch5")));
}

void TestPhotoWindow::swatchCorrectsABand()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    QVERIFY(readings(box)->item(0)->text().startsWith(QStringLiteral("4,70 кОм 5% — ")));
    auto *swatch = box->findChild<QToolButton *>(QStringLiteral("Swatch3"));
    QTest::mouseClick(swatch, Qt::LeftButton);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = box->findChild<QMenu *>(QStringLiteral("SwatchColours"))) &&
                menu->isVisible());
    QCOMPARE(menu->accessibleName(), QStringLiteral("Цвет полосы 3"));
    // The colour read comes first, checked; every multiplier colour is offered once, with its
    // swatch beside its name for whoever picks by look.
    QStringList offered;
    QAction *brown = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        offered << action->text();
        std::optional<QRgb> named;
        for (const tsvetolin::BandEntry &entry :
             tsvetolin::BandTable(tsvetolin::Band::Multiplier)) {
            if (QString::fromUtf8(tsvetolin::ColourName(entry.colour)) == action->text()) {
                named = tsvetolin::ColourRgb(entry.colour);
            }
        }
        QVERIFY2(named, qPrintable(action->text()));
        const QImage swatch = action->icon().pixmap(QSize(16, 16)).toImage();
        QVERIFY2(!swatch.isNull(), qPrintable(action->text()));
        QCOMPARE(swatch.pixel(8, 8) & 0xffffffu, *named & 0xffffffu);
        if (action->text() == QStringLiteral("коричневый")) {
            brown = action;
        }
    }
    QCOMPARE(offered.front(), QStringLiteral("красный"));
    QVERIFY(menu->actions().front()->isChecked());
    // Every colour of the multiplier's list, each once.
    const auto listed = qsizetype(tsvetolin::BandTable(tsvetolin::Band::Multiplier).size());
    QCOMPARE(offered.size(), listed);
    QCOMPARE(QSet<QString>(offered.begin(), offered.end()).size(), listed);
    QVERIFY(brown);
    brown->trigger();
    QVERIFY(settled(box));
    menu->close();
    // Read again with the third band brown: the list and the swatch follow, without a word of
    // how sure the reader is of the colours the person chose.
    QCOMPARE(readings(box)->item(0)->text(), QStringLiteral("470 Ом 5%"));
    QCOMPARE(box->findChild<QToolButton *>(QStringLiteral("Swatch3"))->accessibleName(),
             QStringLiteral("Полоса 3: коричневый"));
    // A new photo forgets what was said of the old one.
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    QVERIFY(readings(box)->item(0)->text().startsWith(QStringLiteral("4,70 кОм 5% — ")));
}

void TestPhotoWindow::readingsShownWhole()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QListWidget *list = readings(box);
    // The widest a reading gets: six bands, a fine tolerance, and the longest sureness word.
    list->addItem(QStringLiteral("4,29 Ом 0.05%, ТКС 25 ppm/°C — маловероятно"));
    QCoreApplication::processEvents();
    const QRect item = list->visualItemRect(list->item(0));
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QVERIFY2(
        item.right() <= list->viewport()->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(item.right()).arg(list->viewport()->width())));
    // On two lines, whole.
    QVERIFY(item.height() >= 2 * list->fontMetrics().height());
}

// What another program may leave on the clipboard or drag over the window.
enum class Carried
{
    EmptyLinkList,
    LineEndOnly,
    CommentOnly,
    LinkToNothing,
    WebLink,
    WebLinkThenPhoto,
    TwoPhotos,
    ImageTypeNoData,
    ImageTypeRubbish,
    RubbishWithItsFile,
    PngData,
    DataNoType,
};

void TestPhotoWindow::oddClipboardsAndDrops_data()
{
    QTest::addColumn<int>("carried");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("message"); // how it starts; empty: a drop the window refuses
    QTest::addColumn<QString>("reading"); // the first reading of the photo read, if one is
    const QString none = QStringLiteral("В буфере обмена нет изображения");
    const QString read = QStringLiteral("Линия проведена автоматически");
    const QString tenK = QStringLiteral("10,00 кОм 1%");
    struct Case
    {
        const char *name;
        Carried carried;
        QString pasted, dropped, reading;
    };
    const Case cases[] = {
        // A link list with no link in it was once taken for a photo, and crashed.
        {"empty link list", Carried::EmptyLinkList, none, {}, {}},
        {"a line end for a link list", Carried::LineEndOnly, none, {}, {}},
        {"a comment for a link list", Carried::CommentOnly, none, {}, {}},
        {"a link to nothing",
         Carried::LinkToNothing,
         QStringLiteral("Файл не найден: gone.jpg"),
         QStringLiteral("Файл не найден: gone.jpg"),
         {}},
        {"a web link", Carried::WebLink, none, {}, {}},
        {"a web link, then a photo's", Carried::WebLinkThenPhoto, read, read, tenK},
        {"two photos' links: the first", Carried::TwoPhotos, read, read, tenK},
        {"an image type with no data",
         Carried::ImageTypeNoData,
         QStringLiteral("Изображение из буфера обмена не удалось прочитать"),
         QStringLiteral("Перетащенное изображение не удалось прочитать"),
         {}},
        {"an image type with rubbish",
         Carried::ImageTypeRubbish,
         QStringLiteral("Изображение из буфера обмена не удалось прочитать"),
         QStringLiteral("Перетащенное изображение не удалось прочитать"),
         {}},
        {"rubbish with the file it came from", Carried::RubbishWithItsFile, read, read, tenK},
        {"PNG data", Carried::PngData, read, read, tenK},
        {"PNG data with no image type", Carried::DataNoType, none, {}, {}},
    };
    for (const Case &c : cases) {
        QTest::addRow("%s, pasted", c.name) << int(c.carried) << false << c.pasted << c.reading;
        QTest::addRow("%s, dropped", c.name) << int(c.carried) << true << c.dropped << c.reading;
    }
}

void TestPhotoWindow::oddClipboardsAndDrops()
{
    QFETCH(int, carried);
    QFETCH(bool, drop);
    QFETCH(QString, message);
    QFETCH(QString, reading);
    PhotoSettings five = FourBands();
    five.bandCount = 5;
    five.positions = {0, 0, 0, 2, 0, -1}; // 10,00 кОм 1%
    const QString fivePath = dir->filePath(QStringLiteral("five.png"));
    QVERIFY(ToImage(DrawResistor(five)).save(fivePath));
    QFile fiveFile(fivePath);
    QVERIFY(fiveFile.open(QIODevice::ReadOnly));
    const QByteArray png = fiveFile.readAll();
    const QString fourPath = savedPhoto(FourBands(), "jpg");
    const QUrl web(QStringLiteral("https://example.invalid/photo.jpg"));

    auto *data = new QMimeData;
    switch (Carried(carried)) {
    case Carried::EmptyLinkList:
        data->setData(QStringLiteral("text/uri-list"), QByteArray());
        break;
    case Carried::LineEndOnly:
        data->setData(QStringLiteral("text/uri-list"), "\r\n");
        break;
    case Carried::CommentOnly:
        data->setData(QStringLiteral("text/uri-list"), "# nothing here\r\n");
        break;
    case Carried::LinkToNothing:
        data->setUrls({QUrl::fromLocalFile(dir->filePath(QStringLiteral("gone.jpg")))});
        break;
    case Carried::WebLink:
        data->setUrls({web});
        break;
    case Carried::WebLinkThenPhoto:
        data->setUrls({web, QUrl::fromLocalFile(fivePath)});
        break;
    case Carried::TwoPhotos:
        data->setUrls({QUrl::fromLocalFile(fivePath), QUrl::fromLocalFile(fourPath)});
        break;
    case Carried::ImageTypeNoData:
        data->setData(QStringLiteral("image/png"), QByteArray());
        break;
    case Carried::ImageTypeRubbish:
        data->setData(QStringLiteral("image/png"), "not a picture");
        break;
    case Carried::RubbishWithItsFile:
        data->setData(QStringLiteral("image/png"), "not a picture");
        data->setUrls({QUrl::fromLocalFile(fivePath)});
        break;
    case Carried::PngData:
        data->setData(QStringLiteral("image/png"), png);
        break;
    case Carried::DataNoType:
        data->setData(QStringLiteral("application/octet-stream"), png);
        break;
    }

    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    const QImage before = box->findChild<PhotoView *>()->photo();
    const QString messageBefore = this->message(box);

    QCOMPARE(bring(box, data, drop), !message.isEmpty());
    QVERIFY(settled(box));
    QVERIFY2(this->message(box).startsWith(message.isEmpty() ? messageBefore : message),
             qPrintable(this->message(box)));
    if (reading.isEmpty()) {
        // Nothing was read: the photo shown before stays, with its readings.
        QVERIFY(box->findChild<PhotoView *>()->photo() == before);
        QVERIFY(readings(box)->item(0)->text().startsWith(QStringLiteral("4,70 кОм 5%")));
    } else {
        QVERIFY2(readings(box)->item(0)->text().startsWith(reading),
                 qPrintable(readings(box)->item(0)->text()));
    }
}

void TestPhotoWindow::bigPhotos_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("message"); // how it starts; empty: read
    for (const auto &[way, wayName] :
         {std::pair{0, "opened"}, std::pair{1, "pasted"}, std::pair{2, "dropped"}}) {
        QTest::addRow("48 megapixels, %s", wayName) << QStringLiteral("jpg") << way << QString();
        QTest::addRow("48 megapixels held upright, %s", wayName)
            << QStringLiteral("upright jpg") << way << QString();
        QTest::addRow("80 megapixels, %s", wayName)
            << QStringLiteral("png") << way
            << (way == 0 ? QStringLiteral("Слишком большое изображение: huge.png (80 Мпикс)")
                         : QStringLiteral("Изображение слишком большое: 80 Мпикс"));
    }
}

void TestPhotoWindow::bigPhotos()
{
    QFETCH(QString, kind);
    QFETCH(int, way);
    QFETCH(QString, message);
    // A phone's 48-megapixel photo (8000 × 6000) of a part, made once.
    static QByteArray bigJpeg;
    if (kind.endsWith(QStringLiteral("jpg")) && bigJpeg.isEmpty()) {
        const QImage big = ToImage(DrawResistor(FourBands()))
                               .scaled(8000, 6000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QBuffer buffer(&bigJpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(big.save(&buffer, "JPEG", 85));
    }
    // A PNG that says it is 10000 × 8000: judged by its size before a pixel is decoded.
    QByteArray bytes = kind == QStringLiteral("png") ? PngHeader(10000, 8000) : bigJpeg;
    const bool upright = kind == QStringLiteral("upright jpg");
    if (upright) {
        // As a phone held upright stores it: EXIF orientation 6, turn a quarter clockwise.
        const QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01"
                              "\0\x06\0\0\0\0\0\0",
                              32);
        bytes.insert(2, QByteArray("\xff\xe1\0\x22", 4) + exif);
    }
    const QString path = dir->filePath(QStringLiteral("huge.") + kind.right(3));
    QVERIFY(Written(path, bytes));

    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    const QImage before = box->findChild<PhotoView *>()->photo();
    if (way == 0) {
        box->OpenFile(path);
    } else {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/") + (kind.endsWith(QStringLiteral("jpg"))
                                                      ? QStringLiteral("jpeg")
                                                      : QStringLiteral("png")),
                      bytes);
        QVERIFY(bring(box, data, way == 2));
    }
    // The window answers at once: the photo is decoded and read off its thread.
    QCOMPARE(this->message(box), QStringLiteral("Читаю фото…"));
    QVERIFY(box->IsReading());
    QVERIFY(settled(box));
    const QImage shown = box->findChild<PhotoView *>()->photo();
    if (!message.isEmpty()) {
        QCOMPARE(this->message(box), message);
        QVERIFY(shown == before);
        return;
    }
    // Decoded at half its size, which the reader reads as well, and turned as it was held.
    QCOMPARE(shown.size(), upright ? QSize(3000, 4000) : QSize(4000, 3000));
    QVERIFY(readings(box)->count() >= 1);
    QVERIFY2(readings(box)->item(0)->text().startsWith(QStringLiteral("4,70 кОм 5% — ")),
             qPrintable(readings(box)->item(0)->text()));
}

void TestPhotoWindow::quickPastesEndWithTheLast()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    PhotoSettings five = FourBands();
    five.bandCount = 5;
    five.positions = {0, 0, 0, 2, 0, -1}; // 10,00 кОм 1%
    five.width = 800;
    const QByteArray fourBands = encoded(FourBands(), "png"), fiveBands = encoded(five, "png");
    // Pasted over and over, faster than they are read: the last one is what the window shows.
    for (int i = 0; i < 20; ++i) {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/png"), i == 19 ? fiveBands : fourBands);
        QVERIFY(bring(box, data, false));
    }
    QVERIFY(settled(box));
    QCOMPARE(box->findChild<PhotoView *>()->photo().width(), 800);
    QVERIFY2(readings(box)->item(0)->text().startsWith(QStringLiteral("10,00 кОм 1% — ")),
             qPrintable(readings(box)->item(0)->text()));
}

namespace {

// The format a kind of damaged image is in: the word of it that names one.
QString FormatOf(const QString &kind)
{
    for (const char *format : {"jpg", "gif", "bmp"}) {
        if (kind.contains(QLatin1String(format))) {
            return QLatin1String(format);
        }
    }
    return {};
}

} // namespace

void TestPhotoWindow::damagedImages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("message"); // how it starts
    const char *kinds[] = {"truncated jpg", "truncated gif", "short bmp", "bmp of one row"};
    for (const char *kind : kinds) {
        const QString name = QStringLiteral("cut.") + FormatOf(QString::fromLatin1(kind));
        QTest::addRow("%s, opened", kind)
            << QString::fromLatin1(kind) << 0 << QStringLiteral("Файл повреждён: %1;").arg(name);
        QTest::addRow("%s, pasted", kind)
            << QString::fromLatin1(kind) << 1
            << QStringLiteral("Изображение из буфера обмена повреждено;");
        QTest::addRow("%s, dropped", kind)
            << QString::fromLatin1(kind) << 2
            << QStringLiteral("Перетащенное изображение повреждено;");
    }
}

void TestPhotoWindow::damagedImages()
{
    QFETCH(QString, kind);
    QFETCH(int, way);
    QFETCH(QString, message);
    const QImage photo = ToImage(DrawResistor(FourBands()));
    QByteArray bytes;
    if (kind == QStringLiteral("truncated gif")) {
        if (!QImageReader::supportedImageFormats().contains("gif")) {
            QSKIP("This Qt reads no GIF");
        }
        const QByteArray whole = GifOf(photo);
        QCOMPARE(QImage::fromData(whole, "GIF").size(), photo.size());
        bytes = whole.left(whole.size() / 2);
    } else if (kind == QStringLiteral("truncated jpg")) {
        const QByteArray whole = encoded(FourBands(), "jpg");
        bytes = whole.left(whole.size() / 2);
    } else {
        // An uncompressed BMP of three bytes a pixel, its rows from the bottom up: cut to two
        // thirds of its rows, or to one.
        const QByteArray whole = encoded(FourBands(), "bmp");
        const auto pixelsAt = qFromLittleEndian<quint32>(whole.constData() + 10);
        const qsizetype row = (photo.width() * 3 + 3) / 4 * 4;
        bytes = whole.left(
            pixelsAt + row * (kind == QStringLiteral("short bmp") ? photo.height() * 2 / 3 : 1));
    }
    const QString path = dir->filePath(QStringLiteral("cut.") + FormatOf(kind));
    QVERIFY(Written(path, bytes));

    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // A photo shown before, whose pixels a damaged image must never show again.
    box->ShowPhoto(ToImage(DrawResistor(FourBands())));
    QVERIFY(settled(box));
    if (way == 0) {
        box->OpenFile(path);
    } else {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/") + FormatOf(kind), bytes);
        QVERIFY(bring(box, data, way == 2));
    }
    QVERIFY(settled(box));
    QVERIFY2(this->message(box).startsWith(message), qPrintable(this->message(box)));
    const QImage shown = box->findChild<PhotoView *>()->photo();
    QCOMPARE(shown.size(), photo.size());
    if (kind.endsWith(QStringLiteral("bmp"))) {
        // What the file did not hold is an even grey: its top rows, or all but its lowest.
        const int missing =
            kind == QStringLiteral("short bmp") ? photo.height() / 3 - 1 : photo.height() - 1;
        for (const int y : {0, missing / 2, missing - 1}) {
            for (int x = 0; x < shown.width(); x += 7) {
                QCOMPARE(shown.pixel(x, y), qRgb(128, 128, 128));
            }
        }
    }
    if (kind == QStringLiteral("bmp of one row")) {
        // Grey all over: no colour to read, and nothing read.
        QCOMPARE(readings(box)->count(), 0);
        QVERIFY2(this->message(box).endsWith(QStringLiteral("полосы по нему не прочесть")),
                 qPrintable(this->message(box)));
    }
}

void TestPhotoWindow::greyPhotoIsNotRead()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const PhotoSettings s = FourBands();
    box->ShowPhoto(ToImage(DrawResistor(s)).convertToFormat(QImage::Format_Grayscale8));
    QVERIFY(settled(box));
    const QString colourless =
        QStringLiteral("На фото не различить цветов: полосы по нему не прочесть");
    QCOMPARE(message(box), colourless);
    QCOMPARE(readings(box)->count(), 0);
    auto *view = box->findChild<PhotoView *>(QStringLiteral("Photo"));
    QVERIFY(!view->hasLine());
    // A line drawn along the body by hand reads nothing either: the colours are not there.
    const PhotoBody body = BodyOf(s);
    QSizeF shown = view->photo().size();
    shown.scale(QSizeF(view->size()), Qt::KeepAspectRatio);
    const double scale = shown.width() / view->photo().width();
    const auto toWidget = [&](tsvetolin::PhotoPoint p) {
        return QPoint(int((view->width() - shown.width()) / 2 + p.x * scale),
                      int((view->height() - shown.height()) / 2 + p.y * scale));
    };
    QTest::mousePress(view, Qt::LeftButton, {}, toWidget(body.from));
    QTest::mouseMove(view, toWidget(body.to));
    QTest::mouseRelease(view, Qt::LeftButton, {}, toWidget(body.to));
    QVERIFY(settled(box));
    QVERIFY(view->hasLine());
    QCOMPARE(readings(box)->count(), 0);
    QCOMPARE(message(box), colourless);
}

void TestPhotoWindow::smallestWindowShowsItsHint()
{
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->resize(1, 1);
    QTRY_COMPARE(box->size(), box->minimumSize().expandedTo(box->minimumSizeHint()));
    auto *hint = box->findChild<QLabel *>(QStringLiteral("PhotoHint"));
    QVERIFY(hint->height() >= hint->heightForWidth(hint->width()));
}

// Answers the next dialog that asks for a text with this one, as a person types it.
void AnswerNextDialog(const QString &text)
{
    QTimer::singleShot(0, [text] {
        QTRY_VERIFY(qobject_cast<QInputDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        auto *edit = dialog->findChild<QLineEdit *>();
        // Typed whole: QTest's keys are ASCII.
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

void TestPhotoWindow::knownValueTeachesTheCamera()
{
    // A camera that saturates and pulls red off the others: red reads as orange, brown as red.
    const auto twisted = [](std::array<int, 6> positions, std::uint32_t seed) {
        PhotoSettings s = FourBands();
        s.positions = positions;
        s.saturation = 1.4;
        s.twist = 0.8;
        s.seed = seed;
        return ToImage(DrawResistor(s));
    };
    const std::array<int, 6> fourK7{3, 7, -1, 2, 6, -1}; // yellow violet red gold
    const std::array<int, 6> twoTen{1, 1, -1, 1, 6, -1}; // red brown brown gold
    const std::array<int, 6> twelve{0, 2, -1, 0, 6, -1}; // brown red black gold
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->ShowPhoto(twisted(fourK7, 1));
    QVERIFY(settled(box));
    QVERIFY(readings(box)->item(0)->text().startsWith(QStringLiteral("47,0 кОм 5%")));

    // A value no marking along the line shows teaches nothing, and says so.
    auto *edit = box->findChild<QLineEdit *>(QStringLiteral("KnownValueEdit"));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("68"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(message(box), QStringLiteral("Вдоль линии нет полос номинала 68: ничего не учтено"));
    QVERIFY(!QFile::exists(CameraProfiles::DefaultPath()));

    // The person knows it is 4,7 kΩ: typed, with Enter, and a name for the camera asked once.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("4k7"));
    AnswerNextDialog(QStringLiteral("Телефон"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(settled(box));
    QCOMPARE(message(box), QStringLiteral("Учтено полос: 3; цвета: красный, жёлтый, фиолетовый"));
    auto *camera = box->findChild<QComboBox *>(QStringLiteral("CameraBox"));
    QCOMPARE(camera->currentText(), QStringLiteral("Телефон"));
    QVERIFY(readings(box)->item(0)->text().startsWith(QStringLiteral("4,70 кОм 5%")));

    // A second part teaches the same profile.
    box->ShowPhoto(twisted(twoTen, 3));
    QVERIFY(settled(box));
    // Back in the window the name was asked over, and in the field.
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box));
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("210 5%"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(settled(box));
    QVERIFY2(message(box).startsWith(QStringLiteral("Учтено полос: 7; ")),
             qPrintable(message(box)));

    // A colour chosen through a swatch teaches too, and is kept at once.
    const auto kept = [] {
        CameraProfiles profiles(CameraProfiles::DefaultPath());
        profiles.Load();
        return profiles.Samples(QStringLiteral("Телефон")).size();
    };
    QCOMPARE(kept(), std::size_t(7));
    QTest::mouseClick(box->findChild<QToolButton *>(QStringLiteral("Swatch1")), Qt::LeftButton);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = box->findChild<QMenu *>(QStringLiteral("SwatchColours"))) &&
                menu->isVisible());
    menu->actions().front()->trigger();
    menu->close();
    QVERIFY(settled(box));
    QCOMPARE(kept(), std::size_t(8));

    // The program closed and started again: the profile is chosen, and the next photo of the
    // camera reads right.
    form.reset();
    form = std::make_unique<TForm1>();
    form->show();
    box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    camera = box->findChild<QComboBox *>(QStringLiteral("CameraBox"));
    QCOMPARE(camera->currentText(), QStringLiteral("Телефон"));
    box->ShowPhoto(twisted(twelve, 1));
    QVERIFY(settled(box));
    QVERIFY2(readings(box)->item(0)->text().startsWith(QStringLiteral("12 Ом 5%")),
             qPrintable(readings(box)->item(0)->text()));
    // Without calibration it reads as shipped.
    camera->setFocus();
    QTest::keyClick(camera, Qt::Key_Up);
    QVERIFY(settled(box));
    QCOMPARE(camera->currentText(), QStringLiteral("Без калибровки"));
    QVERIFY2(!readings(box)->item(0)->text().startsWith(QStringLiteral("12 Ом 5%")),
             qPrintable(readings(box)->item(0)->text()));
}

void TestPhotoWindow::damagedProfilesAreSetAside()
{
    const QString path = CameraProfiles::DefaultPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(Written(path, "{\"format\":\"tsvetolin-camera-profiles\",\"version\":1,"
                          "\"profiles\":{\"A\":[[2,"));
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY2(message(box).startsWith(QStringLiteral("Файл профилей камер не прочитан (")),
             qPrintable(message(box)));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(box->findChild<QComboBox *>(QStringLiteral("CameraBox"))->count(), 1);
}

// Where the profiles cannot be written (a file stands where their folder goes), teaching still
// reads with what was learnt, and says after the reading that the profile is not kept.
void TestPhotoWindow::unsavedProfileSaysSo()
{
    const QString folder = QFileInfo(CameraProfiles::DefaultPath()).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(Written(folder, "not a folder"));
    QFile blocker(folder);
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    PhotoSettings s = FourBands();
    s.positions = {3, 7, -1, 2, 6, -1}; // yellow violet red gold
    box->ShowPhoto(ToImage(DrawResistor(s)));
    QVERIFY(settled(box));
    auto *edit = box->findChild<QLineEdit *>(QStringLiteral("KnownValueEdit"));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("4k7"));
    AnswerNextDialog(QStringLiteral("Phone"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(settled(box));
    QVERIFY2(message(box).startsWith(QStringLiteral("Учтено полос: ")), qPrintable(message(box)));
    QVERIFY2(message(box).contains(QStringLiteral("\nПрофиль камеры не сохранён: ")),
             qPrintable(message(box)));
    QVERIFY(blocker.open(QIODevice::ReadOnly));
    QCOMPARE(blocker.readAll(), QByteArray("not a folder"));
    blocker.close();
    QVERIFY(blocker.remove());
}

// Does to the next question box what answer does: a click on a button, or a key.
template <typename Answer> void OnNextQuestion(Answer answer)
{
    QTimer::singleShot(0, [answer] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        answer(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
    });
}

// Answers the next question box with button.
void AnswerNextQuestion(QMessageBox::StandardButton button)
{
    OnNextQuestion(
        [button](QMessageBox *box) { QTest::mouseClick(box->button(button), Qt::LeftButton); });
}

void PressEnterOnNextQuestion()
{
    OnNextQuestion([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
}

// Forgetting what a profile learnt and removing it are asked first: «Нет», the default, keeps it.
void TestPhotoWindow::forgettingAndRemovingAskFirst()
{
    {
        CameraProfiles kept;
        kept.Load();
        QVERIFY(kept.Add(QStringLiteral("A")));
        tsvetolin::photo::CalibrationSample sample;
        sample.colour = tsvetolin::Colour::Red;
        kept.Teach(QStringLiteral("A"), {sample});
        kept.SetCurrent(QStringLiteral("A"));
        QString error;
        QVERIFY2(kept.Save(error), qPrintable(error));
    }
    const auto saved = [] {
        CameraProfiles profiles;
        profiles.Load();
        return profiles;
    };
    TPhotoBox *box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    auto *camera = box->findChild<QComboBox *>(QStringLiteral("CameraBox"));
    QCOMPARE(camera->currentText(), QStringLiteral("A"));
    auto *forget = box->findChild<QAction *>(QStringLiteral("ClearProfile"));
    auto *remove = box->findChild<QAction *>(QStringLiteral("RemoveProfile"));

    AnswerNextQuestion(QMessageBox::No);
    forget->trigger();
    QCOMPARE(saved().Samples(QStringLiteral("A")).size(), std::size_t(1));
    // Enter at once, as most questions are answered, keeps it too.
    PressEnterOnNextQuestion();
    forget->trigger();
    QCOMPARE(saved().Samples(QStringLiteral("A")).size(), std::size_t(1));
    AnswerNextQuestion(QMessageBox::Yes);
    forget->trigger();
    QVERIFY(saved().Samples(QStringLiteral("A")).empty());
    QCOMPARE(saved().Names(), QStringList{QStringLiteral("A")});

    AnswerNextQuestion(QMessageBox::No);
    remove->trigger();
    QCOMPARE(saved().Names(), QStringList{QStringLiteral("A")});
    PressEnterOnNextQuestion();
    remove->trigger();
    QCOMPARE(saved().Names(), QStringList{QStringLiteral("A")});
    AnswerNextQuestion(QMessageBox::Yes);
    remove->trigger();
    QVERIFY(saved().Names().isEmpty());
    QCOMPARE(camera->count(), 1); // «Без калибровки» only
}

QTEST_MAIN(TestPhotoWindow)
#include "tst_photo_window.moc"
