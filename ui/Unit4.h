#pragma once

#include "core/photo_reading.h"

#include <QDialog>

#include <array>
#include <vector>

class QListWidget;
class QMimeData;
class QPushButton;
class QImage;
class QListWidgetItem;
class PhotoView;
class ValueLabel;

// The photo window: modeless, made when first asked for, hidden (never destroyed) by Escape or
// the frame's close button. A photo comes by «Открыть…», by Ctrl+V or by a dropped file; the
// user draws a line along the body (or takes the one found for them) and picks one of the
// readings, which «Применить» hands to the main window.
class TPhotoBox : public QDialog
{
    Q_OBJECT

public:
    explicit TPhotoBox(QWidget *parent = nullptr);

    // Shows a photo and reads it along the body found on it, if one is. A notice (that the
    // file is damaged) stays before every message while the photo is shown.
    void ShowPhoto(const QImage &photo, const QString &notice = QString());
    // Opens the photo in a file; a message says why not where it cannot.
    void OpenFile(const QString &path);

signals:
    // «Применить»: set the main window to these bands.
    void ReadingChosen(const tsvetolin::Marking &marking);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void OpenButtonClick();
    void PasteClick();
    void ApplyButtonClick();
    void ReadAlongLine();
    // The swatches of the reading chosen in the list (or the first).
    void ShowSwatches();
    // A swatch pressed: a menu of its band's colours, likeliest first; one chosen is taken as
    // known, and the photo read again.
    void SwatchPressed(int index);
    static bool HoldsPhoto(const QMimeData *data);
    // A pasted or dropped photo; unreadable says so where its image data does not decode.
    void TakePhoto(const QMimeData *data, const QString &unreadable);
    // A message about the photo shown, after its notice (that its file is damaged).
    void ShowMessage(const QString &text);
    // A message about something that was not shown (a file that did not open): alone.
    void ShowRefusal(const QString &text);

    PhotoView *Photo;
    QPushButton *OpenButton;
    QListWidget *ReadingList;
    ValueLabel *PhotoMessage;
    QPushButton *ApplyButton;

    tsvetolin::RgbImage rgb_;
    std::vector<tsvetolin::PhotoReading> readings_;
    std::vector<tsvetolin::KnownBand> known_;  // colours the user chose along this line
    std::vector<tsvetolin::Band> swatchBands_; // the band each swatch shows
    QString notice_;
};
