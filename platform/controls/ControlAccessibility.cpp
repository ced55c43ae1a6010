#include "ControlAccessibility.h"

#include "BorButton.h"
#include "BorRadio.h"
#include "BorShade.h"
#include "BorStatic.h"
#include "EditAccessible.h"
#include "Latin1.h"
#include "ListAccessible.h"
#include "ListBox.h"
#include "ListCalls.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// A radio button of the era reports itself as one, checked or not, and a press chooses it as a
// click does.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(BorRadio* radio)
        : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    BorRadio* Radio() const { return static_cast<BorRadio*>(widget()); }

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty()) return Radio()->text();
        return own;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Radio()->isChecked();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::pressAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction())
            Radio()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A static text. One that shows a number under a caption is named by the caption (it has a name
// of its own) and its value is the number; any other is named by its text.
class StaticAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit StaticAccessible(BorStatic* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    BorStatic* Label() const { return static_cast<BorStatic*>(widget()); }
    bool ShowsValue() const { return !widget()->accessibleName().isEmpty(); }
    QString Shown() const { return FromLatin1(Label()->Text()).trimmed(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !ShowsValue()) return Shown();
        if (t == QAccessible::Value && ShowsValue()) return Shown();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && ShowsValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override {
        bool ok = false;
        const double value = Shown().toDouble(&ok);
        return ok ? QVariant(value) : QVariant(Shown());
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }
};

// A frame with a caption groups the controls in it; one without is a separator line.
class ShadeAccessible : public QAccessibleWidget {
public:
    explicit ShadeAccessible(BorShade* shade) : QAccessibleWidget(shade, RoleOf(shade)) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return FromLatin1(static_cast<BorShade*>(widget())->Text());
        return own;
    }

private:
    static QAccessible::Role RoleOf(BorShade* shade) {
        switch (shade->FrameShape()) {
        case BorShade::Shape::HorizontalDip:
        case BorShade::Shape::VerticalDip: return QAccessible::Separator;
        default: return QAccessible::Grouping;
        }
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object == nullptr) return nullptr;
    if (auto* list = dynamic_cast<ListBox*>(object)) return new ListAccessible(list);
    if (auto* radio = dynamic_cast<BorRadio*>(object)) return new RadioAccessible(radio);
    if (auto* edit = qobject_cast<QLineEdit*>(object)) return new EditAccessible(edit);
    if (auto* button = dynamic_cast<BorButton*>(object);
        button != nullptr && button->ButtonKind() == BorButton::Kind::Picture)
        return new QAccessibleWidget(button, QAccessible::Graphic);
    if (auto* shade = dynamic_cast<BorShade*>(object)) return new ShadeAccessible(shade);
    if (auto* label = dynamic_cast<BorStatic*>(object); label != nullptr && !label->IsIcon())
        return new StaticAccessible(label);
    return nullptr;
}

} // namespace

void InstallControlAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void SetLineReader(HWND list, LineReader reader) {
    if (!WindowHandle::IsLive(list)) return;
    if (auto* box = dynamic_cast<ListBox*>(list)) box->SetReader(reader);
}

void ValueShown(QWidget* display) {
    if (!QAccessible::isActive() || display->accessibleName().isEmpty()) return;
    QAccessibleValueChangeEvent event(display, display->accessibleName());
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(display)) {
        if (QAccessibleValueInterface* value = face->valueInterface())
            event.setValue(value->currentValue());
    }
    QAccessible::updateAccessibility(&event);
}
