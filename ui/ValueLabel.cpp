#include "ValueLabel.h"

ValueLabel::ValueLabel(const QString &role, QWidget *parent) : QLabel(parent), role_(role)
{
    setValue(QString());
}

void ValueLabel::setValue(const QString &text)
{
    setText(text);
    adjustSize();
    setAccessibleName(text.isEmpty() || text == role_ ? role_
                                                      : role_ + QStringLiteral(": ") + text);
}
