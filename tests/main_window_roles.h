#pragma once

// The main window's controls as a user knows them: the tests' one place for the names they go
// by (ui/Unit1.h has the table), so that a test reads as what a user does and a rename touches
// this file only.

#include "core/band_tables.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <cstddef>

namespace roles {

using tsvetolin::Band;

namespace names {
// By band, in the order of tsvetolin::Band: the selector, its fragment and its caption.
inline constexpr const char *kSelectors[] = {"ComboBox1", "ComboBox2", "ComboBox3",
                                             "ComboBox4", "ComboBox5", "ComboBox6"};
inline constexpr const char *kFragments[] = {"Label1", "Label2", "Label3",
                                             "Label4", "Label5", "Label10"};
inline constexpr const char *kCaptions[] = {nullptr,  nullptr,  nullptr,
                                            "Label7", "Label8", "Label11"};
// By band count from 3 to 6: the band switch and «Определить».
inline constexpr const char *kSwitches[] = {"RadioButton3", "RadioButton1", "RadioButton2",
                                            "RadioButton4"};
inline constexpr const char *kDetermine[] = {"Button5", "Button4", "Button1", "Button6"};
} // namespace names

template <typename Control> Control *Find(const QWidget *form, const char *name)
{
    return name ? form->findChild<Control *>(QLatin1String(name)) : nullptr;
}

inline QComboBox *Selector(const QWidget *form, Band band)
{
    return Find<QComboBox>(form, names::kSelectors[static_cast<std::size_t>(band)]);
}
inline QLabel *Fragment(const QWidget *form, Band band)
{
    return Find<QLabel>(form, names::kFragments[static_cast<std::size_t>(band)]);
}
// None for the figures, which have no caption.
inline QLabel *Caption(const QWidget *form, Band band)
{
    return Find<QLabel>(form, names::kCaptions[static_cast<std::size_t>(band)]);
}
inline QRadioButton *BandSwitch(const QWidget *form, int bandCount)
{
    return Find<QRadioButton>(form, names::kSwitches[static_cast<std::size_t>(bandCount - 3)]);
}
inline QPushButton *DetermineButton(const QWidget *form, int bandCount)
{
    return Find<QPushButton>(form, names::kDetermine[static_cast<std::size_t>(bandCount - 3)]);
}
inline QPushButton *ResetButton(const QWidget *form)
{
    return Find<QPushButton>(form, "Button2");
}
inline QPushButton *ExitButton(const QWidget *form)
{
    return Find<QPushButton>(form, "Button3");
}
inline QLabel *ResultLine(const QWidget *form)
{
    return Find<QLabel>(form, "Label6");
}
inline QLineEdit *ValueEdit(const QWidget *form)
{
    return Find<QLineEdit>(form, "ValueEdit");
}
inline QLabel *ValueMessage(const QWidget *form)
{
    return Find<QLabel>(form, "ValueMessage");
}

// The band of a selector row, top to bottom from 1.
inline Band BandOfRow(int row)
{
    return static_cast<Band>(row - 1);
}

} // namespace roles
