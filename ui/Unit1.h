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

namespace tsvetolin {
struct BandChoice;
}

// The main window. Everything the program knows lives in its controls: the fragment labels,
// the result line, the selectors' positions and which "Определить" button is visible.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The About window that "О программе" shows. Unless one is given, the window makes its own
    // the first time it is asked for.
    void SetAboutBox(TAboutBox *aboutBox);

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
    // Not in the original menu: the window that reads SMD codes.
    QAction *N2;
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

    // Not in the original layout: the resistor as chosen, right of the band switch, and what
    // the reading means, under the buttons.
    ResistorView *ResistorView1;
    ValueLabel *DetailsRange;
    ValueLabel *DetailsSeries;
    ValueLabel *DetailsReverse;
    // Not in the original layout either: a value typed in sets the bands.
    QLabel *Label9;
    QLineEdit *ValueEdit;
    ValueLabel *ValueMessage;

public slots:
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
    void Button4Click();
    void ValueEditReturnPressed();
    void RadioButton3Click();
    void RadioButton4Click();
    void ComboBox6Change();
    void Button5Click();
    void Button6Click();
    void ResistorView1BandClick(int band);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void FitToFont();
    void NameForScreenReaders();
    void SetTabOrder();
    void ConnectHandlers();
    void PlaceWindow();

    void FollowCheckedMode();
    void ShowResistor();
    void BandsChanged();
    void ModeChanged();
    void ClearReading();
    bool ShowMissingBand();
    int BandCount() const;
    std::array<int, 6> Positions() const;
    void ShowReading(const std::optional<std::string> &result);
    void ApplyChoice(const tsvetolin::BandChoice &choice);
    QSize NeededClientSize() const;
    QPoint OnScreen(QRect frame) const;

    bool placedWithFrame_ = false;

    TAboutBox *AboutBox = nullptr;
    TSmdBox *SmdBox = nullptr;
};
