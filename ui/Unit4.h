#pragma once

#include "CameraProfiles.h"
#include "PhotoWork.h"
#include "core/photo_reading.h"

#include <QDialog>
#include <QMetaObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QMimeData;
class QPushButton;
class QImage;
class QListWidgetItem;
class PhotoView;
class ValueLabel;

// The photo window: modeless, made when first asked for, hidden (never destroyed) by Escape or
// the frame's close button. A photo comes by «Открыть…», by Ctrl+V or by a dropped file; the
// user draws a line along the body (or takes the one found for them) and picks one of the
// readings, which «Применить» hands to the main window. Photos are decoded and read off the
// window's thread («Читаю фото…» meanwhile): the window answers at once, whatever the photo.
class TPhotoBox : public QDialog
{
    Q_OBJECT

public:
    explicit TPhotoBox(QWidget *parent = nullptr);
    ~TPhotoBox() override;

    // Shows a photo and reads it along the body found on it, if one is.
    void ShowPhoto(const QImage &photo);
    // Opens the photo in a file; a message says why not where it cannot.
    void OpenFile(const QString &path);
    // Whether a photo or a reading is still being worked on.
    bool IsReading() const { return loading_ != 0 || reading_ != 0; }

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
    // Where a pasted or dropped photo comes from.
    enum class Road
    {
        Pasted,
        Dropped,
    };
    static bool HoldsPhoto(const QMimeData *data);
    void TakePhoto(const QMimeData *data, Road road);
    // What messages say of a photo being loaded, and what to try if it fails.
    struct Loading
    {
        QString name;             // how messages call it (a file's name)
        std::optional<Road> road; // where it was pasted or dropped from, if it was
        QString fallbackPath;     // a file to try where pasted or dropped image data fails
    };
    // Hands a photo to the worker.
    void Load(PhotoSource source, Loading loading);
    void PhotoLoaded(const PhotoWork::Loaded &loaded);
    void LineRead(const PhotoWork::Read &read);
    // The readings along the line, in the list and as swatches.
    void ShowReadings(std::vector<tsvetolin::PhotoReading> readings);
    // A message about the photo shown, after its notice (that its file is damaged).
    void ShowMessage(const QString &text);
    // A message about something that was not shown (a file that did not open): alone.
    void ShowRefusal(const QString &text);

    // Camera profiles: what the reader has learnt of the person's cameras.
    void FillCameraBox();
    void CameraChosen(int index);
    void NewProfileClick();
    void RenameProfileClick();
    // The chosen profile once the person has said yes to @p question (its %1 the name); empty
    // when none is chosen or they said no.
    QString ConfirmedProfile(const QString &question);
    void ClearProfileClick();
    void RemoveProfileClick();
    // The profile to teach: the one chosen, or a new one the person names (empty: none).
    QString ProfileToTeach();
    // «Учесть»: the typed value is the part's; its bands along the line teach the profile.
    void TeachButtonClick();
    // Both give the message that the profiles could not be saved, or nothing.
    QString Teach(const QString &profile,
                  const std::vector<tsvetolin::photo::CalibrationSample> &samples);
    // Saves the profiles and reads with the chosen one's model from now on.
    QString ProfilesChanged();
    // The chosen profile's model for the readings from now on (none: the model as shipped).
    void UseChosenModel();
    // Bands of known colours at places along the line teach the chosen profile, if any.
    void TeachChosenProfile(const std::vector<tsvetolin::KnownBand> &bands);

    PhotoView *Photo;
    QPushButton *OpenButton;
    QListWidget *ReadingList;
    ValueLabel *PhotoMessage;
    QPushButton *ApplyButton;
    QComboBox *CameraBox;
    QToolButton *CameraMenuButton;
    QLineEdit *KnownValueEdit;
    QPushButton *TeachButton;

    PhotoWork *Work;
    quint64 loading_ = 0;       // the photo awaited from the worker
    quint64 reading_ = 0;       // the reading awaited
    bool readingFound_ = false; // it is along the body found on a photo just loaded
    Loading awaited_;           // of the photo awaited

    PhotoWork::Rgb rgb_;
    bool colourless_ = false;
    std::vector<tsvetolin::PhotoReading> readings_;
    std::vector<tsvetolin::KnownBand> known_;  // colours the user chose along this line
    std::vector<tsvetolin::Band> swatchBands_; // the band each swatch shows
    QString notice_;
    QString afterReading_; // said once the reading awaited is shown
    CameraProfiles profiles_;
    PhotoWork::Model model_; // of the chosen profile; none: as shipped
    QMetaObject::Connection focusFollower_;
};
