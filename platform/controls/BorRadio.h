#pragma once

#include "WindowHandle.h"

#include <QAbstractButton>

// A radio button of the era, a chiselled diamond. BM_SETCHECK sets only this button; a user's
// click on an automatic one also clears the other radio buttons of its group.
class BorRadio : public QAbstractButton, public WindowHandle {
    Q_OBJECT
public:
    BorRadio(QWidget* parent, int controlId, unsigned controlStyle);

    QWidget* Widget() override { return this; }
    LRESULT Message(unsigned message, WPARAM wParam, LPARAM lParam) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool TakesFocus() const override { return true; }
    bool IsRadio() const override { return true; }

    bool Automatic() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The dialog decides what a click checks.
    void nextCheckState() override {}
};
