/*
 * Decides how the layer's widgets describe themselves to assistive technology and tells it of
 * changes. InstallControlAccessibility hands Factory to the toolkit, which calls it with an object
 * to be described; Factory goes by the object's type and returns an adapter, or null to leave the
 * object to the toolkit. The adapters defined here store no text and read their widget when
 * queried, so a change needs no update in them. ValueShown therefore just sends an event after the
 * text has changed, and the reader fetches the new name through StaticAccessible.
 */
#include "ControlAccessibility.h"

#include "AnnounceCall.h"
#include "Announcement.h"
#include "BorButton.h"
#include "BorRadio.h"
#include "BorShade.h"
#include "BorStatic.h"
#include "EditAccessible.h"
#include "Latin1.h"
#include "ListAccessible.h"
#include "ListBox.h"
#include "ListCalls.h"
#include "PageAccessible.h"
#include "TextUnits.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTextBrowser>

#include <algorithm>

namespace {

// A radio button of the era reports itself as one, checked or not, and a press chooses it as a
// click does.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(BorRadio* radio)
        : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    BorRadio* Radio() const { return static_cast<BorRadio*>(widget()); }

    // A name the base class finds, such as one set on the widget, wins; the button's own text
    // fills in when there is none.
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty()) return Radio()->text();
        return own;
    }
    // The base knows the widget as a plain one and reports focus and the like; the checked state
    // has to be added here.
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
    // The press goes through click() rather than setting the checked state, so that what the
    // program ties to a click happens too. Other actions, such as taking the focus, are the
    // base's.
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction())
            Radio()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A static text. One that shows a number under a caption is named by the caption and the
// number, and reads as the number; any other is named by its text. Neither offers a value to
// change nor actions: it only shows.
class StaticAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StaticAccessible(BorStatic* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    BorStatic* Label() const { return static_cast<BorStatic*>(widget()); }
    // An accessible name set on the widget is what marks a number under a caption. ValueShown goes
    // by the same mark, so naming a plain text changes how it is read and makes its changes send
    // events.
    bool ShowsNumber() const { return !widget()->accessibleName().isEmpty(); }
    // Offsets in the text queries below count in this trimmed text, not in the label's own: "  42
    // " has two characters, and offset 0 is the 4.
    QString Shown() const { return FromLatin1(Label()->Text()).trimmed(); }

    // With the caption "Total" and the text " 42 ", the name is "Total 42" and the value "42";
    // without a caption the name is "42" and the value is left to the base.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !ShowsNumber()) return Shown();
        if (t == QAccessible::Name) return widget()->accessibleName() + u' ' + Shown();
        if (t == QAccessible::Value && ShowsNumber()) return Shown();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the text interface is a second base with its own address inside the
        // object, and the caller turns the void pointer straight back into that type.
        if (type == QAccessible::TextInterface && ShowsNumber())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // An end that is negative or too large stands for the end of the text. It is settled first
    // because the start is clamped against it: for "1234", (1, -1) gives "234", and (3, 2) gives
    // an empty string.
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        if (endOffset < 0 || endOffset > shown.size()) endOffset = static_cast<int>(shown.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return shown.mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        return TextUnits::Before(Shown(), offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return TextUnits::After(Shown(), offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return TextUnits::At(Shown(), offset, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    // No geometry is offered for the characters: an empty rectangle above, and -1 here for no
    // character at the point.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = -1;
        // The offset just past the last character still belongs to the run, so a query at the end
        // gets 0 and the length. Beyond that both offsets stay -1, meaning no run.
        if (offset < 0 || offset > characterCount()) return {};
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// A frame with a caption groups the controls in it; one without is a separator line.
class ShadeAccessible : public QAccessibleWidget {
public:
    // RoleOf is static because it runs before the base is constructed. The role is fixed at that
    // moment.
    explicit ShadeAccessible(BorShade* shade) : QAccessibleWidget(shade, RoleOf(shade)) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return FromLatin1(static_cast<BorShade*>(widget())->Text());
        return own;
    }

private:
    // The shape decides, not the caption: both group shapes and Plain become groupings even when
    // their text is empty.
    static QAccessible::Role RoleOf(BorShade* shade) {
        switch (shade->FrameShape()) {
        case BorShade::Shape::HorizontalDip:
        case BorShade::Shape::VerticalDip: return QAccessible::Separator;
        default: return QAccessible::Grouping;
        }
    }
};

// The first match wins, so a class derived from one tested here needs its own test above that one.
// A returned adapter belongs to the toolkit, which registers it and deletes it later.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object == nullptr) return nullptr;
    // A window made of a plain widget (a help window) is a window, not a filler.
    if (auto* window = qobject_cast<QWidget*>(object);
        window != nullptr && window->metaObject() == &QWidget::staticMetaObject &&
        window->windowType() == Qt::Window)
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto* list = dynamic_cast<ListBox*>(object)) return new ListAccessible(list);
    if (auto* said = qobject_cast<Announcement*>(object)) return new AnnouncementAccessible(said);
    if (auto* radio = dynamic_cast<BorRadio*>(object)) return new RadioAccessible(radio);
    if (auto* edit = qobject_cast<QLineEdit*>(object)) return new EditAccessible(edit);
    if (auto* page = qobject_cast<QTextBrowser*>(object)) return new PageAccessible(page);
    // Other kinds of button fail this test and are left to the toolkit's own description.
    if (auto* button = dynamic_cast<BorButton*>(object);
        button != nullptr && button->ButtonKind() == BorButton::Kind::Picture)
        return new QAccessibleWidget(button, QAccessible::Graphic);
    if (auto* shade = dynamic_cast<BorShade*>(object)) return new ShadeAccessible(shade);
    // An icon's text is the name of a resource, not something to read out, so icons are not given
    // this adapter.
    if (auto* label = dynamic_cast<BorStatic*>(object); label != nullptr && !label->IsIcon())
        return new StaticAccessible(label);
    // Null is not a failure: the toolkit goes on to its other factories.
    return nullptr;
}

} // namespace

// Later calls do nothing. The toolkit keeps the interface it first made for an object, so a widget
// queried before this call keeps the toolkit's own description; install before the controls are
// used.
void InstallControlAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void SetLineReader(HWND list, LineReader reader) {
    // The handle is checked before the cast, since a dynamic_cast on a destroyed window would read
    // freed memory. A live window that is not a list is passed over.
    if (!WindowHandle::IsLive(list)) return;
    if (auto* box = dynamic_cast<ListBox*>(list)) box->SetReader(reader);
}

// Call it after the new text is stored, as BorStatic::SetText does, because a reader may ask for
// the name while the event is being handled. The event is a name change since the number is part
// of the name. Unnamed texts and sessions without assistive technology send nothing.
void ValueShown(QWidget* display) {
    if (!QAccessible::isActive() || display->accessibleName().isEmpty()) return;
    QAccessibleEvent event(display, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// The text is spoken by the announcement of the top-level window that holds the given one, so a
// control's handle serves as well as its dialog's. Where that window yields no announcement, the
// text is dropped.
void Announce(HWND window, const char* text) {
    if (!WindowHandle::IsLive(window) || text == nullptr) return;
    if (Announcement* said = Announcement::Of(window->Widget()->window()))
        said->Say(FromLatin1(text));
}
