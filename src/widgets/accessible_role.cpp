/*
 * Supplies Qt accessibility interfaces for the app's self-painted widgets through one factory,
 * installed at most once. interfaceFor chooses by the widget's type. MaterialSwitch and
 * MaterialSlider get their own wrappers, and any other widget carrying the role property from
 * setAccessibleRole gets AccessibleControl. Every other object gets nullptr, which leaves it to
 * Qt's other factories and defaults. The wrappers read each state they report from the widget at
 * every query (its properties, isOn() or the slider's value), so nothing is cached here.
 */
#include "widgets/accessible_role.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include "widgets/material_slider.h"
#include "widgets/material_switch.h"

namespace accessibility {

namespace {

// Dynamic property names stored on the widget; the role is kept as an int and cast back in
// interfaceFor.
const char* const kRoleProperty = "quorvaneAccessibleRole";
const char* const kSelectedProperty = "quorvaneAccessibleSelected";

// A self-painted control: its role from the property, "press" as Space.
class AccessibleControl : public QAccessibleWidget {
  public:
    AccessibleControl(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The property is invalid until setAccessibleSelected has been called on the widget, so
        // only marked widgets ever report selectable.
        const QVariant selected = widget()->property(kSelectedProperty);
        if (selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Text is read, not pressed.
        if (widget()->isEnabled() && role() != QAccessible::StaticText) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Press becomes a synthetic Space press and release sent straight to the widget, so it
        // runs through the widget's own key handling; a widget that ignores Space does nothing.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
        QCoreApplication::sendEvent(widget(), &release);
    }
};

// The switch reads as a check box that is checked while the switch is on.
class AccessibleSwitch : public QAccessibleWidget {
  public:
    explicit AccessibleSwitch(MaterialSwitch* widget)
        : QAccessibleWidget(widget, QAccessible::CheckBox) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // Read from the widget at each query, so the reported check state follows the switch
        // without any notification kept here.
        s.checked = static_cast<MaterialSwitch*>(widget())->isOn();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            // click() runs the button's normal click path, emitting the same signals a mouse click
            // would, for both the toggle and the press action.
            static_cast<MaterialSwitch*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// The slider reads as a slider with its value and range.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleSlider(MaterialSlider* widget)
        : QAccessibleWidget(widget, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            // Needed because of the second base: the static_cast gives the adjusted pointer to the
            // value-interface part of this object.
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            // The value is read as a whole number: 37.6 reads as "38".
            return QString::number(slider()->value(), 'f', 0);
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->moveTo(value.toDouble()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

  private:
    MaterialSlider* slider() const { return static_cast<MaterialSlider*>(widget()); }
};

// Type checks come before the property, so a role set on a switch or slider is never used.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    Q_UNUSED(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* toggle = qobject_cast<MaterialSwitch*>(widget)) {
        return new AccessibleSwitch(toggle);
    }
    if (auto* slider = qobject_cast<MaterialSlider*>(widget)) {
        return new AccessibleSlider(slider);
    }
    const QVariant role = widget->property(kRoleProperty);
    if (role.isValid()) {
        // The stored int is cast back to the role that setAccessibleRole saved.
        return new AccessibleControl(widget, static_cast<QAccessible::Role>(role.toInt()));
    }
    return nullptr;
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    // Installing here lets a widget need only this call to get its interface through the factory.
    installInterfaces();
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

void setAccessibleSelected(QWidget* widget, bool selected) {
    // Does not install the factory; only AccessibleControl reads this property, so it has effect
    // only on widgets given a role.
    widget->setProperty(kSelectedProperty, selected);
}

void installInterfaces() {
    // A function-local static: the lambda runs on the first call only, so the factory is
    // registered once however many widgets call this.
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

bool isActivationKey(const QKeyEvent* event) {
    // The keypad flag is masked out so the number-pad Enter still counts; any other modifier, as
    // in Shift+Space, makes the key not count.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
           event->key() == Qt::Key_Space;
}

}  // namespace accessibility
