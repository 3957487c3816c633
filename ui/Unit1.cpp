#include "Unit1.h"

#include "ColourSelector.h"
#include "FormLook.h"
#include "ResistorView.h"
#include "Texts.h"
#include "Unit2.h"
#include "Unit3.h"
#include "ValueLabel.h"
#include "core/band_tables.h"
#include "core/details.h"
#include "core/result_composer.h"
#include "core/value_entry.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

using tsvetolin::Band;

namespace {

std::string Text(const QLabel *label)
{
    return label->text().toStdString();
}

void ShowFragment(Band band, const ColourSelector *selector, ValueLabel *label)
{
    if (const auto fragment = tsvetolin::BandFragment(band, selector->currentIndex())) {
        label->setValue(QString::fromUtf8(fragment->data(), qsizetype(fragment->size())));
    }
}

QString FromLine(const std::optional<std::string> &line)
{
    return line ? QString::fromStdString(*line) : QString();
}

// Puts a control at its place in the layout. A control never gets smaller than its text
// needs, so a wider fallback font grows it to the right instead of clipping the text.
template <typename Control>
Control *Place(Control *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    QSize size(width, height);
    if constexpr (std::is_base_of_v<QPushButton, Control>) {
        // Only the text counts: the style's own minimum width is no reason to grow.
        const QStyle *style = control->style();
        const int needed = control->fontMetrics().horizontalAdvance(control->text()) +
                           2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                                style->pixelMetric(QStyle::PM_DefaultFrameWidth));
        size.setWidth(std::max(width, needed));
    } else {
        size = size.expandedTo(control->sizeHint());
    }
    control->setGeometry(QRect(QPoint(left, top), size));
    return control;
}

ValueLabel *AutoLabel(QWidget *parent, const char *name, int left, int top, const QString &role)
{
    return Place(new ValueLabel(role, parent), name, left, top, 0, 13);
}

// The room the widest fragment of a band takes in a label with these metrics.
int WidestFragment(Band band, const QFontMetrics &metrics)
{
    int widest = 0;
    for (const auto &entry : tsvetolin::BandTable(band)) {
        const QString fragment = QString::fromLatin1(entry.fragment.data(),
                                                     static_cast<qsizetype>(entry.fragment.size()));
        widest = std::max(widest, metrics.horizontalAdvance(fragment));
    }
    return widest;
}

// Moves each control right, where needed, so that it starts clear of the one before it.
void KeepApart(std::initializer_list<QWidget *> leftToRight, int gap)
{
    const QWidget *previous = nullptr;
    for (QWidget *control : leftToRight) {
        if (previous) {
            control->move(std::max(control->x(), previous->geometry().right() + 1 + gap),
                          control->y());
        }
        previous = control;
    }
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::ProgramName());
    ApplyFormLook(this);

    CreateControls();
    FitToFont();
    NameForScreenReaders();
    SetTabOrder();
    ConnectHandlers();
    SetBandCount(5);
    PlaceWindow();
}

// The controls at their places in the layout, with their texts.
void TForm1::CreateControls()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(area);

    RadioButton1 =
        Place(new QRadioButton(Texts::FourBands(), area), "RadioButton1", 32, 16, 81, 17);
    RadioButton2 =
        Place(new QRadioButton(Texts::FiveBands(), area), "RadioButton2", 32, 48, 81, 17);
    RadioButton2->setChecked(true);
    // Three and six bands, in a second column beside four and five.
    RadioButton3 =
        Place(new QRadioButton(Texts::ThreeBands(), area), "RadioButton3", 120, 16, 81, 17);
    RadioButton4 =
        Place(new QRadioButton(Texts::SixBands(), area), "RadioButton4", 120, 48, 81, 17);

    // All five selectors are alike: their height is asked of the style once.
    int selectorHeight = 0;
    const auto selector = [area, &selectorHeight](Band band, const char *name, int top) {
        auto *combo = new ColourSelector(band, area);
        combo->setObjectName(QLatin1String(name));
        if (selectorHeight == 0) {
            selectorHeight = std::max(21, combo->minimumSizeHint().height());
        }
        combo->setGeometry(32, top, 145, selectorHeight);
        combo->setText(Texts::Prompt());
        return combo;
    };
    ComboBox1 = selector(Band::FirstDigit, "ComboBox1", 80);
    ComboBox2 = selector(Band::SecondDigit, "ComboBox2", 112);
    ComboBox3 = selector(Band::ThirdDigit, "ComboBox3", 144);
    ComboBox4 = selector(Band::Multiplier, "ComboBox4", 176);
    ComboBox5 = selector(Band::Tolerance, "ComboBox5", 208);
    // The sixth band, in the free space right of the figures: caption, list, fragment.
    // The sixth band in the free space right of the first figure: caption, list, and the
    // fragment under the list (a row has no room for all three). Moved right in FitToFont.
    ComboBox6 = selector(Band::TemperatureCoefficient, "ComboBox6", 80);
    ComboBox6->move(248, ComboBox6->y());
    ComboBox6->setEnabled(false);

    Label1 = AutoLabel(area, "Label1", 192, 80, Texts::FirstDigitRole());
    Label2 = AutoLabel(area, "Label2", 192, 112, Texts::SecondDigitRole());
    Label3 = AutoLabel(area, "Label3", 192, 144, Texts::ThirdDigitRole());
    Label4 = AutoLabel(area, "Label4", 192, 176, Texts::MultiplierCaption());
    Label5 = AutoLabel(area, "Label5", 192, 208, Texts::ToleranceCaption());
    Label10 = AutoLabel(area, "Label10", 248, 112, Texts::CoefficientCaption());

    Label6 = AutoLabel(area, "Label6", 34, 240, Texts::NoResult());
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setValue(Texts::NoResult());
    Label6->makeCopyable();

    Button1 = Place(new QPushButton(Texts::Determine(), area), "Button1", 40, 264, 75, 25);
    Button3 = Place(new QPushButton(Texts::Exit(), area), "Button3", 256, 264, 75, 25);
    Label7 = Place(new QLabel(Texts::MultiplierCaption(), area), "Label7", 248, 176, 58, 13);
    Label7->setBuddy(ComboBox4);
    Label8 = Place(new QLabel(Texts::ToleranceCaption(), area), "Label8", 248, 208, 38, 13);
    Label8->setBuddy(ComboBox5);
    Button2 = Place(new QPushButton(Texts::Reset(), area), "Button2", 152, 264, 75, 25);
    Label11 = Place(new QLabel(Texts::CoefficientCaption(), area), "Label11", 218, 80, 0, 13);
    Label11->setBuddy(ComboBox6);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    N1 = MainMenu1->addAction(Texts::About());
    N1->setObjectName(QStringLiteral("N1"));
    N2 = MainMenu1->addAction(Texts::SmdTitle());
    N2->setObjectName(QStringLiteral("N2"));

    Button4 = Place(new QPushButton(Texts::Determine(), area), "Button4", 40, 264, 75, 25);
    Button4->setVisible(false);
    // One "Определить" per band mode, all at one place; the visible one tells the mode.
    Button5 = Place(new QPushButton(Texts::Determine(), area), "Button5", 40, 264, 75, 25);
    Button5->setVisible(false);
    Button6 = Place(new QPushButton(Texts::Determine(), area), "Button6", 40, 264, 75, 25);
    Button6->setVisible(false);

    // The free corner right of the band switch, above the fragment labels.
    ResistorView1 = Place(new ResistorView(area), "ResistorView1", 136, 10, 232, 60);

    for (QPushButton *button : {Button1, Button3, Button2, Button4, Button5, Button6}) {
        button->setAutoDefault(false);
    }

    // What the reading means, under the buttons; empty until "Определить" has a result.
    DetailsRange = AutoLabel(area, "DetailsRange", 34, 300, Texts::RangeRole());
    DetailsRange->makeCopyable();
    DetailsSeries = AutoLabel(area, "DetailsSeries", 34, 320, Texts::SeriesRole());
    DetailsSeries->makeCopyable();
    DetailsReverse = AutoLabel(area, "DetailsReverse", 34, 340, Texts::ReverseRole());
    // With six bands the line names the coefficient too, and may need a second line.
    DetailsReverse->wrapWithin(
        QSize(386 - 34 - 8, 2 * DetailsReverse->fontMetrics().lineSpacing()));

    // A value typed in, in one row under the details, and what became of it under that.
    const int rowTop = DetailsReverse->geometry().bottom() + 1 + 6;
    Label9 = Place(new QLabel(Texts::ValueCaption(), area), "Label9", 34, rowTop + 4, 0, 13);
    ValueEdit = new QLineEdit(area);
    ValueEdit->setObjectName(QStringLiteral("ValueEdit"));
    ValueEdit->setPlaceholderText(Texts::ValuePlaceholder());
    ValueEdit->setMaxLength(64);
    ValueEdit->setGeometry(Label9->geometry().right() + 1 + 6, rowTop, 200,
                           ValueEdit->sizeHint().height());
    Label9->setBuddy(ValueEdit);
    ValueMessage = AutoLabel(area, "ValueMessage", 34, ValueEdit->geometry().bottom() + 1 + 4,
                             Texts::ValueMessageRole());
    // Two lines: the longest refusal names the value, the series and two neighbours.
    ValueMessage->wrapWithin(QSize(386 - 34 - 8, 2 * ValueMessage->fontMetrics().lineSpacing()));
}

// Where the font in use is wider than the layout allows for, controls move right, never
// left: the captions clear the widest fragment, buttons and the picture clear their
// neighbours.
void TForm1::FitToFont()
{
    const int captionLeft =
        std::max(248, 192 +
                          std::max(WidestFragment(Band::Multiplier, Label4->fontMetrics()),
                                   WidestFragment(Band::Tolerance, Label5->fontMetrics())) +
                          8);
    Label7->move(captionLeft, Label7->y());
    Label8->move(captionLeft, Label8->y());
    // The coefficient's list as wide as its longest name needs, in the caption column where
    // that leaves room, and its fragment under it; its caption before it.
    const int coefficientWidth = std::max(115, ComboBox6->sizeHint().width());
    const int coefficientLeft = std::min(captionLeft, 386 - 8 - coefficientWidth);
    ComboBox6->setGeometry(coefficientLeft, ComboBox6->y(), coefficientWidth, ComboBox6->height());
    Label10->move(coefficientLeft, Label10->y());
    Label11->move(coefficientLeft - 6 - Label11->width(), Label11->y());

    // Each label on the line of the selector row it belongs to, whatever the two heights.
    const auto centreOn = [](QWidget *label, const QWidget *row) {
        label->move(label->x(), row->y() + (row->height() - label->height()) / 2);
    };
    for (const auto &[label, row] :
         std::initializer_list<std::pair<QWidget *, QWidget *>>{{Label1, ComboBox1},
                                                                {Label2, ComboBox2},
                                                                {Label3, ComboBox3},
                                                                {Label4, ComboBox4},
                                                                {Label5, ComboBox5},
                                                                {Label7, ComboBox4},
                                                                {Label8, ComboBox5},
                                                                {Label11, ComboBox6},
                                                                {Label10, ComboBox2}}) {
        centreOn(label, row);
    }

    KeepApart({Button1, Button2, Button3}, 8);
    for (QPushButton *button : {Button4, Button5, Button6}) {
        button->move(Button1->pos());
    }
    KeepApart({RadioButton1, RadioButton3}, 8);
    KeepApart({RadioButton2, RadioButton4}, 8);
    // The picture takes what is left of the top row, up to its usual size.
    const int pictureLeft =
        std::max(RadioButton3->geometry().right(), RadioButton4->geometry().right()) + 1 + 8;
    ResistorView1->setGeometry(pictureLeft, ResistorView1->y(),
                               std::min(232, 386 - 8 - pictureLeft), ResistorView1->height());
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
    FollowCheckedMode();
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
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ValueEdit, &QLineEdit::returnPressed, this, &TForm1::ValueEditReturnPressed);
}

void TForm1::PlaceWindow()
{
    // The usual size, unless the font in use needs more room for the longest result line.
    const int menuHeight = MainMenu1->sizeHint().height();
    const QSize needed = NeededClientSize();
    resize(std::max(386, needed.width()), std::max(384, needed.height() + menuHeight));
    setMinimumSize(needed.width(), needed.height() + menuHeight);
    // The usual place, pulled back onto the screen where the screen is smaller; the frame is
    // allowed for once the window has one.
    move(OnScreen(QRect(QPoint(865, 156), size())));
}

QSize TForm1::NeededClientSize() const
{
    // The longest texts the result line and the details can show, and everything else as it
    // stands.
    const QFontMetrics metrics = Label6->fontMetrics();
    const auto right = [&metrics](const QWidget *label, const QString &longest) {
        return label->x() + metrics.horizontalAdvance(longest);
    };
    QRect used = centralWidget()->childrenRect();
    used.setRight(std::max(
        {used.right(), right(Label6, QStringLiteral("999,0 ГОм 0.25%, ТКС 250 ppm/°C")),
         right(DetailsRange, QStringLiteral("Пределы: от 996,5025 до 1001,4975 ГОм")),
         right(DetailsSeries, QStringLiteral("Нет в ряду E192; ближайшие: 98,8 и 100 кОм"))}));
    return {used.right() + 1 + 4, used.bottom() + 1};
}

QPoint TForm1::OnScreen(QRect frame) const
{
    if (const QScreen *screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    return frame.topLeft();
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
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier) ==
                Qt::NoModifier) {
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
    ShowFragment(Band::FirstDigit, ComboBox1, Label1);
    BandsChanged();
}
void TForm1::ComboBox2Change()
{
    ShowFragment(Band::SecondDigit, ComboBox2, Label2);
    BandsChanged();
}
void TForm1::ComboBox3Change()
{
    ShowFragment(Band::ThirdDigit, ComboBox3, Label3);
    BandsChanged();
}
void TForm1::ComboBox4Change()
{
    ShowFragment(Band::Multiplier, ComboBox4, Label4);
    BandsChanged();
}
void TForm1::ComboBox6Change()
{
    ShowFragment(Band::TemperatureCoefficient, ComboBox6, Label10);
    BandsChanged();
}

void TForm1::ComboBox5Change()
{
    ShowFragment(Band::Tolerance, ComboBox5, Label5);
    BandsChanged();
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

// What each band mode uses: the switch that shows it, its "Определить", and whether the third
// figure, the tolerance and the coefficient take part.
struct TForm1::Mode
{
    int bands;
    QRadioButton *TForm1::*radio;
    QPushButton *TForm1::*determine;
    bool third;
    bool tolerance;
    bool coefficient;
};

const TForm1::Mode TForm1::kModes[] = {
    {3, &TForm1::RadioButton3, &TForm1::Button5, false, false, false},
    {4, &TForm1::RadioButton1, &TForm1::Button4, false, true, false},
    {5, &TForm1::RadioButton2, &TForm1::Button1, true, true, false},
    {6, &TForm1::RadioButton4, &TForm1::Button6, true, true, true},
};

const TForm1::Mode &TForm1::CurrentMode() const
{
    return *std::find_if(std::begin(kModes), std::end(kModes),
                         [this](const Mode &mode) { return mode.bands == bandCount_; });
}

void TForm1::SetBandCount(int bands)
{
    const Mode *mode = std::find_if(std::begin(kModes), std::end(kModes),
                                    [bands](const Mode &m) { return m.bands == bands; });
    if (mode == std::end(kModes)) {
        return;
    }
    bandCount_ = bands;
    // What the mode leaves unused is disabled and greyed, and keeps its choice and value.
    for (QWidget *third : std::initializer_list<QWidget *>{ComboBox3, Label3}) {
        third->setEnabled(mode->third);
    }
    for (QWidget *tolerance : std::initializer_list<QWidget *>{ComboBox5, Label5, Label8}) {
        tolerance->setEnabled(mode->tolerance);
    }
    for (QWidget *coefficient : std::initializer_list<QWidget *>{ComboBox6, Label10, Label11}) {
        coefficient->setEnabled(mode->coefficient);
    }
    // Exactly one "Определить" visible: the new one first, then the others hidden.
    (this->*(mode->determine))->setVisible(true);
    for (const Mode &other : kModes) {
        if (&other != mode) {
            (this->*(other.determine))->setVisible(false);
        }
    }
    (this->*(mode->radio))->setChecked(true);
    FollowCheckedMode();
    BandsChanged();
}

std::array<int, 6> TForm1::Positions() const
{
    return {ComboBox1->currentIndex(), ComboBox2->currentIndex(), ComboBox3->currentIndex(),
            ComboBox4->currentIndex(), ComboBox5->currentIndex(), ComboBox6->currentIndex()};
}

void TForm1::ShowResistor()
{
    ResistorView1->setBands(Positions(), BandCount());
}

// A reading on show belongs to the bands it was made from: once they change, it goes.
void TForm1::BandsChanged()
{
    ClearReading();
    ShowResistor();
}

void TForm1::ClearReading()
{
    Label6->setValue(Texts::NoResult());
    for (ValueLabel *line : {DetailsRange, DetailsSeries, DetailsReverse}) {
        line->setValue(QString());
    }
}

// A reading needs a colour in every band its mode uses (the coefficient of six bands aside):
// where one is missing, the result line names the first, top to bottom.
bool TForm1::ShowMissingBand()
{
    const Mode &mode = CurrentMode();
    const std::pair<const ColourSelector *, bool> bands[] = {{ComboBox1, true},
                                                             {ComboBox2, true},
                                                             {ComboBox3, mode.third},
                                                             {ComboBox4, true},
                                                             {ComboBox5, mode.tolerance}};
    for (const auto &[selector, used] : bands) {
        if (used && selector->currentIndex() < 0) {
            ClearReading();
            Label6->setValue(Texts::NoColourChosen().arg(selector->accessibleName()));
            return true;
        }
    }
    return false;
}

void TForm1::Button1Click()
{
    Determine();
}

void TForm1::Button4Click()
{
    Determine();
}

// "Определить" of the mode in use: the fragment labels and the multiplier's position into that
// mode's composer.
void TForm1::Determine()
{
    if (ShowMissingBand()) {
        return;
    }
    const int multiplier = ComboBox4->currentIndex();
    switch (bandCount_) {
    case 3:
        ShowReading(
            tsvetolin::ComposeThreeBand(Text(Label1), Text(Label2), Text(Label4), multiplier));
        break;
    case 4:
        ShowReading(tsvetolin::ComposeFourBand(Text(Label1), Text(Label2), Text(Label4),
                                               Text(Label5), multiplier));
        break;
    case 6:
        ShowReading(tsvetolin::ComposeSixBand(Text(Label1), Text(Label2), Text(Label3),
                                              Text(Label4), Text(Label5), Text(Label10),
                                              multiplier));
        break;
    default:
        ShowReading(tsvetolin::ComposeFiveBand(Text(Label1), Text(Label2), Text(Label3),
                                               Text(Label4), Text(Label5), multiplier));
        break;
    }
}

// A new result and what it means; with no result, the window keeps what it shows.
void TForm1::ShowReading(const std::optional<std::string> &result)
{
    if (!result) {
        return;
    }
    Label6->setValue(QString::fromStdString(*result));
    DetailsRange->setValue(FromLine(tsvetolin::RangeLine(*result)));
    DetailsSeries->setValue(FromLine(tsvetolin::SeriesLine(*result)));
    DetailsReverse->setValue(FromLine(tsvetolin::ReverseLine(Positions(), BandCount())));
}

void TForm1::ValueEditReturnPressed()
{
    if (ValueEdit->text().trimmed().isEmpty()) {
        return;
    }
    const tsvetolin::ValueEntryResult answer =
        tsvetolin::ReadValueEntry(ValueEdit->text().toStdString(), BandCount(),
                                  BandCount() >= 4 ? ComboBox5->currentIndex() : -1);
    if (answer.choice) {
        ApplyChoice(*answer.choice);
    }
    ValueMessage->setValue(QString::fromStdString(answer.message));
}

// Sets the bands as a user would: the band switch, each selector, then "Определить".
void TForm1::ApplyChoice(const tsvetolin::BandChoice &choice)
{
    const int bands = std::clamp(choice.bandCount, 3, 6);
    for (const Mode &mode : kModes) {
        if (mode.bands == bands) {
            (this->*(mode.radio))->setChecked(true);
        }
    }
    ColourSelector *const selectors[] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5};
    for (std::size_t k = 0; k < std::size(selectors); ++k) {
        if (choice.positions[k] >= 0) {
            selectors[k]->choose(choice.positions[k]);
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
    for (ValueLabel *label : {Label1, Label2, Label3, Label4, Label5, Label10}) {
        label->setValue(QString());
    }
    Label6->setValue(Texts::NoResult());
    for (ValueLabel *line : {DetailsRange, DetailsSeries, DetailsReverse}) {
        line->setValue(QString());
    }
    for (ColourSelector *selector :
         {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6}) {
        selector->setText(Texts::Prompt());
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
    ColourSelector *const selectors[] = {ComboBox1, ComboBox2, ComboBox3,
                                         ComboBox4, ComboBox5, ComboBox6};
    if (band >= 0 && band < int(std::size(selectors)) && selectors[band]->isEnabled()) {
        selectors[band]->setFocus(Qt::MouseFocusReason);
        selectors[band]->showPopup();
    }
}
