#pragma once

#include "Glyphs.h"
#include "WindowHandle.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QTimer>

#include <optional>
#include <string_view>

// A push button of the era: one of the standard glyphs with its word (ids 1, 2, 3, 4, 998), or
// the bitmaps numbered by its id (normal, pressed and focused). The bitmap style makes it
// a picture that does not act; the owner-draw style makes it invisible but clickable. Its dialog
// hears its clicks.
class BorButton : public QAbstractButton, public WindowHandle {
    Q_OBJECT
public:
    enum class Kind { Glyph, Bitmap, Picture, Invisible };

    BorButton(QWidget* parent, int controlId, unsigned controlStyle, std::string_view name);

    QWidget* Widget() override { return this; }
    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool TakesFocus() const override { return kind_ != Kind::Picture; }
    bool IsPushButton() const override { return kind_ != Kind::Picture; }

    Kind ButtonKind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Reached by the keyboard, a button shows its tooltip, which says what it does and its keys.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintFace(QPainter& painter, bool pressed);
    void PaintGlyph(QPainter& painter, const QRect& face, bool pressed);
    void PaintBitmap(QPainter& painter, const QRect& face, bool pressed);
    // The pressed or focused picture, made the first time it is shown; nullptr without one.
    const QPixmap* Extra(QPixmap& picture, bool& present, int offset);
    // The picture with all but its outer frame inverted.
    static QPixmap Inverted(const QPixmap& picture);

    Kind kind_ = Kind::Glyph;
    std::optional<Glyphs::Standard> glyph_;
    QPixmap normal_;
    QPixmap pressed_;
    QPixmap focused_;
    QPixmap inverted_;
    QTimer* tipTimer_ = nullptr;
    bool hasPressed_ = false;
    bool hasFocused_ = false;
    bool missingPicture_ = false;
};
