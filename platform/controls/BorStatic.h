#pragma once

#include "WindowHandle.h"

#include <QLabel>

// A static text, left, centred or right as its style says, or, with the icon style, the icon
// resource that its text names. It lets the mouse through to the dialog's surface.
class BorStatic : public QLabel, public WindowHandle {
    Q_OBJECT
public:
    BorStatic(QWidget* dialog, int controlId, unsigned controlStyle, std::string_view text,
              bool iconStyle);

    QWidget* Widget() override { return this; }
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override;
    bool IsIcon() const { return icon_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowIcon();
    void FitText();

    std::string text_;
    bool icon_ = false;
};
