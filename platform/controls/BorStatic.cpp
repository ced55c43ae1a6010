#include "BorStatic.h"

#include "ControlAccessibility.h"
#include "ControlStyle.h"
#include "EraLook.h"
#include "Latin1.h"
#include "PictureCache.h"

BorStatic::BorStatic(QWidget* dialog, int controlId, unsigned controlStyle, std::string_view text,
                     bool iconStyle)
    : QLabel(dialog), WindowHandle(controlId, controlStyle), icon_(iconStyle) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    switch (ControlStyle::Kind(controlStyle)) {
    case ControlStyle::kStaticCentre: setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case ControlStyle::kStaticRight: setAlignment(Qt::AlignRight | Qt::AlignTop); break;
    default: setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    }
    SetText(std::string(text));
}

void BorStatic::SetText(const std::string& text) {
    text_ = text;
    if (icon_) {
        ShowIcon();
        return;
    }
    setText(FromLatin1(text));
    FitText();
    ValueShown(this);
}

void BorStatic::FitText() {
    // Until the dialog gives the text its place there is no width to fit.
    if (!testAttribute(Qt::WA_Resized)) return;
    // A number longer than its field (a dice total in the billions) is shown whole in a
    // smaller face rather than cut.
    QFont face = parentWidget() != nullptr ? parentWidget()->font() : font();
    setFont(EraLook::FittingFace(face, text(), width(), 6));
}

void BorStatic::ShowIcon() {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (HICON icon = PictureCache::Icon(text_))
        setPixmap(icon->pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        clear();
}

void BorStatic::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (icon_)
        ShowIcon();
    else
        FitText();
}
