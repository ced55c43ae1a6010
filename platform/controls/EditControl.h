#pragma once

#include "WindowHandle.h"

#include <QClipboard>
#include <QLineEdit>

// A one-line edit field with a border, right-aligned or centred when its style asks. With no
// text selected, Ctrl+C is left to the window's shortcut, so that where the window copies (its
// list), the key does so from the field too; with a selection it copies that, as fields do.
class EditControl : public QLineEdit, public WindowHandle {
    Q_OBJECT
public:
    EditControl(QWidget* dialog, int controlId, unsigned controlStyle, std::string_view text);

    QWidget* Widget() override { return this; }
    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool TakesFocus() const override { return true; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Paste(QClipboard::Mode mode);
};
