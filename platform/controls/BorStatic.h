#pragma once

#include "WindowHandle.h"

#include <QLabel>
#include <QPointer>

#include <vector>

class ListBox;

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

    // Makes the text a column header of list: each run of two or more blanks between words
    // becomes an advance to the list's column nearest to where the blanks would end, so that
    // the words stand over their columns in any face. The text itself is kept as it is.
    void AlignToColumns(const ListBox* list);

    // Where the words of the text start, in pixels from the control's left edge, as drawn.
    struct Word {
        int x = 0;
        QString text;
    };
    std::vector<Word> Words() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowIcon();
    void FitText();

    std::string text_;
    bool icon_ = false;
    QPointer<const ListBox> columns_;
};
