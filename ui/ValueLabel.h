#pragma once

#include <QLabel>
#include <QString>

// A label that shows a value the program computed. It sizes itself to its text and tells
// screen readers what the value is of ("Множитель: 00"), since the digit rows have no caption.
class ValueLabel : public QLabel
{
    Q_OBJECT

public:
    ValueLabel(const QString &role, QWidget *parent = nullptr);

    void setValue(const QString &text);

    // Shows @p text as a refusal: in the error colour, and described to screen readers as one.
    void setRefusal(const QString &text);

    // Lets the user select the value with the mouse and copy it with Ctrl+C or from the
    // context menu ("Копировать" copies the selection, or the whole value if none).
    void makeCopyable();

    // Keeps the label width wide and lines of its font high, wrapping its value into as many
    // lines as fit, instead of sizing it to the text. A value that still does not fit is shown
    // shortened with "…", whole in the tooltip and to screen readers.
    void wrapWithin(int width, int lines);

private:
    void display(const QString &text, bool refusal);
    void showAsRefusal(bool refusal);

    QString role_;
    bool keepSize_ = false;
    bool refusal_ = false;
};
