#pragma once

#include <QComboBox>
#include <QString>

namespace tsvetolin {
enum class Band;
}

// An editable drop-down list of colour names, each with a swatch of its colour. Typing never
// adds an entry: what is typed completes to the first name it begins, and a typed name is taken
// as a choice when it is confirmed (Enter or leaving the field) and matches an entry, in any
// letter case and with "е" for "ё"; so is a figure in the digit bands and a tolerance in the
// tolerance band. Any other text stays as typed, changes nothing, and is marked as no colour of
// the list until the text names one again. The prompt is replaced whole by what is typed over
// it, wherever the caret stands; focusing the field selects it.
class ColourSelector : public QComboBox
{
    Q_OBJECT

public:
    // No colour name is near this long; a paste of a whole document is cut to it.
    static constexpr int kMaxTextLength = 32;

    ColourSelector(tsvetolin::Band band, QWidget *parent = nullptr);
    ~ColourSelector() override;

    // Shows text in the edit field; a text that names no entry leaves no entry chosen.
    void setText(const QString &text);

    // Chooses the entry at index, showing its name even where other text was typed over it.
    void choose(int index);

    // The band this selector is for, as screen readers announce it.
    void setRole(const QString &role);

    // The entry a typed name stands for, or -1.
    int findColour(const QString &typed) const;

    // Whether the field shows a confirmed text that is no colour of the list.
    bool hasUnknownText() const { return unknownText_; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

signals:
    // The choice or the text changed: once for each change, however many of Qt's own signals
    // it took (a choice from the list changes both the position and the text).
    void changed();

private:
    void reportChange();
    void replacePrompt();

    void confirmTypedText();
    void completeTyped(const QString &text);
    void followText(const QString &text);
    void showUnknownText(bool unknown);

    tsvetolin::Band band_;
    QString hint_; // the tooltip while the text is fine
    bool unknownText_ = false;
    int reportedIndex_ = -1;
    QString reportedText_;
    bool erasing_ = false; // the key being handled deletes text: nothing to complete
};
