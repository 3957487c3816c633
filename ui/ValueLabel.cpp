#include "ValueLabel.h"

#include "FormLook.h"
#include "Texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPalette>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>

ValueLabel::ValueLabel(const QString &role, QWidget *parent) : QLabel(parent), role_(role)
{
    // Values quote what was typed or a file's name: never markup to render.
    setTextFormat(Qt::PlainText);
    setValue(QString());
}

namespace {

// Where wrapped text is laid out: as wide as the label, and as high as it likes.
QRect Measured(const QFontMetrics &metrics, int width, const QString &text)
{
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
}

// The text as it fits within size when wrapped at spaces: where it does not, its longest run
// without a space (a value that was typed or written out) loses its middle to "…".
QString FitWithin(const QString &text, const QFontMetrics &metrics, const QSize &size)
{
    const auto fits = [&metrics, &size](const QString &candidate) {
        const QRect needed = Measured(metrics, size.width(), candidate);
        return needed.width() <= size.width() && needed.height() <= size.height();
    };
    if (fits(text)) {
        return text;
    }
    qsizetype start = 0;
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && !text.at(end).isSpace()) {
            ++end;
        }
        if (end - i > length) {
            start = i;
            length = end - i;
        }
        i = end + 1;
    }
    for (qsizetype keep = length - 1; keep >= 2; --keep) {
        const qsizetype head = (keep + 1) / 2;
        const QString candidate =
            text.left(start + head) + QChar(u'…') + text.mid(start + length - (keep - head));
        if (fits(candidate)) {
            return candidate;
        }
    }
    return metrics.elidedText(text, Qt::ElideMiddle, size.width());
}

// A tooltip shows markup wherever it finds some: text that could be taken for it is escaped.
QString PlainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text)
               ? QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped())
               : text;
}

} // namespace

void ValueLabel::setValue(const QString &text)
{
    display(text, false);
}

void ValueLabel::setRefusal(const QString &text)
{
    display(text, !text.isEmpty());
}

// The look and the description are set once each: a screen reader hears a change of
// description, and a refusal after a refusal is no change of look.
void ValueLabel::display(const QString &text, bool refusal)
{
    showAsRefusal(refusal);
    if (keepSize_) {
        // What does not fit is shortened on screen; the tooltip has all of it.
        const QString shown = FitWithin(text, fontMetrics(), size());
        setText(shown);
        setToolTip(shown == text ? QString() : PlainToolTip(text));
    } else {
        setText(text);
        adjustSize();
    }
    // A value that names itself ("Пределы: от …") is read as it stands.
    setAccessibleName(text.isEmpty() || text == role_ ? role_
                      : text.startsWith(role_)        ? text
                                                      : role_ + QStringLiteral(": ") + text);
    // Screen readers show a label's value as its description too; a refusal says it is one.
    setAccessibleDescription(refusal ? Texts::Refusal().arg(text) : text);
}

void ValueLabel::showAsRefusal(bool refusal)
{
    if (refusal == refusal_) {
        return;
    }
    refusal_ = refusal;
    if (refusal) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, ErrorColour(palette.color(QPalette::Window)));
        setPalette(palette);
    } else {
        setPalette(QPalette()); // back to the window's colours
    }
}

void ValueLabel::wrapWithin(int width, int lines)
{
    keepSize_ = true;
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height lines take as the text is measured when it is shown, which is not always lines
    // times the line spacing: some fonts have a negative leading.
    const QString sample = QStringList(lines, QStringLiteral("Ёу")).join(QLatin1Char('\n'));
    resize(width, std::max(lines * fontMetrics().lineSpacing(),
                           Measured(fontMetrics(), width, sample).height()));
}

void ValueLabel::makeCopyable()
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *copy = new QAction(Texts::Copy(), this);
    copy->setObjectName(QStringLiteral("CopyAction"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
    });
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}
