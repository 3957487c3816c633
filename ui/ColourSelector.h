#pragma once

#include <QComboBox>
#include <QString>

#include <span>

namespace tsvetolin {
struct BandEntry;
}

// An editable drop-down list of colour names. Typing never adds an entry: a typed name is
// taken as a choice when it is confirmed (Enter or leaving the field) and matches an entry,
// in any letter case; any other text stays as typed and changes nothing.
class ColourSelector : public QComboBox
{
    Q_OBJECT

public:
    ColourSelector(std::span<const tsvetolin::BandEntry> entries, QWidget *parent = nullptr);
    ~ColourSelector() override;

    // Shows text in the edit field; a text that names no entry leaves no entry chosen.
    void setText(const QString &text);

private:
    void confirmTypedText();
};
