#include "BorButton.h"

#include "Bitmaps.h"
#include "ControlStyle.h"
#include "EraLook.h"
#include "Latin1.h"
#include "PictureCache.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace {

std::optional<Glyphs::Standard> StandardGlyph(int id) {
    switch (id) {
    case IDOK: return Glyphs::Standard::Ok;
    case IDCANCEL: return Glyphs::Standard::Cancel;
    case IDABORT: return Glyphs::Standard::Abort;
    case IDRETRY: return Glyphs::Standard::Retry;
    case IDHELP: return Glyphs::Standard::Help;
    default: return std::nullopt;
    }
}

} // namespace

BorButton::BorButton(QWidget* parent, int controlId, unsigned controlStyle, std::string_view name)
    : QAbstractButton(parent), WindowHandle(controlId, controlStyle) {
    glyph_ = StandardGlyph(controlId);
    if (ControlStyle::Has(controlStyle, ControlStyle::kButtonOwnerDraw))
        kind_ = Kind::Invisible;
    else if (ControlStyle::Has(controlStyle, ControlStyle::kButtonBitmap))
        kind_ = Kind::Picture;
    else if (glyph_)
        kind_ = Kind::Glyph;
    else
        kind_ = Kind::Bitmap;

    if (kind_ == Kind::Bitmap || kind_ == Kind::Picture) {
        normal_ = PictureCache::Bitmap(controlId + resources::kNormalPicture);
        hasPressed_ = PictureCache::HasBitmap(controlId + resources::kPressedPicture);
        hasFocused_ = PictureCache::HasBitmap(controlId + resources::kFocusedPicture);
        missingPicture_ = normal_.isNull();
    }

    if (kind_ == Kind::Picture) {
        // A picture only: the press goes to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    } else {
        setFocusPolicy(ControlStyle::Has(controlStyle, ControlStyle::kTabStop) ? Qt::StrongFocus
                                                                               : Qt::ClickFocus);
    }
    if (!name.empty()) {
        const QString text = FromLatin1(name);
        setToolTip(text);
        setAccessibleName(text);
    }
}

std::string BorButton::Text() const { return ToLatin1(text()); }

void BorButton::SetText(const std::string& text) { setText(FromLatin1(text)); }

void BorButton::paintEvent(QPaintEvent*) {
    if (kind_ == Kind::Invisible) return;
    QPainter painter(this);
    if (kind_ == Kind::Picture) {
        PaintBitmap(painter, rect(), false);
        return;
    }
    PaintFace(painter, isDown());
}

void BorButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // The first focus, given before the window is up, shows nothing.
    if (toolTip().isEmpty() || !isActiveWindow() ||
        (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
         reason != Qt::ShortcutFocusReason))
        return;
    // After the wait of a tooltip under the mouse, and so after the key that brought the focus
    // has been let go, which would put the tip away again.
    if (tipTimer_ == nullptr) {
        tipTimer_ = new QTimer(this);
        tipTimer_->setSingleShot(true);
        connect(tipTimer_, &QTimer::timeout, this, [this] {
            if (hasFocus()) QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
        });
    }
    tipTimer_->start(style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, this));
}

void BorButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    if (tipTimer_ != nullptr) tipTimer_->stop();
    if (QToolTip::isVisible() && QToolTip::text() == toolTip()) QToolTip::hideText();
}

void BorButton::PaintFace(QPainter& painter, bool pressed) {
    const QRect all = rect();
    if (kind_ == Kind::Bitmap && !missingPicture_) {
        // The bitmaps are whole button faces, bevel included.
        PaintBitmap(painter, all, pressed);
        return;
    }
    painter.fillRect(all, EraLook::kFace);
    painter.setPen(EraLook::kFrame);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    // A focused button has a heavier black outline, as the default button of a dialog did.
    if (hasFocus()) painter.drawRect(all.adjusted(1, 1, -2, -2));
    const int border = hasFocus() ? 2 : 1;
    const QRect face = all.adjusted(border, border, -border, -border);
    if (pressed)
        EraLook::Bevel(painter, face, false, 1);
    else
        EraLook::Bevel(painter, face, true, 2);
    const QRect content = face.adjusted(3, 3, -3, -3).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    // A bitmap button whose bitmaps are missing shows a bare face.
    if (kind_ == Kind::Glyph) PaintGlyph(painter, content, pressed);
}

void BorButton::PaintGlyph(QPainter& painter, const QRect& content, bool) {
    const QString word = FromLatin1(Glyphs::Word(*glyph_));
    const int glyphSide = std::min(content.height(), content.width() * 2 / 5);
    const QRectF box(content.left(), content.top() + (content.height() - glyphSide) / 2.0,
                     glyphSide, glyphSide);
    Glyphs::Draw(painter, *glyph_, box);

    // Every standard button shows its word in the same face: the largest in which the longest
    // word fits.
    const QRect wordRect(content.left() + glyphSide + 1, content.top(),
                         content.width() - glyphSide - 1, content.height());
    const QString longest = QStringLiteral("Cancel");
    const QFont largest = EraLook::ButtonWordFont(std::min(13, content.height()));
    const QFont font = EraLook::FittingFace(largest, longest, wordRect.width(), 7);
    painter.setPen(isEnabled() ? Qt::black : EraLook::kShadow);
    EraLook::DrawCentred(painter, wordRect, EraLook::ResizedFace(largest, font.pixelSize()), word);
}

void BorButton::PaintBitmap(QPainter& painter, const QRect& face, bool pressed) {
    if (missingPicture_) return;
    const QPixmap* picture = &normal_;
    const QPixmap* extra = nullptr;
    if (pressed)
        extra = Extra(pressed_, hasPressed_, resources::kPressedPicture);
    else if (hasFocus())
        extra = Extra(focused_, hasFocused_, resources::kFocusedPicture);
    // A button without a focused picture shows the focus inverted inside its frame, as the era
    // marked what was chosen: a dotted frame on a picture that fills the button is not seen.
    if (extra == nullptr && !pressed && hasFocus() && kind_ == Kind::Bitmap) {
        if (inverted_.isNull()) inverted_ = Inverted(normal_);
        extra = &inverted_;
    }
    if (extra != nullptr) picture = extra;
    // Without a pressed picture the normal one sinks by a pixel.
    const bool sink = pressed && extra == nullptr;
    EraLook::DrawPixelPicture(painter, sink ? face.translated(1, 1) : face, *picture);
    if (sink) EraLook::Bevel(painter, face, false, 1);
}

QPixmap BorButton::Inverted(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x)
            image.setPixel(x, y, ~image.pixel(x, y) | 0xFF000000u);
    return QPixmap::fromImage(image);
}

// Only the normal pictures are needed for the first paint; the others wait until shown.
const QPixmap* BorButton::Extra(QPixmap& picture, bool& present, int offset) {
    if (!present) return nullptr;
    if (picture.isNull()) picture = PictureCache::Bitmap(id + offset);
    present = !picture.isNull();
    return present ? &picture : nullptr;
}
