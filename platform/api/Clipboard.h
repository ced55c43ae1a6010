#pragma once

// The clipboard's side of the layer: what has been set since it was opened, and the text that
// goes to the system clipboard when it closes.
namespace Clipboard {

// Frees what the clipboard holds; the application calls it before the window system closes.
void Release();

} // namespace Clipboard
