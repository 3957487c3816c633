#include "Unit1.h"

#include "ColourSelector.h"
#include "FormLook.h"
#include "ResistorView.h"
#include "Texts.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "ValueLabel.h"
#include "core/band_reading.h"
#include "core/band_tables.h"
#include "core/marking.h"
#include "core/details.h"
#include "core/result_composer.h"
#include "core/value_entry.h"

#include <QAction>
#include <QFont>
#include <QGuiApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

using tsvetolin::Band;

namespace {

constexpr Band kAllBands[] = {Band::FirstDigit, Band::SecondDigit, Band::ThirdDigit,
                              Band::Multiplier, Band::Tolerance,   Band::TemperatureCoefficient};

QString FromLine(const std::optional<std::string> &line)
{
    return line ? QString::fromStdString(*line) : QString();
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::ProgramName());
    ApplyFormLook(this);

    // Qt lays out a new line edit's empty text in the application's font before it takes the
    // window's: with the window's font as the application's while the controls are built,
    // start-up loads one font size, not two. (QApplication::setFont would also drop the fonts
    // the desktop gives menus and tooltips.)
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(font());
    CreateControls();
    QGuiApplication::setFont(applicationFont);
    bands_ = {{{ComboBox1, Label1, nullptr},
               {ComboBox2, Label2, nullptr},
               {ComboBox3, Label3, nullptr},
               {ComboBox4, Label4, Label7},
               {ComboBox5, Label5, Label8},
               {ComboBox6, Label10, Label11}}};
    FitToFont();
    NameForScreenReaders();
    SetTabOrder();
    ConnectHandlers();
    SetBandCount(5);
    PlaceWindow();
}

void TForm1::NameForScreenReaders()
{
    ComboBox1->setRole(Texts::FirstDigitRole());
    ComboBox2->setRole(Texts::SecondDigitRole());
    ComboBox3->setRole(Texts::ThirdDigitRole());
    ComboBox4->setRole(Texts::MultiplierCaption());
    ComboBox5->setRole(Texts::ToleranceCaption());
    ComboBox6->setRole(Texts::CoefficientCaption());
    ValueEdit->setAccessibleName(Texts::ValueRole());
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             RadioButton1, RadioButton2, RadioButton3, RadioButton4, Button1, Button3, Button2,
             Button4, Button5, Button6}) {
        button->setAccessibleName(button->text());
    }
}

// The Tab key follows the screen: the band switch (one stop, at the checked mode; the arrow
// keys move within it), the selectors top to bottom, the buttons left to right, the value.
void TForm1::SetTabOrder()
{
    QWidget *const tabOrder[] = {RadioButton1, RadioButton3, RadioButton2, RadioButton4, ComboBox1,
                                 ComboBox2,    ComboBox3,    ComboBox4,    ComboBox5,    ComboBox6,
                                 Button1,      Button4,      Button5,      Button6,      Button2,
                                 Button3,      ValueEdit};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    // Enter presses a focused button, as Space does.
    for (QPushButton *button : {Button1, Button4, Button5, Button6, Button2, Button3}) {
        button->installEventFilter(this);
    }
}

// Only the checked mode is a stop of the Tab key; a click still focuses any of them.
void TForm1::FollowCheckedMode()
{
    for (QRadioButton *mode : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        mode->setFocusPolicy(mode->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TForm1::ConnectHandlers()
{
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ComboBox1, &ColourSelector::changed, this, &TForm1::ComboBox1Change);
    connect(ComboBox2, &ColourSelector::changed, this, &TForm1::ComboBox2Change);
    connect(ComboBox3, &ColourSelector::changed, this, &TForm1::ComboBox3Change);
    connect(ComboBox4, &ColourSelector::changed, this, &TForm1::ComboBox4Change);
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            RadioButton1Click();
        }
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            RadioButton2Click();
        }
    });
    connect(ComboBox5, &ColourSelector::changed, this, &TForm1::ComboBox5Change);
    connect(ComboBox6, &ColourSelector::changed, this, &TForm1::ComboBox6Change);
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            RadioButton3Click();
        }
    });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            RadioButton4Click();
        }
    });
    connect(ResistorView1, &ResistorView::bandClicked, this, &TForm1::ResistorView1BandClick);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ValueEdit, &QLineEdit::returnPressed, this, &TForm1::ValueEditReturnPressed);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!placedWithFrame_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a focused button presses it.
    if (auto *button = qobject_cast<QPushButton *>(watched);
        button && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            return true;
        }
    }
    // The frame is known once the window is on screen: pull the whole of it back in.
    if (watched == windowHandle() && event->type() == QEvent::Expose && !placedWithFrame_ &&
        windowHandle()->isExposed()) {
        placedWithFrame_ = true;
        windowHandle()->removeEventFilter(this);
        const QRect frame = geometry().marginsAdded(windowHandle()->frameMargins());
        const QPoint place = OnScreen(frame);
        if (place != frame.topLeft()) {
            move(place);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

TForm1::~TForm1()
{
    // The controls outlive this part of the window while they are torn down (a selector that
    // loses the focus confirms what was typed): nothing they report reaches it any more.
    for (QObject *control : centralWidget()->children()) {
        control->disconnect(this);
    }
}

void TForm1::SetAboutBox(TAboutBox *aboutBox)
{
    AboutBox = aboutBox;
}

void TForm1::Button3Click()
{
    close();
}

void TForm1::ComboBox1Change()
{
    BandChange(Band::FirstDigit);
}
void TForm1::ComboBox2Change()
{
    BandChange(Band::SecondDigit);
}
void TForm1::ComboBox3Change()
{
    BandChange(Band::ThirdDigit);
}
void TForm1::ComboBox4Change()
{
    BandChange(Band::Multiplier);
}
void TForm1::ComboBox6Change()
{
    BandChange(Band::TemperatureCoefficient);
}

void TForm1::ComboBox5Change()
{
    BandChange(Band::Tolerance);
}

void TForm1::RadioButton1Click()
{
    SetBandCount(4);
}

void TForm1::RadioButton2Click()
{
    SetBandCount(5);
}

void TForm1::RadioButton3Click()
{
    SetBandCount(3);
}

void TForm1::RadioButton4Click()
{
    SetBandCount(6);
}

int TForm1::BandCount() const
{
    return bandCount_;
}

// Each band mode: the switch that shows it and its "Определить". Which bands it uses is the
// core's to say (BandsOf).
struct TForm1::Mode
{
    int bands;
    QRadioButton *TForm1::*radio;
    QPushButton *TForm1::*determine;
};

const TForm1::Mode TForm1::kModes[] = {
    {3, &TForm1::RadioButton3, &TForm1::Button5},
    {4, &TForm1::RadioButton1, &TForm1::Button4},
    {5, &TForm1::RadioButton2, &TForm1::Button1},
    {6, &TForm1::RadioButton4, &TForm1::Button6},
};

const TForm1::BandControls &TForm1::Controls(Band band) const
{
    return bands_[static_cast<std::size_t>(band)];
}

const TForm1::Mode *TForm1::ModeOf(int bands)
{
    const Mode *mode = std::find_if(std::begin(kModes), std::end(kModes),
                                    [bands](const Mode &m) { return m.bands == bands; });
    return mode == std::end(kModes) ? nullptr : mode;
}

const TForm1::Mode &TForm1::CurrentMode() const
{
    return *ModeOf(bandCount_);
}

void TForm1::SetBandCount(int bands)
{
    const Mode *mode = ModeOf(bands);
    if (!mode) {
        return;
    }
    bandCount_ = bands;
    // What the mode leaves unused is disabled and greyed, and keeps its choice and value.
    const auto used = tsvetolin::BandsOf(bands);
    for (const Band band : kAllBands) {
        const bool enabled = std::find(used.begin(), used.end(), band) != used.end();
        const BandControls &controls = Controls(band);
        for (QWidget *control : std::initializer_list<QWidget *>{
                 controls.selector, controls.fragment, controls.caption}) {
            if (control) {
                control->setEnabled(enabled);
            }
        }
    }
    // Exactly one "Определить" visible: the new one first, then the others hidden.
    (this->*(mode->determine))->setVisible(true);
    for (const Mode &other : kModes) {
        if (&other != mode) {
            (this->*(other.determine))->setVisible(false);
        }
    }
    {
        // Set from here, the switch need not call back.
        QRadioButton *radio = this->*(mode->radio);
        const QSignalBlocker quiet(radio);
        radio->setChecked(true);
    }
    FollowCheckedMode();
    BandsChanged();
}

tsvetolin::Marking TForm1::CurrentMarking() const
{
    tsvetolin::Marking marking;
    marking.bandCount = bandCount_;
    for (const Band band : kAllBands) {
        marking.at(band) = Controls(band).selector->currentIndex();
    }
    return marking;
}

// A selector's choice: its fragment, and the picture; a reading of other colours goes.
void TForm1::BandChange(Band band)
{
    const BandControls &controls = Controls(band);
    if (const auto fragment = tsvetolin::BandFragment(band, controls.selector->currentIndex())) {
        controls.fragment->setValue(
            QString::fromUtf8(fragment->data(), qsizetype(fragment->size())));
    }
    BandsChanged();
}

// A reading on show belongs to the bands it was made from: once they change, it goes.
void TForm1::BandsChanged()
{
    ClearReading();
    ResistorView1->setBands(CurrentMarking());
}

void TForm1::ClearReading()
{
    Label6->setValue(Texts::NoResult());
    for (ValueLabel *line : {DetailsRange, DetailsSeries, DetailsReverse}) {
        line->setValue(QString());
    }
}

void TForm1::Button1Click()
{
    Determine();
}

void TForm1::Button4Click()
{
    Determine();
}

// "Определить" of the mode in use: the result line of the colours chosen, or which band still
// needs one (the first, top to bottom).
void TForm1::Determine()
{
    const tsvetolin::Marking marking = CurrentMarking();
    if (const auto missing = tsvetolin::MissingBand(marking)) {
        ClearReading();
        Label6->setValue(
            Texts::NoColourChosen().arg(Controls(*missing).selector->accessibleName()));
        return;
    }
    ShowReading(marking);
}

// The result line and what it means.
void TForm1::ShowReading(const tsvetolin::Marking &marking)
{
    const auto result = tsvetolin::ComposeBands(marking);
    if (!result) {
        return;
    }
    Label6->setValue(QString::fromStdString(*result));
    const auto reading = tsvetolin::ReadBands(marking);
    DetailsRange->setValue(FromLine(reading ? tsvetolin::RangeLine(*reading) : std::nullopt));
    DetailsSeries->setValue(FromLine(reading ? tsvetolin::SeriesLine(*reading) : std::nullopt));
    DetailsReverse->setValue(FromLine(tsvetolin::ReverseLine(marking)));
}

void TForm1::ValueEditReturnPressed()
{
    if (ValueEdit->text().trimmed().isEmpty()) {
        return;
    }
    const tsvetolin::ValueEntryResult answer = tsvetolin::ReadValueEntry(
        ValueEdit->text().toStdString(), BandCount(),
        BandCount() >= 4 ? Controls(Band::Tolerance).selector->currentIndex() : -1);
    if (answer.choice) {
        ApplyBands(*answer.choice);
    }
    ShowValueAnswer(answer);
}

// What became of a typed value: a refusal looks like one; a note on the band count does not.
void TForm1::ShowValueAnswer(const tsvetolin::ValueEntryResult &answer)
{
    const QString message = QString::fromStdString(answer.message);
    switch (answer.outcome) {
    case tsvetolin::EntryOutcome::Refused:
    case tsvetolin::EntryOutcome::NotUnderstood:
        ValueMessage->setRefusal(message);
        break;
    case tsvetolin::EntryOutcome::Shown:
    case tsvetolin::EntryOutcome::BandCountChanged:
        ValueMessage->setValue(message);
        break;
    }
}

// Sets the bands as a user would: the band switch, each selector (one to keep and one with no
// colour are left as they are), then "Определить".
void TForm1::ApplyBands(const tsvetolin::Marking &marking)
{
    SetBandCount(std::clamp(marking.bandCount, 3, 6));
    for (const Band band : kAllBands) {
        if (marking.at(band) >= 0) {
            Controls(band).selector->choose(marking.at(band));
        }
    }
    Determine();
}

void TForm1::Button5Click()
{
    Determine();
}

void TForm1::Button6Click()
{
    Determine();
}

void TForm1::Button2Click()
{
    for (const BandControls &controls : bands_) {
        controls.fragment->setValue(QString());
    }
    Label6->setValue(Texts::NoResult());
    for (ValueLabel *line : {DetailsRange, DetailsSeries, DetailsReverse}) {
        line->setValue(QString());
    }
    for (const BandControls &controls : bands_) {
        controls.selector->setText(Texts::Prompt());
    }
    ValueEdit->clear();
    ValueMessage->setValue(QString());
}

void TForm1::N1Click()
{
    // Most runs never open it: the About window is made when first asked for.
    if (!AboutBox) {
        AboutBox = new TAboutBox(this);
    }
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

void TForm1::N3Click()
{
    if (!PhotoBox) {
        PhotoBox = new TPhotoBox(this);
        connect(PhotoBox, &TPhotoBox::ReadingChosen, this, &TForm1::ApplyBands);
    }
    PhotoBox->show();
    PhotoBox->raise();
    PhotoBox->activateWindow();
}

void TForm1::N2Click()
{
    // Made when first asked for, like the About window, and kept with its code when closed.
    if (!SmdBox) {
        SmdBox = new TSmdBox(this);
    }
    SmdBox->show();
    SmdBox->raise();
    SmdBox->activateWindow();
}

void TForm1::ResistorView1BandClick(int band)
{
    // The band's list, open, with the keyboard in it.
    if (band < 0 || band >= int(bands_.size())) {
        return;
    }
    ColourSelector *selector = bands_[std::size_t(band)].selector;
    if (selector->isEnabled()) {
        selector->setFocus(Qt::MouseFocusReason);
        selector->showPopup();
    }
}
