/*
 * Turns a typed code into its readings while the person types. A change of the field calls
 * CodeEditChange, which hands the whole text to ReadSmdCode and shows what comes back, one reading
 * a line, or a refusal when nothing does. No state is kept between changes, so the result depends
 * on the current text alone.
 */
#include "Unit3.h"

#include "FormLook.h"
#include "Texts.h"
#include "ValueLabel.h"
#include "core/smd_code.h"

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

TSmdBox::TSmdBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SmdBox"));
    setWindowTitle(Texts::SmdTitle());
    ApplyFormLook(this);
    setModal(false);

    CodeEdit = new QLineEdit(this);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    CodeEdit->setAccessibleName(Texts::CodeRole());
    CodeEdit->setPlaceholderText(Texts::CodePlaceholder());
    CodeEdit->setMaxLength(32);

    CodeResult = new ValueLabel(Texts::CodeResultRole(), this);
    CodeResult->setObjectName(QStringLiteral("CodeResult"));
    CodeResult->makeCopyable();
    // Room for the readings of an ambiguous code, however the font sets them.
    CodeResult->setMinimumHeight(3 * CodeResult->fontMetrics().lineSpacing());
    CodeResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CodeEdit);
    layout->addWidget(CodeResult, 1);
    setMinimumWidth(300);

    // textChanged also fires when the program sets the text, so the result follows the field in
    // that case too.
    connect(CodeEdit, &QLineEdit::textChanged, this, &TSmdBox::CodeEditChange);
}

void TSmdBox::CodeEditChange()
{
    const std::string code = CodeEdit->text().toStdString();
    QStringList lines;
    for (const tsvetolin::SmdReading &reading : tsvetolin::ReadSmdCode(code)) {
        lines << QString::fromStdString(reading.value + " — " + reading.kind);
    }
    // An emptied field takes this road as well: without a reading, SmdRefusal words the answer.
    if (lines.isEmpty()) {
        lines << QString::fromStdString(tsvetolin::SmdRefusal(code));
    }
    CodeResult->setValue(lines.join(QLatin1Char('\n')));
}
