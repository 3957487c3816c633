#include "Unit4.h"

#include "FormLook.h"
#include "PhotoFile.h"
#include "PhotoView.h"
#include "Texts.h"
#include "ValueLabel.h"
#include "core/band_tables.h"
#include "core/result_composer.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The column beside the photo: the hint, the readings and the message.
constexpr int kSideWidth = 260;

tsvetolin::RgbImage ToRgb(const QImage &photo)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    tsvetolin::RgbImage image{rgb.width(), rgb.height(), {}};
    image.rgb.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *line = rgb.constScanLine(y);
        image.rgb.insert(image.rgb.end(), line, line + std::size_t(rgb.width()) * 3);
    }
    return image;
}

QString Sureness(double confidence)
{
    switch (tsvetolin::SurenessOf(confidence)) {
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

TPhotoBox::TPhotoBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PhotoBox"));
    setWindowTitle(Texts::PhotoTitle());
    ApplyFormLook(this);
    setModal(false);
    setAcceptDrops(true);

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
    ApplyButton->setEnabled(false);

    auto *side = new QVBoxLayout;
    side->addWidget(hint);
    side->addWidget(OpenButton);
    side->addWidget(readingsCaption);
    side->addWidget(ReadingList, 1);
    side->addWidget(PhotoMessage);
    side->addWidget(ApplyButton);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Photo, 1);
    layout->addLayout(side);
    hint->setMaximumWidth(kSideWidth);
    ReadingList->setMaximumWidth(kSideWidth);
    setTabOrder(OpenButton, ReadingList);
    setTabOrder(ReadingList, ApplyButton);

    connect(OpenButton, &QPushButton::clicked, this, &TPhotoBox::OpenButtonClick);
    connect(ApplyButton, &QPushButton::clicked, this, &TPhotoBox::ApplyButtonClick);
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
    auto *paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, &TPhotoBox::PasteClick);
}

void TPhotoBox::OpenButtonClick()
{
    const QString path = QFileDialog::getOpenFileName(this, Texts::OpenPhotoTitle(), QString(),
                                                      Texts::PhotoFilter());
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

void TPhotoBox::OpenFile(const QString &path)
{
    const PhotoFile file = ReadPhotoFile(path);
    // A name of any length fits on one line of the message.
    const QString name = PhotoMessage->fontMetrics().elidedText(QFileInfo(path).fileName(),
                                                                Qt::ElideMiddle, kSideWidth - 8);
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
    case PhotoFile::Outcome::Unreadable:
        ShowRefusal(Texts::PhotoUnreadable().arg(name + QStringLiteral(" (") + file.error +
                                                 QLatin1Char(')')));
        return;
    case PhotoFile::Outcome::Read:
        break;
    }
    ShowPhoto(file.image, file.damaged ? Texts::PhotoDamaged().arg(name) : QString());
}

// A picture, or a file of one, pasted or dropped.
bool TPhotoBox::HoldsPhoto(const QMimeData *data)
{
    return data && (data->hasImage() || (data->hasUrls() && data->urls().front().isLocalFile()));
}

void TPhotoBox::TakePhoto(const QMimeData *data, const QString &unreadable)
{
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) {
            ShowPhoto(image);
            return;
        }
        // Image data that does not decode (or would take too much memory): the file it came
        // from, where there is one, else the photo shown stays.
        if (!(data->hasUrls() && data->urls().front().isLocalFile())) {
            ShowRefusal(unreadable);
            return;
        }
    }
    OpenFile(data->urls().front().toLocalFile());
}

void TPhotoBox::PasteClick()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (HoldsPhoto(data)) {
        TakePhoto(data, Texts::PastedImageUnreadable());
    } else {
        ShowRefusal(Texts::NoPhotoOnClipboard());
    }
}

void TPhotoBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (HoldsPhoto(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TPhotoBox::dropEvent(QDropEvent *event)
{
    if (HoldsPhoto(event->mimeData())) {
        TakePhoto(event->mimeData(), Texts::DroppedImageUnreadable());
        event->acceptProposedAction();
    }
}

void TPhotoBox::ShowPhoto(const QImage &photo, const QString &notice)
{
    rgb_ = ToRgb(photo);
    known_.clear();
    notice_ = notice;
    Photo->setPhoto(photo);
    if (const auto body = tsvetolin::FindResistorBody(rgb_)) {
        Photo->setLine({body->first.x, body->first.y}, {body->second.x, body->second.y});
        ReadAlongLine();
        if (!readings_.empty()) {
            ShowMessage(Texts::LineFound());
        }
    } else {
        readings_.clear();
        ReadingList->clear();
        ShowMessage(Texts::NoBodyFound());
    }
}

void TPhotoBox::ShowMessage(const QString &text)
{
    ShowRefusal(notice_.isEmpty() || text.isEmpty() ? notice_ + text
                                                    : notice_ + QLatin1Char(' ') + text);
}

void TPhotoBox::ShowRefusal(const QString &text)
{
    PhotoMessage->setValue(text);
    // The layout gives the message the height its lines take, so none is cut off however the
    // window was sized before.
    // (An empty label has no height for a width: -1.)
    PhotoMessage->setMinimumHeight(std::max(PhotoMessage->heightForWidth(kSideWidth), 0));
}

void TPhotoBox::ReadAlongLine()
{
    const QPointF from = Photo->lineFrom(), to = Photo->lineTo();
    readings_ = tsvetolin::ReadBandsAlong(rgb_, {from.x(), from.y()}, {to.x(), to.y()}, known_);
    ReadingList->clear();
    for (const tsvetolin::PhotoReading &reading : readings_) {
        const auto line = tsvetolin::ComposeBands(reading.marking);
        ReadingList->addItem(QString::fromStdString(line.value_or(std::string())) +
                             QStringLiteral(" — ") + Sureness(reading.confidence));
    }
    if (!readings_.empty()) {
        ReadingList->setCurrentRow(0);
    }
    ShowSwatches();
    ShowMessage(readings_.empty() ? Texts::NoBandsFound() : QString());
}

void TPhotoBox::ShowSwatches()
{
    QList<PhotoView::Swatch> swatches;
    swatchBands_.clear();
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
    QWidget *before = OpenButton;
    for (QToolButton *button : Photo->swatchButtons()) {
        button->setAccessibleDescription(Texts::SwatchHint());
        setTabOrder(before, button);
        before = button;
    }
    setTabOrder(before, ReadingList);
}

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
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SwatchColours"));
    menu->setAccessibleName(Texts::SwatchMenu(index + 1));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The colour read, the band's next likeliest colours up to three, then the rest.
    std::vector<tsvetolin::Colour> order(reading.likeliest[b].begin(), reading.likeliest[b].end());
    if (current) {
        std::stable_partition(order.begin(), order.end(),
                              [current](tsvetolin::Colour c) { return c == current->colour; });
    }
    int offered = 0;
    for (const tsvetolin::Colour colour : order) {
        const auto table = tsvetolin::BandTable(band);
        if (std::none_of(table.begin(), table.end(),
                         [colour](const tsvetolin::BandEntry &e) { return e.colour == colour; })) {
            continue;
        }
        if (offered++ == 3) {
            menu->addSeparator();
        }
        QAction *action = menu->addAction(QString::fromUtf8(tsvetolin::ColourName(colour)));
        action->setCheckable(true);
        action->setChecked(current && current->colour == colour);
        const double place = reading.places[b];
        connect(action, &QAction::triggered, this, [this, place, colour] {
            std::erase_if(known_, [place](const tsvetolin::KnownBand &k) {
                return std::abs(k.place - place) < 1e-9;
            });
            known_.push_back({place, colour});
            ReadAlongLine();
        });
    }
    QToolButton *button = Photo->swatchButtons().value(index);
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void TPhotoBox::ApplyButtonClick()
{
    const QList<QListWidgetItem *> chosen = ReadingList->selectedItems();
    const int row = chosen.isEmpty() ? -1 : ReadingList->row(chosen.front());
    if (row < 0 || std::size_t(row) >= readings_.size()) {
        return;
    }
    emit ReadingChosen(readings_[std::size_t(row)].marking);
}
