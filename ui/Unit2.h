#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About window: modeless, created hidden, hidden again (never destroyed) by "OK", Enter,
// Escape or the frame's close button.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QPushButton *OKButton;
    QLabel *Label1;
    QLabel *Label2;
    // Not in the original window: the version, under the maker's lines.
    QLabel *Label3;

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
};
