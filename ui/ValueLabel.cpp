#include "ValueLabel.h"

#include "Texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

ValueLabel::ValueLabel(const QString &role, QWidget *parent) : QLabel(parent), role_(role)
{
    setValue(QString());
}

void ValueLabel::setValue(const QString &text)
{
    setText(text);
    if (!keepSize_) {
        adjustSize();
    }
    // A value that names itself ("Пределы: от …") is read as it stands.
    setAccessibleName(text.isEmpty() || text == role_ ? role_
                      : text.startsWith(role_)        ? text
                                                      : role_ + QStringLiteral(": ") + text);
    // Screen readers show a label's value as its description too.
    setAccessibleDescription(text);
}

void ValueLabel::wrapWithin(const QSize &size)
{
    keepSize_ = true;
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resize(size);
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
