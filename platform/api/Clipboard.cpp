#include "Clipboard.h"

#include "GlobalBlock.h"
#include "Latin1.h"
#include "TestSeams.h"

#include <QClipboard>
#include <QGuiApplication>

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
        const std::vector<char>& bytes = text->bytes;
        const void* end = std::memchr(bytes.data(), '\0', bytes.size());
        const auto length = end != nullptr ? static_cast<const char*>(end) - bytes.data()
                                           : static_cast<std::ptrdiff_t>(bytes.size());
        if (clipboard != nullptr)
            clipboard->setText(
                FromLatin1(std::string_view(bytes.data(), static_cast<std::size_t>(length))));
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
