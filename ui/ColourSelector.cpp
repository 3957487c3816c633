#include "ColourSelector.h"

#include "core/band_tables.h"

#include <QLineEdit>

ColourSelector::ColourSelector(std::span<const tsvetolin::BandEntry> entries, QWidget *parent)
    : QComboBox(parent)
{
    // Editable through its own line edit: setEditable() would also build the popup list
    // up front, and a selector that is never opened does not need one.
    setLineEdit(new QLineEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(static_cast<int>(entries.size()));
    for (const auto &entry : entries) {
        addItem(
            QString::fromUtf8(entry.colour.data(), static_cast<qsizetype>(entry.colour.size())));
    }
    connect(lineEdit(), &QLineEdit::editingFinished, this, &ColourSelector::confirmTypedText);
}

ColourSelector::~ColourSelector()
{
    // The line edit loses focus while it is torn down: that is no confirmation.
    disconnect(lineEdit(), nullptr, this, nullptr);
}

void ColourSelector::setText(const QString &text)
{
    const int index = findText(text, Qt::MatchFixedString);
    setCurrentIndex(index);
    if (index < 0) {
        setEditText(text);
    }
}

void ColourSelector::confirmTypedText()
{
    const int index = findText(lineEdit()->text(), Qt::MatchFixedString);
    if (index >= 0) {
        setCurrentIndex(index);
        // Same entry again in other letters: show it as the list writes it.
        setEditText(itemText(index));
    }
}
