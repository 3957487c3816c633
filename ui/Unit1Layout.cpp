// Where the main window's controls go: the original layout's places, what was added around
// them, and how both follow the font in use and the screen.
#include "Unit1.h"

#include "ColourSelector.h"
#include "ResistorView.h"
#include "Texts.h"
#include "ValueLabel.h"
#include "core/band_tables.h"
#include "core/details.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <type_traits>

using tsvetolin::Band;

namespace {

// The original window's layout, in pixels at 96 dpi within the client area, and what the
// program adds to it: every number of the layout is here once.
namespace layout {
constexpr int kWidth = 386; // the whole window, frame included, in the original
constexpr int kHeight = 384;
constexpr int kGap = 8;               // between neighbours, and kept free at the right edge
constexpr int kRight = kWidth - kGap; // no control reaches past this
constexpr int kSelectorLeft = 32;
constexpr int kSelectorWidth = 145;
constexpr int kSelectorHeight = 21;               // the original lists; a style may need more
constexpr int kRows[] = {80, 112, 144, 176, 208}; // the selectors' tops, first figure first
constexpr int kFragmentLeft = 192;
constexpr int kCaptionLeft = 248;
constexpr int kLabelHeight = 13;
constexpr int kResultLeft = 34;
constexpr int kResultTop = 240;
constexpr int kButtonTop = 264;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kDetermineLeft = 40;
constexpr int kResetLeft = 152;
constexpr int kExitLeft = 256;
constexpr int kRadioWidth = 81;
constexpr int kRadioHeight = 17;
constexpr int kPictureWidth = 232; // added: the resistor right of the band switch
constexpr int kDetailsTop = 300;   // added: the details under the buttons, a line apart
constexpr int kDetailsLine = 20;
constexpr int kCoefficientWidth = 115; // added: the sixth band's list, at least
constexpr int kRadioTops[] = {16, 48}; // the band switch's rows: 4 and 3 bands, 5 and 6 bands
constexpr int kSecondRadioLeft = 120;  // added: 3 and 6 bands, beside 4 and 5
constexpr int kMultiplierCaptionWidth = 58;
constexpr int kToleranceCaptionWidth = 38;
constexpr int kCoefficientCaptionLeft = 218; // added: moved to before the list in FitToFont
constexpr int kCaptionGap = 6;               // between a caption and its list
constexpr int kPictureLeft = 136;            // added: the picture's place before FitToFont
constexpr int kPictureTop = 10;
constexpr int kPictureHeight = 60;
constexpr int kValueLeft = 34;       // added: the value entry's row, under the details
constexpr int kValueRowGap = 6;      // above the row
constexpr int kValueCaptionDrop = 4; // the caption, down to the field's text
constexpr int kValueWidth = 200;
constexpr int kValueMessageGap = 4;      // between the field and what became of the value
constexpr int kValueLength = 64;         // characters the field takes
constexpr int kRightMargin = 4;          // kept free right of the widest line
constexpr int kReverseLines = 2;         // the reading from the other end, with a coefficient
constexpr int kValueMessageLines = 2;    // the longest refusal: the value, a series, two values
constexpr QPoint kWindowPlace{865, 156}; // the window's top left corner on the screen
} // namespace layout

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
    return Place(new ValueLabel(role, parent), name, left, top, 0, layout::kLabelHeight);
}

// The room the widest fragment of a band takes in a label with these metrics.
// A line's width as the sum of its characters' advances: no shaping, so many times quicker
// than measuring the string, and never less than the shaped width in a font without
// ligatures, as these texts' fonts are.
int Advance(const QFontMetrics &metrics, QStringView text)
{
    int width = 0;
    for (const QChar c : text) {
        width += metrics.horizontalAdvance(c);
    }
    return width;
}

int WidestFragment(Band band, const QFontMetrics &metrics)
{
    int widest = 0;
    for (const auto &entry : tsvetolin::BandTable(band)) {
        const QString fragment = QString::fromLatin1(entry.fragment.data(),
                                                     static_cast<qsizetype>(entry.fragment.size()));
        widest = std::max(widest, Advance(metrics, fragment));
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

// The controls at their places in the layout, with their texts.
void TForm1::CreateControls()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(area);

    using namespace layout;
    RadioButton1 = Place(new QRadioButton(Texts::FourBands(), area), "RadioButton1", kSelectorLeft,
                         kRadioTops[0], kRadioWidth, kRadioHeight);
    RadioButton2 = Place(new QRadioButton(Texts::FiveBands(), area), "RadioButton2", kSelectorLeft,
                         kRadioTops[1], kRadioWidth, kRadioHeight);
    RadioButton2->setChecked(true);
    // Three and six bands, in a second column beside four and five.
    RadioButton3 = Place(new QRadioButton(Texts::ThreeBands(), area), "RadioButton3",
                         kSecondRadioLeft, kRadioTops[0], kRadioWidth, kRadioHeight);
    RadioButton4 = Place(new QRadioButton(Texts::SixBands(), area), "RadioButton4",
                         kSecondRadioLeft, kRadioTops[1], kRadioWidth, kRadioHeight);

    // All five selectors are alike: their height is asked of the style once.
    int selectorHeight = 0;
    const auto selector = [area, &selectorHeight](Band band, const char *name, int top) {
        auto *combo = new ColourSelector(band, area);
        combo->setObjectName(QLatin1String(name));
        if (selectorHeight == 0) {
            selectorHeight = std::max(kSelectorHeight, combo->minimumSizeHint().height());
        }
        combo->setGeometry(kSelectorLeft, top, kSelectorWidth, selectorHeight);
        combo->setText(Texts::Prompt());
        return combo;
    };
    ComboBox1 = selector(Band::FirstDigit, "ComboBox1", kRows[0]);
    ComboBox2 = selector(Band::SecondDigit, "ComboBox2", kRows[1]);
    ComboBox3 = selector(Band::ThirdDigit, "ComboBox3", kRows[2]);
    ComboBox4 = selector(Band::Multiplier, "ComboBox4", kRows[3]);
    ComboBox5 = selector(Band::Tolerance, "ComboBox5", kRows[4]);
    // The sixth band, in the free space right of the figures: caption, list, fragment.
    // The sixth band in the free space right of the first figure: caption, list, and the
    // fragment under the list (a row has no room for all three). Moved right in FitToFont.
    ComboBox6 = selector(Band::TemperatureCoefficient, "ComboBox6", kRows[0]);
    ComboBox6->move(kCaptionLeft, ComboBox6->y());
    ComboBox6->setEnabled(false);

    Label1 = AutoLabel(area, "Label1", kFragmentLeft, kRows[0], Texts::FirstDigitRole());
    Label2 = AutoLabel(area, "Label2", kFragmentLeft, kRows[1], Texts::SecondDigitRole());
    Label3 = AutoLabel(area, "Label3", kFragmentLeft, kRows[2], Texts::ThirdDigitRole());
    Label4 = AutoLabel(area, "Label4", kFragmentLeft, kRows[3], Texts::MultiplierCaption());
    Label5 = AutoLabel(area, "Label5", kFragmentLeft, kRows[4], Texts::ToleranceCaption());
    Label10 = AutoLabel(area, "Label10", kCaptionLeft, kRows[1], Texts::CoefficientCaption());

    Label6 = AutoLabel(area, "Label6", kResultLeft, kResultTop, Texts::NoResult());
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setValue(Texts::NoResult());
    Label6->makeCopyable();

    const auto button = [area](const QString &text, const char *name, int left) {
        return Place(new QPushButton(text, area), name, left, kButtonTop, kButtonWidth,
                     kButtonHeight);
    };
    Button1 = button(Texts::Determine(), "Button1", kDetermineLeft);
    Button3 = button(Texts::Exit(), "Button3", kExitLeft);
    Label7 = Place(new QLabel(Texts::MultiplierCaption(), area), "Label7", kCaptionLeft, kRows[3],
                   kMultiplierCaptionWidth, kLabelHeight);
    Label7->setBuddy(ComboBox4);
    Label8 = Place(new QLabel(Texts::ToleranceCaption(), area), "Label8", kCaptionLeft, kRows[4],
                   kToleranceCaptionWidth, kLabelHeight);
    Label8->setBuddy(ComboBox5);
    Button2 = button(Texts::Reset(), "Button2", kResetLeft);
    Label11 = Place(new QLabel(Texts::CoefficientCaption(), area), "Label11",
                    kCoefficientCaptionLeft, kRows[0], 0, kLabelHeight);
    Label11->setBuddy(ComboBox6);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    N1 = MainMenu1->addAction(Texts::About());
    N1->setObjectName(QStringLiteral("N1"));
    N2 = MainMenu1->addAction(Texts::SmdTitle());
    N2->setObjectName(QStringLiteral("N2"));
    N3 = MainMenu1->addAction(Texts::PhotoMenu());
    N3->setObjectName(QStringLiteral("N3"));

    Button4 = button(Texts::Determine(), "Button4", kDetermineLeft);
    Button4->setVisible(false);
    // One "Определить" per band mode, all at one place; the visible one tells the mode.
    Button5 = button(Texts::Determine(), "Button5", kDetermineLeft);
    Button5->setVisible(false);
    Button6 = button(Texts::Determine(), "Button6", kDetermineLeft);
    Button6->setVisible(false);

    // The free corner right of the band switch, above the fragment labels.
    ResistorView1 = Place(new ResistorView(area), "ResistorView1", kPictureLeft, kPictureTop,
                          kPictureWidth, kPictureHeight);

    for (QPushButton *button : {Button1, Button3, Button2, Button4, Button5, Button6}) {
        button->setAutoDefault(false);
    }

    // What the reading means, under the buttons; empty until "Определить" has a result.
    DetailsRange = AutoLabel(area, "DetailsRange", kResultLeft, kDetailsTop, Texts::RangeRole());
    DetailsRange->makeCopyable();
    DetailsSeries = AutoLabel(area, "DetailsSeries", kResultLeft, kDetailsTop + kDetailsLine,
                              Texts::SeriesRole());
    DetailsSeries->makeCopyable();
    DetailsReverse = AutoLabel(area, "DetailsReverse", kResultLeft, kDetailsTop + 2 * kDetailsLine,
                               Texts::ReverseRole());
    // With six bands the line names the coefficient too, and may need a second line.
    DetailsReverse->wrapWithin(kRight - kResultLeft, kReverseLines);

    // A value typed in, in one row under the details, and what became of it under that.
    const int rowTop = DetailsReverse->geometry().bottom() + 1 + kValueRowGap;
    Label9 = Place(new QLabel(Texts::ValueCaption(), area), "Label9", kValueLeft,
                   rowTop + kValueCaptionDrop, 0, kLabelHeight);
    ValueEdit = new QLineEdit(area);
    ValueEdit->setObjectName(QStringLiteral("ValueEdit"));
    ValueEdit->setPlaceholderText(Texts::ValuePlaceholder());
    ValueEdit->setMaxLength(kValueLength);
    ValueEdit->setGeometry(Label9->geometry().right() + 1 + kCaptionGap, rowTop, kValueWidth,
                           ValueEdit->sizeHint().height());
    Label9->setBuddy(ValueEdit);
    ValueMessage =
        AutoLabel(area, "ValueMessage", kValueLeft,
                  ValueEdit->geometry().bottom() + 1 + kValueMessageGap, Texts::ValueMessageRole());
    // Two lines: the longest refusal names the value, the series and two neighbours.
    ValueMessage->wrapWithin(kRight - kResultLeft, kValueMessageLines);
}

// Where the font in use is wider than the layout allows for, controls move right, never
// left: the captions clear the widest fragment, buttons and the picture clear their
// neighbours.
void TForm1::FitToFont()
{
    const int captionLeft = std::max(
        layout::kCaptionLeft, layout::kFragmentLeft +
                                  std::max(WidestFragment(Band::Multiplier, Label4->fontMetrics()),
                                           WidestFragment(Band::Tolerance, Label5->fontMetrics())) +
                                  layout::kGap);
    Label7->move(captionLeft, Label7->y());
    Label8->move(captionLeft, Label8->y());
    // The coefficient's list as wide as its longest name needs, in the caption column where
    // that leaves room, and its fragment under it; its caption before it.
    const int coefficientWidth = std::max(layout::kCoefficientWidth, ComboBox6->sizeHint().width());
    const int coefficientLeft = std::min(captionLeft, layout::kRight - coefficientWidth);
    ComboBox6->setGeometry(coefficientLeft, ComboBox6->y(), coefficientWidth, ComboBox6->height());
    Label10->move(coefficientLeft, Label10->y());
    Label11->move(coefficientLeft - layout::kCaptionGap - Label11->width(), Label11->y());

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

    KeepApart({Button1, Button2, Button3}, layout::kGap);
    for (QPushButton *button : {Button4, Button5, Button6}) {
        button->move(Button1->pos());
    }
    KeepApart({RadioButton1, RadioButton3}, layout::kGap);
    KeepApart({RadioButton2, RadioButton4}, layout::kGap);
    // The picture takes what is left of the top row, up to its usual size.
    const int pictureLeft =
        std::max(RadioButton3->geometry().right(), RadioButton4->geometry().right()) + 1 +
        layout::kGap;
    ResistorView1->setGeometry(pictureLeft, ResistorView1->y(),
                               std::min(layout::kPictureWidth, layout::kRight - pictureLeft),
                               ResistorView1->height());
}

void TForm1::PlaceWindow()
{
    // The usual size, unless the font in use needs more room for the longest result line. The
    // menu bar takes the height it has at that width, as the window's layout gives it (which
    // a style may make a pixel more than its size hint).
    const QSize needed = NeededClientSize();
    const int width = std::max(layout::kWidth, needed.width());
    const int menuHeight =
        std::max(MainMenu1->sizeHint().height(), MainMenu1->heightForWidth(width));
    resize(width, std::max(layout::kHeight, needed.height() + menuHeight));
    setMinimumSize(needed.width(), needed.height() + menuHeight);
    // The usual place, pulled back onto the screen where the screen is smaller; the frame is
    // allowed for once the window has one.
    move(OnScreen(QRect(layout::kWindowPlace, size())));
}

QSize TForm1::NeededClientSize() const
{
    // The longest texts the result line and the details can show, and everything else as it
    // stands.
    static const tsvetolin::LongestLines longest = tsvetolin::LongestLinesWritten();
    const QFontMetrics metrics = Label6->fontMetrics();
    const auto right = [&metrics](const QWidget *label, const std::string &line) {
        return label->x() + Advance(metrics, QString::fromStdString(line));
    };
    QRect used = centralWidget()->childrenRect();
    used.setRight(
        std::max({used.right(), right(Label6, longest.result), right(DetailsRange, longest.range),
                  right(DetailsSeries, longest.series)}));
    return {used.right() + 1 + layout::kRightMargin, used.bottom() + 1};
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
