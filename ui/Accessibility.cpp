/*
 * Describes the program's own controls to assistive tools through Qt's accessibility layer. Once
 * the factory is installed, Qt passes it a class name and an object, and gets back an interface
 * for a selector or the resistor picture, or null for anything else. The selector's interface
 * keeps no state of its own: each query reads the live widget, and whatever it does not handle
 * goes to QAccessibleWidget.
 */
#include "Accessibility.h"

#include "ColourSelector.h"
#include "ResistorView.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// A band selector: named after its band, its text as value, its list and its edit field as
// children, as Qt's own drop-down lists have them.
class SelectorAccessible : public QAccessibleWidget
{
public:
    explicit SelectorAccessible(ColourSelector *selector)
        : QAccessibleWidget(selector, QAccessible::ComboBox)
    {}

    // The cast holds because the constructor takes nothing but a ColourSelector.
    ColourSelector *selector() const { return static_cast<ColourSelector *>(object()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return selector()->accessibleName();
        case QAccessible::Value:
            return selector()->currentText();
        case QAccessible::Description:
            return selector()->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        state.expanded = selector()->view()->isVisible();
        // Kept the exact opposite of expanded, so the two flags never contradict each other.
        state.collapsed = !state.expanded;
        return state;
    }

    int childCount() const override { return 2; }

    // The order is fixed: 0 is the list, 1 the edit field. indexOfChild() must give the same
    // numbers, and childCount() must match.
    QAccessibleInterface *child(int index) const override
    {
        switch (index) {
        case 0:
            return QAccessible::queryAccessibleInterface(selector()->view());
        case 1:
            return QAccessible::queryAccessibleInterface(selector()->lineEdit());
        default:
            return nullptr;
        }
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child) {
            return -1;
        }
        if (child->object() == selector()->view()) {
            return 0;
        }
        return child->object() == selector()->lineEdit() ? 1 : -1;
    }

    // Keyboard focus is reported on the edit field, child 1, where typing goes.
    QAccessibleInterface *focusChild() const override
    {
        return selector()->hasFocus() ? child(1) : nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Pressing opens the list just as the menu action does; other actions keep the widget's
        // default handling.
        if (action == showMenuAction() || action == pressAction()) {
            selector()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

QAccessibleInterface *ProgramInterfaces(const QString &className, QObject *object)
{
    if (className == QLatin1String("ColourSelector")) {
        return new SelectorAccessible(static_cast<ColourSelector *>(object));
    }
    if (className == QLatin1String("ResistorView")) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    }
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    // A repeated call must not register the factory twice.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(ProgramInterfaces);
        installed = true;
    }
}
