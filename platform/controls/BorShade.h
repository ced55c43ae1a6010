#pragma once

#include "WindowHandle.h"

#include <QWidget>

// A group frame or dip line of the era, with an optional caption. It lies beneath the other
// controls and lets the mouse through to the dialog's surface.
class BorShade : public QWidget, public WindowHandle {
    Q_OBJECT
public:
    enum class Shape { RecessedGroup, RaisedGroup, HorizontalDip, VerticalDip, Plain };

    BorShade(QWidget* dialog, int controlId, unsigned controlStyle, std::string_view text);

    QWidget* Widget() override { return this; }
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override;

    Shape FrameShape() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
};
