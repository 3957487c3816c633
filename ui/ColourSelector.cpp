#include "ColourSelector.h"

#include "FormLook.h"

#include "Images.h"
#include "Texts.h"
#include "core/band_tables.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>
#include <QPalette>

namespace {

// Most people type "е" for "ё": both spell the same colour, as do capitals.
QString Folded(const QString &text)
{
    QString folded = text.toCaseFolded();
    folded.replace(QChar(u'ё'), QChar(u'е'));
    return folded;
}

} // namespace

ColourSelector::ColourSelector(tsvetolin::Band band, QWidget *parent)
    : QComboBox(parent), band_(band)
{
    const auto entries = tsvetolin::BandTable(band);
    // Editable through its own line edit: setEditable() would also build the popup list
    // up front, and a selector that is never opened does not need one.
    setLineEdit(new QLineEdit(this));
    lineEdit()->setMaxLength(kMaxTextLength);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(static_cast<int>(entries.size()));
    for (const auto &entry : entries) {
        const std::string_view name = tsvetolin::ColourName(entry.colour);
        addItem(ColourSwatch(tsvetolin::ColourRgb(entry.colour)),
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    // Where a figure can be typed for a colour, the list says so.
    if (band == tsvetolin::Band::Tolerance) {
        hint_ = Texts::ToleranceHint();
    } else if (tsvetolin::PositionOfTyped(band, "1")) {
        hint_ = Texts::FigureHint();
    }
    setToolTip(hint_);
    // Qt's own completion does not know that "е" spells "ё": this one does.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ColourSelector::completeTyped);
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

void ColourSelector::completeTyped(const QString &text)
{
    // What was typed at the end completes; a deletion stays a deletion.
    if (erasing_ || text.isEmpty() || lineEdit()->cursorPosition() != text.size()) {
        return;
    }
    const QString folded = Folded(text);
    for (int i = 0; i < count(); ++i) {
        const QString name = itemText(i);
        if (name.size() > text.size() && Folded(name).startsWith(folded)) {
            // The user's letters stay as typed; the rest of the name is selected after them.
            lineEdit()->setText(text + name.mid(text.size()));
            lineEdit()->setSelection(int(lineEdit()->text().size()),
                                     -int(name.size() - text.size()));
            return;
        }
    }
}

void ColourSelector::keyPressEvent(QKeyEvent *event)
{
    erasing_ = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
               event->matches(QKeySequence::Cut);
    const bool writes = (!event->text().isEmpty() && event->text().front().isPrint()) || erasing_ ||
                        event->matches(QKeySequence::Paste);
    if (writes) {
        replacePrompt();
    }
    QComboBox::keyPressEvent(event);
    erasing_ = false;
}

void ColourSelector::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty()) {
        replacePrompt();
    }
    QComboBox::inputMethodEvent(event);
}

// The prompt is no text to edit: whatever the caret and the selection, what is typed over it
// replaces it whole, as over a placeholder.
void ColourSelector::replacePrompt()
{
    if (lineEdit()->text() == Texts::Prompt()) {
        lineEdit()->selectAll();
    }
}

void ColourSelector::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // Selected after the click that gave the focus has put the cursor where it landed.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && lineEdit()->text() == Texts::Prompt()) {
            lineEdit()->selectAll();
        }
    });
}

void ColourSelector::confirmTypedText()
{
    const QString typed = lineEdit()->text();
    int index = findColour(typed);
    if (index < 0) {
        index = tsvetolin::PositionOfTyped(band_, typed.toStdString()).value_or(-1);
    }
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
        palette.setColor(QPalette::Text, ErrorColour(palette.color(QPalette::Base)));
        lineEdit()->setPalette(palette);
    } else {
        lineEdit()->setPalette(QPalette()); // back to the window's colours
    }
    const QString note = unknown ? Texts::NotAColour() : QString();
    setToolTip(unknown ? note : hint_);
    setAccessibleDescription(unknown ? note : currentText());
}
