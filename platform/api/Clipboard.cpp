#include "Clipboard.h"

#include "GlobalBlock.h"
#include "Latin1.h"
#include "TestSeams.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

#include <cstring>

namespace {

bool open = false;
bool emptied = false;
HGLOBAL text = nullptr;

void DropText() {
    if (text != nullptr) {
        text->ownedByClipboard = false;
        GlobalBlock::Release(text);
        text = nullptr;
    }
}

// The text up to its terminator. Plain ASCII is the same in UTF-8, so its bytes are shared with
// the clipboard as they are; other text is widened from Latin-1.
QMimeData* TextOf(QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0) bytes.truncate(end);
    auto* data = new QMimeData;
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        data->setData(QStringLiteral("text/plain"), bytes);
    else
        data->setText(FromLatin1(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    return data;
}

} // namespace

bool OpenClipboard(HWND) {
    if (TestSeams::ClipboardHeldElsewhere() || open) return false;
    open = true;
    emptied = false;
    return true;
}

bool EmptyClipboard() {
    if (!open) return false;
    DropText();
    emptied = true;
    return true;
}

void* SetClipboardData(unsigned format, HGLOBAL block) {
    if (!open || format != CF_TEXT || !GlobalBlock::IsLive(block)) return nullptr;
    if (block != text) DropText();
    text = block;
    text->ownedByClipboard = true;
    return block;
}

// The text goes to the system clipboard up to its terminator; the block is freed then, as the
// clipboard's own copy is all that is needed.
bool CloseClipboard() {
    if (!open) return false;
    open = false;
    if (!emptied && text == nullptr) return true;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (text != nullptr) {
        if (clipboard != nullptr) clipboard->setMimeData(TextOf(text->bytes));
        DropText();
    } else if (clipboard != nullptr) {
        clipboard->clear();
    }
    emptied = false;
    return true;
}

namespace Clipboard {

void Release() {
    DropText();
    open = false;
    emptied = false;
}

} // namespace Clipboard
