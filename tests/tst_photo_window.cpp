#include "Unit1.h"
#include "Unit4.h"

#include "PhotoView.h"
#include "Startup.h"
#include "Texts.h"
#include "photo_generator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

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
    void initTestCase() { PrepareApplication(*qApp); }
    void init();
    void cleanup();

    void menuOpensOneWindow();
    void openedFileIsReadAndApplied();
    void lineDrawnWithTheMouse();
    void droppedAndPastedPhotos();
    void unreadablePhotosSayWhy();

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

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestPhotoWindow::init()
{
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
    // The body is found, the line drawn, and the best reading comes first, sure.
    QVERIFY(box->findChild<PhotoView *>()->hasLine());
    QVERIFY(readings(box)->count() >= 1);
    QCOMPARE(readings(box)->item(0)->text(), QStringLiteral("4,70 кОм 5% — уверенно"));
    QCOMPARE(readings(box)->currentRow(), 0);

    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("ApplyButton")), Qt::LeftButton);
    QVERIFY(form->findChild<QAbstractButton *>(QStringLiteral("RadioButton1"))->isChecked());
    const int expected[] = {3, 7, -1, 2, 6};
    for (int n = 1; n <= 5; ++n) {
        if (expected[n - 1] >= 0) {
            QCOMPARE(
                form->findChild<QComboBox *>(QStringLiteral("ComboBox%1").arg(n))->currentIndex(),
                expected[n - 1]);
        }
    }
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label6"))->text(),
             QStringLiteral("4,70 кОм 5%"));
}

void TestPhotoWindow::lineDrawnWithTheMouse()
{
    // The line found for the user is drawn again by hand: first astray, then along the body.
    TPhotoBox *box = openBox();
    const PhotoSettings s = FourBands();
    box->ShowPhoto(ToImage(DrawResistor(s)));
    auto *view = box->findChild<PhotoView *>(QStringLiteral("Photo"));
    QVERIFY(QTest::qWaitForWindowExposed(box));

    // First a line across the background only: nothing to read, and it says so.
    const auto toWidget = [view](tsvetolin::PhotoPoint p) {
        QSizeF shown = view->photo().size();
        shown.scale(QSizeF(view->size()), Qt::KeepAspectRatio);
        const double scale = shown.width() / view->photo().width();
        return QPoint(int((view->width() - shown.width()) / 2 + p.x * scale),
                      int((view->height() - shown.height()) / 2 + p.y * scale));
    };
    const auto drag = [view](QPoint from, QPoint to) {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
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
    QCOMPARE(readings(box)->item(0)->text(), QStringLiteral("10,00 кОм 1% — уверенно"));

    // A picture pasted with Ctrl+V.
    QGuiApplication::clipboard()->setImage(ToImage(DrawResistor(FourBands())));
    box->activateWindow();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(readings(box)->item(0)->text(), QStringLiteral("4,70 кОм 5% — уверенно"));

    // Nothing to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("4к7"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(message(box), QStringLiteral("В буфере обмена нет изображения"));
}

void TestPhotoWindow::unreadablePhotosSayWhy()
{
    TPhotoBox *box = openBox();
    // Not an image at all.
    const QString text = dir->filePath(QStringLiteral("notes.jpg"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a photo");
    file.close();
    box->OpenFile(text);
    QVERIFY2(message(box).startsWith(QStringLiteral("Не удалось открыть изображение: notes.jpg")),
             qPrintable(message(box)));
    // A plain picture: no body, and no guess.
    QImage plain(320, 240, QImage::Format_RGB888);
    plain.fill(QColor(200, 200, 200));
    box->ShowPhoto(plain);
    QCOMPARE(message(box), QStringLiteral("Корпус не найден: проведите линию вдоль корпуса"));
    QCOMPARE(readings(box)->count(), 0);
    QVERIFY(!box->findChild<QPushButton *>(QStringLiteral("ApplyButton"))->isEnabled());
}

QTEST_MAIN(TestPhotoWindow)
#include "tst_photo_window.moc"
