#pragma once

#include <QMainWindow>

#include <array>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class ResistorView;
class ColourSelector;
class ValueLabel;
class TAboutBox;
class TSmdBox;
class TPhotoBox;

// The main window.
//
// Where things go:
// - Controls: the band switch RadioButton1 (4), RadioButton2 (5), RadioButton3 (3) and
//   RadioButton4 (6); the selectors ComboBox1 … ComboBox5 (figures, multiplier, tolerance) and
//   ComboBox6 (coefficient), each with its fragment label Label1 … Label5, Label10; the result
//   line Label6 and the details DetailsRange, DetailsSeries, DetailsReverse; one "Определить" per
//   mode (Button5, Button4, Button1, Button6), "Сброс" Button2, "Выход" Button3; the value entry
//   ValueEdit with ValueMessage; the picture ResistorView1; the menu items N1 (About), N2 (SMD),
//   N3 (photo).
// - State: the band mode (bandCount_, set only by SetBandCount from the table kModes, which says
//   what each mode uses and which "Определить" it shows); everything else is what the controls
//   show.
// - Slots: ComboBoxNChange reads its selector, writes its fragment (BandFragment), takes the
//   reading away and redraws the picture. RadioButtonNClick forward to SetBandCount, ButtonNClick
//   ("Определить") to Determine, which reads the fragment labels and calls the mode's composer,
//   then writes the result line, and the details from the bands read as numbers (ReadBands,
//   then RangeLine, SeriesLine; ReverseLine).
//   ValueEditReturnPressed calls ReadValueEntry and sets the bands as a user would. Button2Click
//   resets, Button3Click closes.
// - Layout (Unit1Layout.cpp, with the layout's numbers in one table): CreateControls places the
//   controls, FitToFont moves them for the font in use, PlaceWindow sizes and places the window.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The About window that "О программе" shows. Unless one is given, the window makes its own
    // the first time it is asked for.
    void SetAboutBox(TAboutBox *aboutBox);

    // The band mode, 3 to 6, as the band switch shows it; setting it is choosing its switch.
    int BandCount() const;
    void SetBandCount(int bands);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Button3Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void ComboBox5Change();
    void Button1Click();
    void Button2Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void Button4Click();
    void ValueEditReturnPressed();
    void RadioButton3Click();
    void RadioButton4Click();
    void ComboBox6Change();
    void Button5Click();
    void Button6Click();
    void ResistorView1BandClick(int band);

private:
    struct Mode;
    static const Mode kModes[];

    void CreateControls();
    void FitToFont();
    void NameForScreenReaders();
    void SetTabOrder();
    void FollowCheckedMode();
    void ConnectHandlers();
    void PlaceWindow();

    static const Mode *ModeOf(int bands);
    const Mode &CurrentMode() const;
    void Determine();
    void ShowResistor();
    void BandsChanged();
    void ClearReading();
    bool ShowMissingBand();
    std::array<int, 6> Positions() const;
    void ShowReading(const std::optional<std::string> &result);
    void ApplyBands(const std::array<int, 6> &positions, int bandCount);
    QSize NeededClientSize() const;
    QPoint OnScreen(QRect frame) const;

    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    ColourSelector *ComboBox1;
    ColourSelector *ComboBox2;
    ColourSelector *ComboBox3;
    ColourSelector *ComboBox4;
    ColourSelector *ComboBox5;
    ValueLabel *Label1;
    ValueLabel *Label2;
    ValueLabel *Label3;
    ValueLabel *Label4;
    ValueLabel *Label5;
    ValueLabel *Label6;
    QPushButton *Button1;
    QPushButton *Button3;
    QLabel *Label7;
    QLabel *Label8;
    QPushButton *Button2;
    QMenuBar *MainMenu1;
    QAction *N1;
    QAction *N2; // the window that reads SMD codes
    QAction *N3; // the window that reads a photo
    QPushButton *Button4;
    // Three and six bands: the switch's two more choices, their "Определить" buttons, and the
    // sixth band's selector, fragment and caption.
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    QPushButton *Button5;
    QPushButton *Button6;
    ColourSelector *ComboBox6;
    ValueLabel *Label10;
    QLabel *Label11;
    // The resistor as chosen, right of the band switch, and what the reading means, under the
    // buttons.
    ResistorView *ResistorView1;
    ValueLabel *DetailsRange;
    ValueLabel *DetailsSeries;
    ValueLabel *DetailsReverse;
    // A value typed in sets the bands.
    QLabel *Label9;
    QLineEdit *ValueEdit;
    ValueLabel *ValueMessage;

    int bandCount_ = 5;
    bool placedWithFrame_ = false;

    TAboutBox *AboutBox = nullptr;
    TSmdBox *SmdBox = nullptr;
    TPhotoBox *PhotoBox = nullptr;
};
