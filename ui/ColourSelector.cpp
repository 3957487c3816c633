#include "ColourSelector.h"

#include "Texts.h"
#include "core/band_tables.h"

#include <QLineEdit>
#include <QPalette>

namespace {

// Most people type "е" for "ё": both spell the same colour, as do capitals.
QString Folded(const QString &text)
{
    QString folded = text.toCaseFolded();
    folded.replace(QChar(u'ё'), QChar(u'е'));
    return folded;
}

// A red that stands out from the field's background, light or dark.
QColor ErrorColour(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() >= 128 ? QColor::fromRgb(0xb0, 0x10, 0x20)
                                                            : QColor::fromRgb(0xff, 0x80, 0x78);
}

} // namespace

ColourSelector::ColourSelector(std::span<const tsvetolin::BandEntry> entries, QWidget *parent)
    : QComboBox(parent)
{
    // Editable through its own line edit: setEditable() would also build the popup list
    // up front, and a selector that is never opened does not need one.
    setLineEdit(new QLineEdit(this));
    lineEdit()->setMaxLength(kMaxTextLength);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(static_cast<int>(entries.size()));
    for (const auto &entry : entries) {
        addItem(
            QString::fromUtf8(entry.colour.data(), static_cast<qsizetype>(entry.colour.size())));
    }
    connect(lineEdit(), &QLineEdit::editingFinished, this, &ColourSelector::confirmTypedText);
    connect(this, &QComboBox::editTextChanged, this, &ColourSelector::followText);
    connect(this, &QComboBox::editTextChanged, this, &ColourSelector::reportChange);
    connect(this, &QComboBox::currentIndexChanged, this, &ColourSelector::reportChange);
}

ColourSelector::~ColourSelector()
{
    // The line edit loses focus while it is torn down: that is no confirmation, and no change
    // to report.
    disconnect(lineEdit(), nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
    blockSignals(true);
}

void ColourSelector::reportChange()
{
    if (currentIndex() == reportedIndex_ && currentText() == reportedText_) {
        return;
    }
    reportedIndex_ = currentIndex();
    reportedText_ = currentText();
    emit changed();
}

void ColourSelector::setText(const QString &text)
{
    const int index = findColour(text);
    setCurrentIndex(index);
    if (index < 0) {
        setEditText(text);
    }
}

void ColourSelector::choose(int index)
{
    setCurrentIndex(index);
    if (index >= 0 && currentText() != itemText(index)) {
        setEditText(itemText(index));
    }
}

void ColourSelector::setRole(const QString &role)
{
    setAccessibleName(role);
    // Screen readers land in the edit field: it answers to the same name.
    lineEdit()->setAccessibleName(role);
}

int ColourSelector::findColour(const QString &typed) const
{
    const QString folded = Folded(typed);
    for (int i = 0; i < count(); ++i) {
        if (Folded(itemText(i)) == folded) {
            return i;
        }
    }
    return -1;
}

void ColourSelector::confirmTypedText()
{
    const QString typed = lineEdit()->text();
    const int index = findColour(typed);
    if (index >= 0) {
        setCurrentIndex(index);
        // Same entry in other letters: show it as the list writes it.
        if (typed != itemText(index)) {
            setEditText(itemText(index));
        }
    } else {
        showUnknownText(typed != Texts::Prompt());
    }
}

void ColourSelector::followText(const QString &text)
{
    if (unknownText_ && (text == Texts::Prompt() || findColour(text) >= 0)) {
        showUnknownText(false);
    }
    if (!unknownText_) {
        setAccessibleDescription(text);
    }
}

void ColourSelector::showUnknownText(bool unknown)
{
    unknownText_ = unknown;
    if (unknown) {
        QPalette palette = lineEdit()->palette();
        palette.setColor(QPalette::Text, ErrorColour(palette));
        lineEdit()->setPalette(palette);
    } else {
        lineEdit()->setPalette(QPalette()); // back to the window's colours
    }
    const QString note = unknown ? Texts::NotAColour() : QString();
    setToolTip(note);
    setAccessibleDescription(unknown ? note : currentText());
}
