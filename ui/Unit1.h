#pragma once

#include <QMainWindow>

#include <array>
#include <optional>
#include <string>

namespace tsvetolin {
enum class Band;
struct Marking;
struct ValueEntryResult;
} // namespace tsvetolin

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

// The main window. Its controls, by the names the tests and screen readers know them by:
//
// | name                                   | what it is                                        |
// |----------------------------------------|---------------------------------------------------|
// | RadioButton3, RadioButton1             | the band switch: 3 bands, 4 bands                 |
// | RadioButton2, RadioButton4             | 5 bands, 6 bands                                  |
// | ComboBox1, ComboBox2, ComboBox3        | the first, second and third figure's selector     |
// | ComboBox4, ComboBox5, ComboBox6        | the multiplier's, tolerance's, coefficient's      |
// | Label1 … Label5, Label10               | each selector's fragment, in the same order       |
// | Label7, Label8, Label11                | the captions «Множитель», «Допуск», «ТКС»         |
// | Label6                                 | the result line                                   |
// | DetailsRange, DetailsSeries,           | the details: limits, standard series, the reading |
// | DetailsReverse                         | from the other end                                |
// | Button5, Button4, Button1, Button6     | «Определить» of 3, 4, 5 and 6 bands (one shows)   |
// | Button2, Button3                       | «Сброс», «Выход»                                  |
// | Label9, ValueEdit, ValueMessage        | «Номинал:», the typed value, what became of it    |
// | ResistorView1                          | the picture of the resistor as chosen             |
// | MainMenu1: N1, N2, N3                  | «О программе», «SMD-маркировка», «Фото…»          |
//
// The code reaches a band's selector, fragment and caption by its role (Controls(Band)); the
// band mode is bandCount_, set only by SetBandCount from kModes. Everything else is what the
// controls show. A slot reads its controls, asks the core and writes a control; Unit1Layout.cpp
// places the controls, with every number of the layout in its table.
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

    // A band's controls: its selector, its fragment label and its caption (none for the
    // figures).
    struct BandControls
    {
        ColourSelector *selector = nullptr;
        ValueLabel *fragment = nullptr;
        QLabel *caption = nullptr;
    };
    const BandControls &Controls(tsvetolin::Band band) const;
    std::array<BandControls, 6> bands_{};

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
    void BandChange(tsvetolin::Band band);
    void BandsChanged();
    void ClearReading();
    tsvetolin::Marking CurrentMarking() const;
    void ShowReading(const tsvetolin::Marking &marking);
    void ShowValueAnswer(const tsvetolin::ValueEntryResult &answer);
    void ApplyBands(const tsvetolin::Marking &marking);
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
