/*
 * Runs the photo window: it takes a picture from a file, the clipboard or a drop, has bands read
 * along a line on it, and passes the reading the user picks on through a signal. Loading and
 * reading are jobs given to Work; their answers come back to PhotoLoaded and LineRead, which drop
 * those whose number is not the one awaited. Readings fill the list, and the list's current row
 * decides the swatches over the photo, where a colour can be corrected. Corrections, applied
 * readings and typed values also teach the chosen camera profile, whose model goes with later
 * jobs. A change of profile is saved first, then the model is rebuilt, and only then is the line
 * read again.
 */
#include "Unit4.h"

#include "FormLook.h"
#include "Images.h"
#include "PhotoFile.h"
#include "PhotoView.h"
#include "Texts.h"
#include "ValueLabel.h"
#include "core/band_tables.h"
#include "core/photo_calibration.h"
#include "core/result_composer.h"
#include "core/value_entry.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QLineEdit>
#include <QInputDialog>
#include <QComboBox>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineF>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {

// The column beside the photo: the hint, the readings and the message.
constexpr int kSideWidth = 260;

// A name as a message quotes it: control, zero-width and bidirectional formatting characters
// shown as U+FFFD, so that none can turn the message around or hide in it; a name of any length
// on one line of the message.
QString Quoted(const QString &path, const QFontMetrics &metrics)
{
    // A path with no name in it ("/", "C:\\") is quoted whole.
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) {
        name = QDir::toNativeSeparators(path);
    }
    // Characters are replaced one for one before the name is measured, so the elision below works
    // on what will be shown. The limit is kSideWidth - 8, that is 252 pixels; a longer name loses
    // its middle and keeps its start and its extension.
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = QChar::ReplacementCharacter;
        }
    }
    return metrics.elidedText(name, Qt::ElideMiddle, kSideWidth - 8);
}

// A size in megapixels, as a person reads it: «48», «0,3».
QString Megapixels(qint64 pixels)
{
    // The number of decimals is chosen before rounding: 300 000 pixels give 0.3, below 10, so one
    // decimal; 12 600 000 give 12.6, so none, and the text is «13». The Russian locale supplies
    // the decimal comma.
    const double mp = double(pixels) / 1e6;
    return QLocale(QLocale::Russian).toString(mp, 'f', mp < 10 ? 1 : 0);
}

// The least sure text stands after the switch rather than in a case, so the function returns
// something for whatever value comes.
QString Sureness(const tsvetolin::PhotoReading &reading)
{
    switch (tsvetolin::SurenessOf(reading)) {
    case tsvetolin::Sureness::Sure:
        return Texts::Sure();
    case tsvetolin::Sureness::Maybe:
        return Texts::Maybe();
    case tsvetolin::Sureness::Unlikely:
        break;
    }
    return Texts::Unlikely();
}

} // namespace

// Builds the window in an order that matters: the message label and the camera box exist before
// the profiles are loaded, because a failed load is reported in the one and the names go into the
// other. UseChosenModel comes after the load, so the first photo is already read with the saved
// camera's model.
TPhotoBox::TPhotoBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PhotoBox"));
    setWindowTitle(Texts::PhotoTitle());
    ApplyFormLook(this);
    setModal(false);
    setAcceptDrops(true);

    Work = new PhotoWork(this);
    connect(Work, &PhotoWork::photoLoaded, this, &TPhotoBox::PhotoLoaded);
    connect(Work, &PhotoWork::lineRead, this, &TPhotoBox::LineRead);

    Photo = new PhotoView(this);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setAccessibleName(Texts::PhotoRole());
    Photo->setAccessibleDescription(Texts::PhotoHint());

    auto *hint = new QLabel(Texts::PhotoHint(), this);
    hint->setObjectName(QStringLiteral("PhotoHint"));
    hint->setWordWrap(true);

    OpenButton = new QPushButton(Texts::OpenPhoto(), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));

    auto *readingsCaption = new QLabel(Texts::PhotoReadings() + QLatin1Char(':'), this);
    ReadingList = new QListWidget(this);
    ReadingList->setObjectName(QStringLiteral("ReadingList"));
    ReadingList->setAccessibleName(Texts::PhotoReadings());
    // A reading is shown whole, on two lines where it does not fit on one: a six-band one with
    // its sureness is wider than the column.
    ReadingList->setWordWrap(true);
    ReadingList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ReadingList->setResizeMode(QListView::Adjust);
    readingsCaption->setBuddy(ReadingList);

    PhotoMessage = new ValueLabel(Texts::PhotoMessageRole(), this);
    PhotoMessage->setObjectName(QStringLiteral("PhotoMessage"));
    PhotoMessage->setWordWrap(true);
    PhotoMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As wide as the column, and as high as its message needs (see ShowMessage).
    PhotoMessage->setFixedWidth(kSideWidth);

    ApplyButton = new QPushButton(Texts::ApplyReading(), this);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    // Nothing is selected yet; the list's selection handler below switches the button on and off
    // from here on.
    ApplyButton->setEnabled(false);

    // The camera: a profile of what the reader has learnt of it, taught with a part of known
    // value.
    auto *cameraCaption = new QLabel(Texts::CameraCaption() + QLatin1Char(':'), this);
    CameraBox = new QComboBox(this);
    CameraBox->setObjectName(QStringLiteral("CameraBox"));
    CameraBox->setAccessibleName(Texts::CameraCaption());
    cameraCaption->setBuddy(CameraBox);
    CameraMenuButton = new QToolButton(this);
    CameraMenuButton->setObjectName(QStringLiteral("CameraMenuButton"));
    CameraMenuButton->setText(QStringLiteral("…"));
    CameraMenuButton->setToolTip(Texts::CameraMenu());
    CameraMenuButton->setAccessibleName(Texts::CameraMenu());
    CameraMenuButton->setPopupMode(QToolButton::InstantPopup);
    // The three dots say there is a menu; the style's arrow would sit on them.
    CameraMenuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    CameraMenuButton->setMinimumWidth(fontMetrics().height() * 2);
    CameraMenuButton->setFocusPolicy(Qt::StrongFocus);
    auto *cameraMenu = new QMenu(CameraMenuButton);
    cameraMenu->setObjectName(QStringLiteral("CameraMenu"));
    cameraMenu->setAccessibleName(Texts::CameraMenu());
    QAction *newProfile = cameraMenu->addAction(Texts::NewProfile());
    QAction *renameProfile = cameraMenu->addAction(Texts::RenameProfile());
    QAction *clearProfile = cameraMenu->addAction(Texts::ClearProfile());
    QAction *removeProfile = cameraMenu->addAction(Texts::RemoveProfile());
    newProfile->setObjectName(QStringLiteral("NewProfile"));
    renameProfile->setObjectName(QStringLiteral("RenameProfile"));
    clearProfile->setObjectName(QStringLiteral("ClearProfile"));
    removeProfile->setObjectName(QStringLiteral("RemoveProfile"));
    CameraMenuButton->setMenu(cameraMenu);
    // Renaming, forgetting and removing are for a profile, not for «Без калибровки».
    connect(cameraMenu, &QMenu::aboutToShow, this,
            [this, renameProfile, clearProfile, removeProfile] {
                // The state is worked out each time the menu opens, so no other method has to keep
                // these actions up to date. Clearing also needs at least one stored sample.
                const bool chosen = !profiles_.Current().isEmpty();
                renameProfile->setEnabled(chosen);
                clearProfile->setEnabled(chosen && !profiles_.Samples(profiles_.Current()).empty());
                removeProfile->setEnabled(chosen);
            });
    auto *knownCaption = new QLabel(Texts::KnownValueCaption() + QLatin1Char(':'), this);
    KnownValueEdit = new QLineEdit(this);
    KnownValueEdit->setObjectName(QStringLiteral("KnownValueEdit"));
    KnownValueEdit->setAccessibleName(Texts::KnownValueCaption());
    KnownValueEdit->setPlaceholderText(Texts::KnownValuePlaceholder());
    KnownValueEdit->setMaxLength(64);
    knownCaption->setBuddy(KnownValueEdit);
    TeachButton = new QPushButton(Texts::TeachButton(), this);
    TeachButton->setObjectName(QStringLiteral("TeachButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take Enter
    // whenever they had the focus order's favour. This one becomes the default only through the
    // focus handler below.
    TeachButton->setAutoDefault(false);
    auto *cameraRow = new QHBoxLayout;
    cameraRow->addWidget(CameraBox, 1);
    cameraRow->addWidget(CameraMenuButton);
    auto *knownRow = new QHBoxLayout;
    knownRow->addWidget(KnownValueEdit, 1);
    knownRow->addWidget(TeachButton);

    auto *side = new QVBoxLayout;
    side->addWidget(hint);
    side->addWidget(OpenButton);
    side->addWidget(readingsCaption);
    side->addWidget(ReadingList, 1);
    side->addWidget(PhotoMessage);
    side->addWidget(ApplyButton);
    side->addSpacing(fontMetrics().height() / 2);
    side->addWidget(cameraCaption);
    side->addLayout(cameraRow);
    side->addWidget(knownCaption);
    side->addLayout(knownRow);
    auto *layout = new QHBoxLayout(this);
    // The photo alone has a stretch factor, so the width gained by enlarging the window goes to it
    // and the column keeps its size.
    layout->addWidget(Photo, 1);
    layout->addLayout(side);
    hint->setMaximumWidth(kSideWidth);
    // The hint's lines whole at any size of the window: a wrapped label asks for no height of
    // its own.
    hint->setMinimumHeight(hint->heightForWidth(kSideWidth));
    ReadingList->setMaximumWidth(kSideWidth);
    // The resting order of the Tab key. ShowSwatches later threads the swatch buttons in between
    // OpenButton and ReadingList, so a change to that pair has to be made there as well.
    setTabOrder(OpenButton, ReadingList);
    setTabOrder(ReadingList, ApplyButton);
    setTabOrder(ApplyButton, CameraBox);
    setTabOrder(CameraBox, CameraMenuButton);
    setTabOrder(CameraMenuButton, KnownValueEdit);
    setTabOrder(KnownValueEdit, TeachButton);
    CameraBox->setMaximumWidth(kSideWidth);

    // activated comes only from the user's own choice, not from setCurrentIndex. With
    // currentIndexChanged instead, FillCameraBox would set off a save and a new reading each time
    // it refilled the box.
    connect(CameraBox, &QComboBox::activated, this, &TPhotoBox::CameraChosen);
    connect(newProfile, &QAction::triggered, this, &TPhotoBox::NewProfileClick);
    connect(renameProfile, &QAction::triggered, this, &TPhotoBox::RenameProfileClick);
    connect(clearProfile, &QAction::triggered, this, &TPhotoBox::ClearProfileClick);
    connect(removeProfile, &QAction::triggered, this, &TPhotoBox::RemoveProfileClick);
    connect(TeachButton, &QPushButton::clicked, this, &TPhotoBox::TeachButtonClick);
    // Enter in the value field presses «Учесть», not whichever button the window defaults to.
    focusFollower_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            TeachButton->setDefault(now == KnownValueEdit);
        });
    // The profiles are read when the window is first made, not when the program starts.
    if (profiles_.Load() == CameraProfiles::Loaded::SetAside) {
        ShowRefusal(
            profiles_.AsidePath().isEmpty()
                ? Texts::ProfilesUnreadable()
                : Texts::ProfilesSetAside().arg(QFileInfo(profiles_.AsidePath()).fileName()));
    }
    // Needs the loaded profiles: it lists their names and selects the current one.
    FillCameraBox();
    UseChosenModel();

    connect(OpenButton, &QPushButton::clicked, this, &TPhotoBox::OpenButtonClick);
    connect(ApplyButton, &QPushButton::clicked, this, &TPhotoBox::ApplyButtonClick);
    // Activating a row applies it at once. The row is selected first because ApplyButtonClick goes
    // by the selection, not by the current row, and the two can differ.
    connect(ReadingList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        item->setSelected(true);
        ApplyButtonClick();
    });
    // «Применить» applies the reading chosen, so it waits for one.
    connect(ReadingList, &QListWidget::itemSelectionChanged, this,
            [this] { ApplyButton->setEnabled(!ReadingList->selectedItems().isEmpty()); });
    // A line drawn anew has bands of its own: what the user said of the old one goes.
    connect(Photo, &PhotoView::lineDrawn, this, [this] {
        known_.clear();
        ReadAlongLine();
    });
    connect(Photo, &PhotoView::swatchPressed, this, &TPhotoBox::SwatchPressed);
    connect(ReadingList, &QListWidget::currentRowChanged, this, &TPhotoBox::ShowSwatches);
    // Works across the window, except while the value field has the focus: a QLineEdit claims the
    // paste key for itself, so text pasted there is not taken for a photo.
    auto *paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, &TPhotoBox::PasteClick);
}

void TPhotoBox::OpenButtonClick()
{
    const QString path = QFileDialog::getOpenFileName(this, Texts::OpenPhotoTitle(), QString(),
                                                      Texts::PhotoFilter());
    // A cancelled dialog gives an empty path, and all stays as it was.
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

// The quoted name is kept with the job for the messages. There is no road, since the file was not
// pasted or dropped, and no fallback path, since the file itself is what is being tried.
void TPhotoBox::OpenFile(const QString &path)
{
    Load({PhotoSource::Kind::File, path, {}, {}},
         {Quoted(path, PhotoMessage->fontMetrics()), std::nullopt, {}});
}

// The empty Loading leaves the photo without a name, and PhotoLoaded then picks the messages that
// mention none.
void TPhotoBox::ShowPhoto(const QImage &photo)
{
    Load({PhotoSource::Kind::Image, {}, {}, photo}, {});
}

// Starts a load and makes it the only one whose answer counts: loading_ takes the new job's
// number, so a slower earlier load is ignored when it arrives. The photo, line and readings on
// show are left alone until the new photo has been read. The model goes along because the
// automatic reading of the photo comes back under the same job number.
void TPhotoBox::Load(PhotoSource source, Loading loading)
{
    awaited_ = std::move(loading);
    loading_ = Work->Load(std::move(source), model_);
    // ShowRefusal rather than ShowMessage: the damage notice in notice_ belongs to the photo still
    // shown, not to the one on its way.
    ShowRefusal(Texts::ReadingPhoto());
}

namespace {

// The first link to a local file, where there is one.
QString LocalFileOf(const QMimeData *data)
{
    // Web links are passed over, not fetched; of several local files the first is taken and the
    // rest are ignored.
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
                return url.toLocalFile();
            }
        }
    }
    return {};
}

// The types of encoded image data (PNG, JPEG…) another program offers.
QStringList ImageFormatsOf(const QMimeData *data)
{
    QStringList formats = data->formats();
    formats.removeIf(
        [](const QString &format) { return !format.startsWith(QLatin1String("image/")); });
    return formats;
}

// Encoded image data, decoded by the program itself, so that a big photo is decoded no larger
// than needed and damage is told.
QByteArray EncodedImageOf(const QMimeData *data)
{
    // Formats are tried in the order the other program lists them. One that is announced but
    // delivers no bytes is skipped, so a later one can still serve.
    for (const QString &format : ImageFormatsOf(data)) {
        if (QByteArray bytes = data->data(format); !bytes.isEmpty()) {
            return bytes;
        }
    }
    return {};
}

} // namespace

// A picture, or a file of one, pasted or dropped.
bool TPhotoBox::HoldsPhoto(const QMimeData *data)
{
    // A test of what is on offer, without decoding any of it. A local file of whatever type
    // passes; whether it holds a picture comes out when it is loaded. A null pointer gives false,
    // which PasteClick relies on.
    return data &&
           (data->hasImage() || !LocalFileOf(data).isEmpty() || !ImageFormatsOf(data).isEmpty());
}

// Chooses one source, best first: encoded bytes, then an image Qt can hand over, then the local
// file. The first two carry the file's path as a fallback for PhotoLoaded to try.
void TPhotoBox::TakePhoto(const QMimeData *data, Road road)
{
    // Image data first; the file it came from, where there is one, if the data fails.
    const QString file = LocalFileOf(data);
    const Loading loading{file.isEmpty() ? QString() : Quoted(file, PhotoMessage->fontMetrics()),
                          road, file};
    if (const QByteArray bytes = EncodedImageOf(data); !bytes.isEmpty()) {
        Load({PhotoSource::Kind::Data, {}, bytes, {}}, loading);
    } else if (data->hasImage()) {
        Load({PhotoSource::Kind::Image, {}, {}, qvariant_cast<QImage>(data->imageData())}, loading);
    } else if (!file.isEmpty()) {
        // The file is the source itself here, so it gets no fallback. The road is left out too, so
        // a failure is told as one of a named file rather than of a pasted or dropped image.
        Load({PhotoSource::Kind::File, file, {}, {}}, {loading.name, std::nullopt, {}});
    } else {
        // An image type with no data.
        ShowRefusal(road == Road::Pasted ? Texts::PastedImageUnreadable()
                                         : Texts::DroppedImageUnreadable());
    }
}

void TPhotoBox::PasteClick()
{
    // The clipboard may give no data at all, so HoldsPhoto has to be asked before TakePhoto, which
    // uses the pointer unchecked.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (HoldsPhoto(data)) {
        TakePhoto(data, Road::Pasted);
    } else {
        ShowRefusal(Texts::NoPhotoOnClipboard());
    }
}

void TPhotoBox::dragEnterEvent(QDragEnterEvent *event)
{
    // Without accepting the proposed action here, Qt would not deliver the drop to dropEvent.
    if (HoldsPhoto(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TPhotoBox::dropEvent(QDropEvent *event)
{
    if (HoldsPhoto(event->mimeData())) {
        TakePhoto(event->mimeData(), Road::Dropped);
        event->acceptProposedAction();
    }
}

// Ends a load. An answer that is not the latest job's is dropped, data that failed is retried from
// its file, and other failures only change the message. A photo that was read replaces the old one
// together with everything derived from it, and the window then waits for the automatic reading.
void TPhotoBox::PhotoLoaded(const PhotoWork::Loaded &loaded)
{
    if (loaded.job != loading_) {
        return;
    }
    // 0 means that no load is awaited.
    loading_ = 0;
    // The body search on the photo shown before ends with a newer photo.
    if (readingFound_) {
        // Applies only to the automatic search. A reading along a line the user drew has
        // readingFound_ false, and its answer is still accepted if the new photo turns out to be
        // unreadable and the old one stays.
        reading_ = 0;
    }
    const PhotoFile &file = loaded.file;
    const QString &name = awaited_.name;
    // True while the photo came as pasted or dropped data. After the fallback to the file the road
    // is empty, so this is false and the messages name the file.
    const bool data = awaited_.road.has_value();
    const bool pasted = awaited_.road == Road::Pasted;
    if (file.outcome != PhotoFile::Outcome::Read && !awaited_.fallbackPath.isEmpty()) {
        // The data failed: the file it came from.
        const QString path = awaited_.fallbackPath;
        // Load replaces awaited_ with a Loading that has an empty fallback path, so a file that
        // fails too reaches the messages below instead of being tried again and again.
        Load({PhotoSource::Kind::File, path, {}, {}}, {name, std::nullopt, {}});
        return;
    }
    // Whatever could not be opened leaves the photo shown as it was.
    switch (file.outcome) {
    case PhotoFile::Outcome::NotFound:
        ShowRefusal(Texts::PhotoNotFound().arg(name));
        return;
    case PhotoFile::Outcome::Folder:
        ShowRefusal(Texts::PhotoIsFolder().arg(name));
        return;
    case PhotoFile::Outcome::NotAFile:
        ShowRefusal(Texts::PhotoNotAFile().arg(name));
        return;
    case PhotoFile::Outcome::TooBig:
        // The two-argument arg fills both places in one pass. Chained calls would search the
        // inserted name as well, and a file called «a%2.jpg» would have the size put into its
        // name.
        ShowRefusal(data || name.isEmpty()
                        ? Texts::ImageTooBig().arg(Megapixels(file.pixels))
                        : Texts::PhotoTooBig().arg(name, Megapixels(file.pixels)));
        return;
    case PhotoFile::Outcome::Unreadable:
        if (data || name.isEmpty()) {
            ShowRefusal(pasted ? Texts::PastedImageUnreadable()
                        : data ? Texts::DroppedImageUnreadable()
                               : Texts::ImageUnreadable());
        } else {
            // The name and the decoder's error go in as one argument, as «name (error)».
            ShowRefusal(Texts::PhotoUnreadable().arg(name + QStringLiteral(" (") + file.error +
                                                     QLatin1Char(')')));
        }
        return;
    case PhotoFile::Outcome::Read:
        break;
    }

    // From here on the new photo is the one in use. What was known of the old one's bands and
    // damage is dropped first, since it would otherwise be applied to the new picture.
    rgb_ = loaded.rgb;
    colourless_ = loaded.colourless;
    known_.clear();
    notice_.clear();
    if (file.damaged) {
        // Kept in notice_ rather than just shown, so that ShowMessage can put it before every
        // later message about this photo. The name is used only for a file; pasted, dropped and
        // nameless images have texts of their own.
        notice_ = !data && !name.isEmpty() ? Texts::PhotoDamaged().arg(name)
                  : pasted                 ? Texts::PastedImageDamaged()
                  : data                   ? Texts::DroppedImageDamaged()
                                           : Texts::ImageDamaged();
    }
    Photo->setPhoto(file.image);
    // Emptied before the list, because clearing the list can report a change of row, which runs
    // ShowSwatches; that must not find the old photo's readings.
    readings_.clear();
    ReadingList->clear();
    ShowSwatches();
    if (colourless_) {
        // Without colours there is nothing to read, so an answer that still arrives for this job
        // is not awaited and is dropped.
        reading_ = 0;
        ShowMessage(Texts::PhotoColourless());
    } else {
        // The automatic reading answers under the number of the load that brought the photo, so
        // LineRead can match it without a second job being started here.
        reading_ = loaded.job;
        readingFound_ = true;
        ShowMessage(Texts::ReadingPhoto());
    }
}

// Takes in a finished reading, either along the user's line or from the automatic search. A line
// drawn during the search changes reading_, so the search's late answer cannot overwrite what the
// user asked for.
void TPhotoBox::LineRead(const PhotoWork::Read &read)
{
    if (read.job != reading_) {
        return;
    }
    reading_ = 0;
    if (!read.automatic) {
        ShowReadings(read.readings);
        return;
    }
    QList<QLineF> candidates;
    for (const PhotoWork::Line &line : read.candidates) {
        candidates << QLineF(line.first.x, line.first.y, line.second.x, line.second.y);
    }
    Photo->setCandidates(candidates);
    if (!read.line) {
        // Clears the list and swatches and leaves a message about missing bands; the next call
        // replaces it with the real cause, that no line was settled on.
        ShowReadings({});
        ShowMessage(candidates.isEmpty() ? Texts::NoBodyFound() : Texts::NoSureBody());
        return;
    }
    Photo->setLine({read.line->first.x, read.line->first.y},
                   {read.line->second.x, read.line->second.y});
    ShowReadings(read.readings);
    // With a line but no readings, the message ShowReadings has just set is the right one and
    // stays.
    if (!readings_.empty()) {
        ShowMessage(candidates.size() > 1 ? Texts::LineFoundWithOthers() : Texts::LineFound());
    }
}

// For messages about the photo shown: the damage notice, if there is one, comes first. The space
// goes in only when both parts have text, so an empty text leaves the notice alone.
void TPhotoBox::ShowMessage(const QString &text)
{
    ShowRefusal(notice_.isEmpty() || text.isEmpty() ? notice_ + text
                                                    : notice_ + QLatin1Char(' ') + text);
}

// Shows the text by itself, without the damage notice, which suits loads that have not replaced
// the photo.
void TPhotoBox::ShowRefusal(const QString &text)
{
    PhotoMessage->setValue(text);
    // The layout gives the message the height its lines take, so none is cut off however the
    // window was sized before.
    // (An empty label has no height for a width: -1.)
    PhotoMessage->setMinimumHeight(std::max(PhotoMessage->heightForWidth(kSideWidth), 0));
}

// Asks for a new reading along the line now on the photo, with the colours the user has named and
// the current model. With no photo or no line it does nothing, so its callers need not check. The
// new job number makes the answer to an earlier reading stale.
void TPhotoBox::ReadAlongLine()
{
    if (!rgb_ || !Photo->hasLine()) {
        return;
    }
    if (colourless_) {
        ShowMessage(Texts::PhotoColourless());
        return;
    }
    const QPointF from = Photo->lineFrom(), to = Photo->lineTo();
    reading_ = Work->ReadAlong(rgb_, {{from.x(), from.y()}, {to.x(), to.y()}}, known_, model_);
    // Marks the awaited answer as that of a line and not of the search, which PhotoLoaded needs to
    // know when it decides whether to give it up.
    readingFound_ = false;
}

void TPhotoBox::ShowReadings(std::vector<tsvetolin::PhotoReading> readings)
{
    readings_ = std::move(readings);
    ReadingList->clear();
    for (const tsvetolin::PhotoReading &reading : readings_) {
        // A marking that cannot be put into words still gets a row, an empty one. Row n of the
        // list must stand for readings_[n], as the swatches and «Применить» look readings up by
        // row.
        const auto line = tsvetolin::ComposeBands(reading.marking);
        // Once the person has told a colour, how sure the reader is says nothing of theirs.
        ReadingList->addItem(
            QString::fromStdString(line.value_or(std::string())) +
            (known_.empty() ? QStringLiteral(" — ") + Sureness(reading) : QString()));
    }
    if (!readings_.empty()) {
        // Also selects the row, which enables «Применить» for the first reading.
        ReadingList->setCurrentRow(0);
    }
    // Setting the row may have done this already, but with no readings no row is set, and the old
    // swatches must go all the same.
    ShowSwatches();
    // The message kept for after the reading is taken out as it is shown, so it appears once and
    // not with every later reading.
    ShowMessage(readings_.empty() ? Texts::NoBandsFound() : std::exchange(afterReading_, {}));
}

// Draws one swatch for each band of the current reading that has a colour entry, and rebuilds
// swatchBands_ beside it. The two lists run in step: if the second band has no entry, swatch 1,
// counted from 0, is the third band. SwatchPressed depends on this to get from a button back to
// its band.
void TPhotoBox::ShowSwatches()
{
    QList<PhotoView::Swatch> swatches;
    swatchBands_.clear();
    // The list gives -1 when no row is current; the first reading is used then. If there are no
    // readings, the test below fails and the swatches are cleared.
    const int row = std::max(0, ReadingList->currentRow());
    if (std::size_t(row) < readings_.size()) {
        const tsvetolin::PhotoReading &reading = readings_[std::size_t(row)];
        for (const tsvetolin::Band band : tsvetolin::BandsOf(reading.marking.bandCount)) {
            const auto b = static_cast<std::size_t>(band);
            if (const auto *entry = tsvetolin::BandEntryAt(band, reading.marking.positions[b])) {
                const QString colour = QString::fromUtf8(tsvetolin::ColourName(entry->colour));
                swatches.append({reading.places[b],
                                 QColor::fromRgb(tsvetolin::ColourRgb(entry->colour)),
                                 Texts::SwatchName(int(swatches.size()) + 1, colour)});
                swatchBands_.push_back(band);
            }
        }
    }
    Photo->setSwatches(swatches);
    // Has to follow setSwatches, as it works on the buttons for the new swatches. The chain runs
    // from OpenButton through each swatch to ReadingList; with no swatches it joins the two
    // directly again.
    QWidget *before = OpenButton;
    for (QToolButton *button : Photo->swatchButtons()) {
        button->setAccessibleDescription(Texts::SwatchHint());
        setTabOrder(before, button);
        before = button;
    }
    setTabOrder(before, ReadingList);
}

// Offers the colours for one band in a menu. The user's choice is recorded as known for that place
// on the line, taught to the camera and followed by a new reading.
void TPhotoBox::SwatchPressed(int index)
{
    const int row = std::max(0, ReadingList->currentRow());
    if (std::size_t(row) >= readings_.size() || std::size_t(index) >= swatchBands_.size()) {
        return;
    }
    const tsvetolin::PhotoReading reading = readings_[std::size_t(row)];
    const tsvetolin::Band band = swatchBands_[std::size_t(index)];
    const auto b = static_cast<std::size_t>(band);
    const auto *current = tsvetolin::BandEntryAt(band, reading.marking.positions[b]);
    // popup returns at once, so the menu has to outlive this method; it is deleted when it closes.
    // The actions hold copies of the place and colour, as readings_ may have been replaced by the
    // time one is chosen.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SwatchColours"));
    menu->setAccessibleName(Texts::SwatchMenu(index + 1));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The colour read, the band's next likeliest colours up to three, then the rest.
    std::vector<tsvetolin::Colour> order(reading.likeliest[b].begin(), reading.likeliest[b].end());
    if (current) {
        // Moves the colour read to the front and keeps the others in order of likelihood: red,
        // brown, orange with brown read becomes brown, red, orange.
        std::stable_partition(order.begin(), order.end(),
                              [current](tsvetolin::Colour c) { return c == current->colour; });
    }
    int offered = 0;
    for (const tsvetolin::Colour colour : order) {
        // Colours this band cannot have are passed over before the count, so they use up none of
        // the places above the separator.
        if (!tsvetolin::PositionOfColour(band, colour)) {
            continue;
        }
        // The count is compared before it is raised: the first three colours see 0, 1 and 2, the
        // fourth sees 3 and gets the separator above it. With three or fewer there is none.
        if (offered++ == 3) {
            menu->addSeparator();
        }
        QAction *action = menu->addAction(ColourSwatch(tsvetolin::ColourRgb(colour)),
                                          QString::fromUtf8(tsvetolin::ColourName(colour)));
        action->setCheckable(true);
        action->setChecked(current && current->colour == colour);
        const double place = reading.places[b];
        connect(action, &QAction::triggered, this, [this, place, colour] {
            // Keeps one colour for a place: an earlier choice for the same band is removed before
            // the new one is added. Places are doubles, hence the comparison with a small
            // tolerance.
            std::erase_if(known_, [place](const tsvetolin::KnownBand &k) {
                return std::abs(k.place - place) < 1e-9;
            });
            known_.push_back({place, colour});
            // The colour the person named is this camera's look of it.
            TeachChosenProfile({{place, colour}});
            ReadAlongLine();
        });
    }
    // value gives null for an index out of range, and the menu then opens at the pointer instead
    // of under the button.
    QToolButton *button = Photo->swatchButtons().value(index);
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

// Teaches the chosen camera the colours of the selected reading, then announces its marking. The
// line is not read again, so the list stays as the user saw it.
void TPhotoBox::ApplyButtonClick()
{
    const QList<QListWidgetItem *> chosen = ReadingList->selectedItems();
    const int row = chosen.isEmpty() ? -1 : ReadingList->row(chosen.front());
    if (row < 0 || std::size_t(row) >= readings_.size()) {
        return;
    }
    const tsvetolin::PhotoReading &reading = readings_[std::size_t(row)];
    // A reading the person takes is this camera's look of its colours.
    std::vector<tsvetolin::KnownBand> bands;
    // Bands without a colour entry are left out, since they have no colour to teach.
    for (const tsvetolin::Band band : tsvetolin::BandsOf(reading.marking.bandCount)) {
        const auto b = static_cast<std::size_t>(band);
        if (const auto *entry = tsvetolin::BandEntryAt(band, reading.marking.positions[b])) {
            bands.push_back({reading.places[b], entry->colour});
        }
    }
    TeachChosenProfile(bands);
    emit ReadingChosen(reading.marking);
}

// The focus handler has this window as its context, but Qt would drop that connection only in
// QObject's own destructor, when the members the handler uses are already gone. Hence the explicit
// disconnect.
TPhotoBox::~TPhotoBox()
{
    // Closing the window moves the focus while its widgets go: nothing of it is to answer then.
    disconnect(focusFollower_);
}

// Rebuilds the box from the profiles. Row 0 is the choice of no calibration and the names follow
// from row 1, which is what CameraChosen counts on.
void TPhotoBox::FillCameraBox()
{
    CameraBox->clear();
    CameraBox->addItem(Texts::NoCalibration());
    CameraBox->addItems(profiles_.Names());
    CameraBox->setCurrentIndex(
        profiles_.Current().isEmpty() ? 0 : CameraBox->findText(profiles_.Current()));
}

void TPhotoBox::CameraChosen(int index)
{
    // An empty name stands for no calibration here and wherever Current is tested.
    profiles_.SetCurrent(index <= 0 ? QString() : CameraBox->itemText(index));
    // Rebuilds the model, so it must come before the reading below, which would otherwise use the
    // previous camera's.
    ProfilesChanged();
    ReadAlongLine();
}

// Gives the current profile, or asks for a new one if none is chosen. NewProfileClick makes what
// it adds current, so an empty result means the user gave up, and callers must stop there.
QString TPhotoBox::ProfileToTeach()
{
    if (!profiles_.Current().isEmpty()) {
        return profiles_.Current();
    }
    NewProfileClick();
    return profiles_.Current();
}

void TPhotoBox::NewProfileClick()
{
    bool ok = false;
    QString name =
        QInputDialog::getText(this, Texts::ProfileNameTitle(), Texts::ProfileNamePrompt(),
                              QLineEdit::Normal, Texts::DefaultProfileName(), &ok);
    // Repeats until a name is accepted or the user cancels. A refused name that is not blank is
    // treated as taken and offered again for editing; a blank one ends the matter without a
    // message.
    while (ok && !profiles_.Add(name)) {
        if (name.trimmed().isEmpty()) {
            return;
        }
        name = QInputDialog::getText(this, Texts::ProfileNameTitle(),
                                     Texts::ProfileNameTaken() + QLatin1Char('\n') +
                                         Texts::ProfileNamePrompt(),
                                     QLineEdit::Normal, name, &ok);
    }
    if (!ok) {
        return;
    }
    // The name is trimmed to match the stored one, as spaces typed around it would make it another
    // name.
    profiles_.SetCurrent(name.trimmed());
    FillCameraBox();
    ProfilesChanged();
}

void TPhotoBox::RenameProfileClick()
{
    const QString current = profiles_.Current();
    if (current.isEmpty()) {
        return;
    }
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, Texts::ProfileNameTitle(), Texts::ProfileNamePrompt(),
                              QLineEdit::Normal, current, &ok);
    // The same name, give or take spaces at its ends, is no change, so nothing is saved and no
    // message about a taken name appears.
    if (!ok || name.trimmed() == current) {
        return;
    }
    if (!profiles_.Rename(current, name)) {
        ShowMessage(Texts::ProfileNameTaken());
        return;
    }
    FillCameraBox();
    ProfilesChanged();
}

// Gives the current profile's name once the user has agreed to the question. An empty result
// covers both having no profile and any answer but Yes, closing the box included, so callers need
// one test.
QString TPhotoBox::ConfirmedProfile(const QString &question)
{
    const QString current = profiles_.Current();
    // What is learnt is not to be lost to a quick Enter: «Нет» is the default.
    if (current.isEmpty() ||
        QMessageBox::question(this, Texts::ProfileNameTitle(), question.arg(current),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
        return {};
    }
    return current;
}

void TPhotoBox::ClearProfileClick()
{
    const QString current = ConfirmedProfile(Texts::ConfirmClearProfile());
    if (current.isEmpty()) {
        return;
    }
    profiles_.Clear(current);
    // The names are the same, so the box is not refilled; the samples are not, so the model is
    // rebuilt before the line is read again.
    ProfilesChanged();
    ReadAlongLine();
}

void TPhotoBox::RemoveProfileClick()
{
    const QString current = ConfirmedProfile(Texts::ConfirmRemoveProfile());
    if (current.isEmpty()) {
        return;
    }
    profiles_.Remove(current);
    // The removed name has to leave the box, and the selection has to follow whatever profile is
    // current now.
    FillCameraBox();
    ProfilesChanged();
    ReadAlongLine();
}

// Teaches a camera from a part whose value the user types. The checks run from cheapest to most
// intrusive: photo and line, then the value, then samples along the line, and only then a question
// about a profile. A failure at any of them leaves the profiles unchanged.
void TPhotoBox::TeachButtonClick()
{
    const QString typed = KnownValueEdit->text();
    if (!rgb_ || !Photo->hasLine()) {
        ShowMessage(Texts::TeachNeedsLine());
        return;
    }
    // The first reading's band count decides how the typed value is laid out in colours; with no
    // readings, four bands are assumed.
    const int bandCount = readings_.empty() ? 4 : readings_.front().marking.bandCount;
    const tsvetolin::ValueEntryResult entry =
        tsvetolin::ReadValueEntry(typed.toStdString(), bandCount);
    if (!entry.choice) {
        ShowMessage(QString::fromStdString(entry.message));
        return;
    }
    // The colours the value has; a band it leaves open (a tolerance not typed) teaches nothing.
    std::vector<std::optional<tsvetolin::Colour>> colours;
    for (const tsvetolin::Band band : tsvetolin::BandsOf(entry.choice->bandCount)) {
        const auto *known =
            tsvetolin::BandEntryAt(band, entry.choice->positions[static_cast<std::size_t>(band)]);
        // An open band still takes its place in the list. Leaving it out would shift the colours
        // after it onto the wrong bands of the line.
        colours.push_back(known ? std::optional{known->colour} : std::nullopt);
    }
    const QPointF from = Photo->lineFrom(), to = Photo->lineTo();
    // Works without a chosen profile too, by falling back to the fitted model. A first lesson can
    // so be taken before there is a profile to put it in.
    const auto samples = tsvetolin::photo::CalibrationSamplesAlong(
        *rgb_, {from.x(), from.y()}, {to.x(), to.y()}, colours,
        model_ ? *model_ : tsvetolin::photo::FittedColourModel());
    // Tested before ProfileToTeach, so the user is not asked to name a profile for a line that has
    // nothing to teach.
    if (samples.empty()) {
        ShowMessage(Texts::TeachNothingAlong().arg(typed.trimmed()));
        return;
    }
    const QString profile = ProfileToTeach();
    if (profile.isEmpty()) {
        return;
    }
    const QString unsaved = Teach(profile, samples);
    // What the profile holds now, colour by colour in the lists' order.
    const auto &all = profiles_.Samples(profile);
    QStringList names;
    // The multiplier's table serves only for the order of colours. A colour is named if at least
    // one sample has it, so five samples of red give one «red».
    for (const tsvetolin::BandEntry &e : tsvetolin::BandTable(tsvetolin::Band::Multiplier)) {
        if (std::any_of(all.begin(), all.end(),
                        [&e](const auto &s) { return s.colour == e.colour; })) {
            names << QString::fromUtf8(tsvetolin::ColourName(e.colour));
        }
    }
    // Colours the user named are dropped, so the new reading rests on what the camera has learnt,
    // and the list shows its sureness again.
    known_.clear();
    ReadAlongLine();
    // Said now, and again once the photo is read anew with what was learnt.
    afterReading_ = Texts::Taught().arg(all.size()).arg(names.join(QStringLiteral(", ")));
    // The assignment above has replaced the save error that ProfilesChanged left in afterReading_,
    // so it is added again on a line of its own.
    if (!unsaved.isEmpty()) {
        afterReading_ += QLatin1Char('\n') + unsaved;
    }
    ShowMessage(afterReading_);
}

// Stores the samples and lets the change take effect. The result is the text about a failed save,
// or empty if all went well; with no samples nothing is stored or saved.
QString TPhotoBox::Teach(const QString &profile,
                         const std::vector<tsvetolin::photo::CalibrationSample> &samples)
{
    if (samples.empty()) {
        return {};
    }
    profiles_.Teach(profile, samples);
    return ProfilesChanged();
}

// The common end of every change to the profiles made in this window: saves them, then rebuilds
// the model. A failed save is reported but does not stop the rebuild, so what was learnt still
// works while the window lives. Reading the line again is left to the caller, as not every change
// calls for it.
QString TPhotoBox::ProfilesChanged()
{
    QString error;
    QString unsaved;
    if (!profiles_.Save(error)) {
        // Said now, and kept through the reading the change sets off.
        unsaved = Texts::ProfilesNotSaved().arg(error);
        afterReading_ = unsaved;
        ShowMessage(unsaved);
    }
    UseChosenModel();
    return unsaved;
}

// Null stands for no calibration. A new const model is made each time instead of changing the old
// one, so whoever still holds the earlier pointer keeps a model that does not change under them.
void TPhotoBox::UseChosenModel()
{
    model_ = profiles_.Current().isEmpty()
                 ? nullptr
                 : std::make_shared<const tsvetolin::photo::ColourModel>(profiles_.Model());
}

// The quiet way of teaching, a by-product of correcting or applying. Without a photo, a line or a
// chosen profile it does nothing and asks nothing, unlike TeachButtonClick. The places of the
// bands are known here, so samples are taken at them rather than looked for along the line.
// Teach's result can be ignored, since ProfilesChanged has already shown a failed save.
void TPhotoBox::TeachChosenProfile(const std::vector<tsvetolin::KnownBand> &bands)
{
    if (!rgb_ || !Photo->hasLine() || profiles_.Current().isEmpty()) {
        return;
    }
    const QPointF from = Photo->lineFrom(), to = Photo->lineTo();
    Teach(profiles_.Current(), tsvetolin::photo::CalibrationSamplesAt(*rgb_, {from.x(), from.y()},
                                                                      {to.x(), to.y()}, bands));
}
