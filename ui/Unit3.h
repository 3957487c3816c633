#pragma once

#include <QDialog>

class QLineEdit;
class ValueLabel;

// The SMD code window: modeless, made when first asked for, hidden (never destroyed) by Escape
// or the frame's close button, so that it comes back with the last code.
class TSmdBox : public QDialog
{
    Q_OBJECT

public:
    explicit TSmdBox(QWidget *parent = nullptr);

    QLineEdit *CodeEdit;
    ValueLabel *CodeResult;

public slots:
    void CodeEditChange();
};
