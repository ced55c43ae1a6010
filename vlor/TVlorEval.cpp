#include "TVlorEval.h"

#include "IconCalls.h"
#include "LineBatch.h"
#include "ListCalls.h"
#include "Random.h"
#include "Said.h"
#include "SpokenLine.h"
#include "TAbout.h"
#include "TApplication.h"
#include "TGem.h"
#include "TJewel.h"
#include "TMdNEval.h"
#include "WinHelp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr ResponseEntry<TVlorEval> kResponseTable[] = {
    {WM_SYSCOMMAND, &TVlorEval::wmSysCommand},
    {WM_LBUTTONDOWN, &TVlorEval::wmLbuttondown},
    {id_First + id_Retry, &TVlorEval::Retry},
    {id_First + id_bnDice, &TVlorEval::Dice},
    {id_First + id_Abort, &TVlorEval::Abort},
    {id_First + id_Help, &TVlorEval::Help},
    {id_First + id_About, &TVlorEval::About},
    {cm_First + cm_Help, &TVlorEval::cmHelp},
    {cm_First + cm_About, &TVlorEval::cmAbout},
    {id_First + id_bnReplace, &TVlorEval::bnReplace},
    {id_First + id_bnDelete, &TVlorEval::bnDelete},
    {id_First + id_bnCopy, &TVlorEval::bnCopy},
};

constexpr int kHeaderLength = 127;
constexpr const char* kHelpFile = "VLOR.HLP";
constexpr const char* kHelpKey = "VlorEval";
constexpr std::array<char, 3> crlf{'\r', '\n', '\0'};

// Item lines are at most 127 characters.
using LineBuffer = std::array<char, 128>;

// The generator of one generate or replace command, of the kind the radio buttons show.
using Generator = std::variant<std::unique_ptr<TGem>, std::unique_ptr<TJewel>>;

// Runs take, which allocates what a command needs before it changes anything. Memory that
// cannot be had ends the command with the default beep and no change: false then.
template <typename Take> bool TakeOrBeep(Take&& take) {
    try {
        take();
        return true;
    } catch (const std::bad_alloc&) {
        MessageBeep(0);
        return false;
    }
}

// A generator that cannot be had ends its command with the beep and no change.
bool MakeGenerator(bool DoGems, Generator& generator) {
    return TakeOrBeep([&] {
        if (DoGems)
            generator = std::make_unique<TGem>();
        else
            generator = std::make_unique<TJewel>();
    });
}

// Writes the next item's line; its value is read back from the line.
void NextItem(Generator& generator, std::span<char> buffer) {
    buffer[0] = '\0';
    if (auto* gem = std::get_if<std::unique_ptr<TGem>>(&generator))
        (*gem)->GetGem(buffer);
    else
        std::get<std::unique_ptr<TJewel>>(generator)->GetJewel(buffer);
}

LRESULT ListMessage(HWND dialog, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessage(dialog, id_lbItemization, message, wParam, lParam);
}

// Reads line index into line, sized by the list, so that no line can overrun it.
void ReadLine(HWND dialog, int index, std::string& line) {
    const LRESULT length = ListMessage(dialog, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length <= 0) {
        line.clear();
        return;
    }
    line.resize(static_cast<std::size_t>(length) + 1);
    const LRESULT copied = ListMessage(dialog, LB_GETTEXT, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
}

// Room for count item lines, taken before a command changes anything; false, with the beep,
// when it cannot be had.
bool ReserveLines(LineBatch& batch, std::size_t count) {
    return TakeOrBeep([&] { batch.Reserve(count, LineBuffer{}.size() - 1); });
}

// The items are drawn one by one, each into its place in the batch, and the list takes them all
// at once. Each line counts as it shows, and lines the list refuses not at all, so that the
// total stays the sum of the lines.
// Returns the first new line, which the batch no longer holds once the list has taken it.
std::string AddItems(HWND dialog, Generator& generator, LineBatch& batch, std::size_t count,
                     RunningTotal& total) {
    RunningTotal sum = total;
    for (std::size_t item = 0; item < count; ++item) {
        NextItem(generator, batch.Room());
        batch.Commit();
        sum.Add(batch.Lines().back());
    }
    std::string first = count > 0 ? std::string(batch.Lines().front()) : std::string();
    if (ListMessage(dialog, LB_ADDLINES, 0, reinterpret_cast<LPARAM>(&batch)) >= 0) total = sum;
    return first;
}

// Where a line went among the sorted lines, counted from 1 as a user counts; 0 when it is not
// there.
LRESULT LineNumberOf(HWND dialog, const std::string& line) {
    const LRESULT count = ListMessage(dialog, LB_GETCOUNT);
    std::string shown;
    for (LRESULT index = 0; index < count; ++index) {
        ReadLine(dialog, static_cast<int>(index), shown);
        if (shown == line) return index + 1;
    }
    return 0;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::vector<int> SelectedLines(HWND dialog, LRESULT count) {
    std::vector<int> indexes(static_cast<std::size_t>(count));
    const LRESULT fetched = ListMessage(dialog, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                        reinterpret_cast<LPARAM>(indexes.data()));
    indexes.resize(static_cast<std::size_t>(std::clamp<LRESULT>(fetched, 0, count)));
    return indexes;
}

} // namespace

TVlorEval::TVlorEval(TWindowsObject* AParent, int AName) : TDlgWindow(AParent, AName) {
    EnableKBHandler();
    HelpFileName = kHelpFile;
    MdnData = MdNRec{};
    Randomize();
}

const char* TVlorEval::GetClassName() { return "bordlg_vlor"; }

void TVlorEval::GetWindowClass(TWndClass& AWndClass) {
    TDlgWindow::GetWindowClass(AWndClass);
    AWndClass.hIcon = LoadIcon(HInstance, ico_Vlor);
}

void TVlorEval::SetupWindow() {
    TDlgWindow::SetupWindow();
    ListMessage(HWindow, LB_SETTABSTOPS, tabs.size(), reinterpret_cast<LPARAM>(tabs.data()));
    SetLineReader(GetDlgItem(HWindow, id_lbItemization), SpokenLine);
    // The header's words were set out with blanks for another face; they follow the columns.
    AlignTextToListColumns(HWindow, id_tbItemHeader, id_lbItemization);
    SendDlgItemMessage(HWindow, id_rbGems, BM_SETCHECK, 1, 0);
    ShowHeader(GemsChecked());
    hSysMenu = GetSystemMenu(HWindow, false);
    AppendMenu(hSysMenu, MF_SEPARATOR, 0, "");
    AppendMenu(hSysMenu, MF_STRING, cm_Help, "Help");
    AppendMenu(hSysMenu, MF_STRING, cm_About, "About...");
}

void TVlorEval::PlaceWindow() {}

bool TVlorEval::Respond(unsigned index, TMessage& msg) {
    return RespondFrom(kResponseTable, *this, index, msg) || TDlgWindow::Respond(index, msg);
}

void TVlorEval::wmSysCommand(TMessage& msg) {
    switch (msg.WParam) {
    case cm_Help: Perform(cm_First + cm_Help, msg); break;
    case cm_About: Perform(cm_First + cm_About, msg); break;
    default: DefWndProc(msg);
    }
}

void TVlorEval::wmLbuttondown(TMessage& msg) {
    SendMessage(msg.Receiver, WM_SYSCOMMAND, SC_MOVE_BY_CAPTION, 0);
}

void TVlorEval::Retry(TMessage&) {
    bool translated = false;
    // Held in 32 bits, so that every quantity the field can read, up to 65535, is generated.
    qnty = static_cast<std::int32_t>(GetDlgItemInt(HWindow, id_ebQnty, &translated, false));
    if (!translated) {
        Refuse(HWindow, ids_SaidNotAQuantity);
        return;
    }

    const bool DoGems = GemsChecked();
    Generator generator;
    if (!MakeGenerator(DoGems, generator)) return;
    const auto items = static_cast<std::size_t>(std::max(qnty, 0));
    LineBatch batch;
    if (!ReserveLines(batch, items)) return;
    totalvalue.Clear();
    ShowHeader(DoGems);
    ListMessage(HWindow, LB_RESETCONTENT);
    AddItems(HWindow, generator, batch, items, totalvalue);
    ShowTotal();
    const LRESULT count = ListMessage(HWindow, LB_GETCOUNT);
    Say(HWindow, count == 1 ? ids_SaidItem : ids_SaidItems,
        {std::to_string(count), Trimmed(totalvalue.Text())});
}

void TVlorEval::bnDelete(TMessage&) {
    const LRESULT n = ListMessage(HWindow, LB_GETSELCOUNT);
    if (n <= 0) {
        Refuse(HWindow, ids_SaidNoSelection);
        return;
    }
    std::vector<int> indexes;
    std::string buffer;
    const bool taken = TakeOrBeep([&] {
        indexes = SelectedLines(HWindow, n);
        // Room for any item line, so that reading lines back allocates nothing more.
        buffer.reserve(LineBuffer{}.size());
    });
    if (!taken) return;
    // Every line is read before any goes, so each is still at its selected index; the list then
    // drops them all at once.
    for (int index : indexes) {
        ReadLine(HWindow, index, buffer);
        totalvalue.Remove(buffer);
    }
    ListMessage(HWindow, LB_DELETELINES, indexes.size(), reinterpret_cast<LPARAM>(indexes.data()));
    ShowTotal();
    // Replace says what took the lines' place instead.
    if (replacing_) return;
    Say(HWindow, indexes.size() == 1 ? ids_SaidDeletedOne : ids_SaidDeleted,
        {std::to_string(indexes.size()), Trimmed(totalvalue.Text())});
}

void TVlorEval::bnReplace(TMessage& Msg) {
    const bool DoGems = GemsChecked();
    Generator generator;
    if (!MakeGenerator(DoGems, generator)) return;
    const LRESULT n = ListMessage(HWindow, LB_GETSELCOUNT);
    if (n <= 0) {
        Refuse(HWindow, ids_SaidNoSelection);
        return;
    }
    LineBatch batch;
    if (!ReserveLines(batch, static_cast<std::size_t>(n))) return;

    // As many new items as lines went: a delete that could not run leaves the list as it was.
    const LRESULT before = ListMessage(HWindow, LB_GETCOUNT);
    replacing_ = true;
    Perform(id_First + id_bnDelete, Msg);
    replacing_ = false;
    const LRESULT removed = std::min(before - ListMessage(HWindow, LB_GETCOUNT), n);
    if (removed <= 0) return;

    const std::string first =
        AddItems(HWindow, generator, batch, static_cast<std::size_t>(removed), totalvalue);
    ShowTotal();
    if (removed == 1)
        Say(HWindow, ids_SaidReplacedBy,
            {ShortSpokenLine(first), std::to_string(LineNumberOf(HWindow, first)),
             Trimmed(totalvalue.Text())});
    else
        Say(HWindow, ids_SaidReplaced, {std::to_string(removed), Trimmed(totalvalue.Text())});
}

// The lines are joined straight into the block that the clipboard takes, so that the text is
// held once and not copied again on its way.
void TVlorEval::bnCopy(TMessage&) {
    const std::array<char, 3> cCrLf = crlf;
    // Every line when none is selected, without a list of all their indexes.
    const LRESULT selected = ListMessage(HWindow, LB_GETSELCOUNT);
    const LRESULT n = selected > 0 ? selected : ListMessage(HWindow, LB_GETCOUNT);
    std::vector<int> pBuffer;
    if (selected > 0 && !TakeOrBeep([&] { pBuffer = SelectedLines(HWindow, selected); })) return;
    const std::size_t lines =
        selected > 0 ? pBuffer.size() : static_cast<std::size_t>(std::max<LRESULT>(n, 0));
    auto line = [&](std::size_t i) {
        return static_cast<WPARAM>(selected > 0 ? pBuffer[i] : static_cast<int>(i));
    };

    // Counted in size_t, so that a list of any length copies whole, and exactly, so that the
    // block holds nothing but the text.
    std::size_t size = 1;
    for (std::size_t i = 0; i < lines; ++i) {
        const LRESULT length = ListMessage(HWindow, LB_GETTEXTLEN, line(i));
        size += static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 2;
    }
    HGLOBAL pBigbuffer = GlobalAlloc(GMEM_MOVEABLE, size);
    char* text = static_cast<char*>(GlobalLock(pBigbuffer));
    if (text == nullptr) {
        GlobalFree(pBigbuffer);
        MessageBeep(0);
        return;
    }
    char* end = text;
    *end = '\0';
    for (std::size_t i = 0; i < lines; ++i) {
        const LRESULT length = ListMessage(HWindow, LB_GETTEXTLEN, line(i));
        // Room was counted for every line as it was a moment ago; a line that grew is left out.
        const std::size_t room = size - 1 - static_cast<std::size_t>(end - text);
        if (length > 0 && static_cast<std::size_t>(length) + 2 <= room) {
            const LRESULT copied =
                ListMessage(HWindow, LB_GETTEXT, line(i), reinterpret_cast<LPARAM>(end));
            end += std::clamp<LRESULT>(copied, 0, length);
        }
        if (room >= 2) end = std::copy_n(cCrLf.data(), 2, end);
        *end = '\0';
    }
    GlobalUnlock(pBigbuffer);
    if (!PutClipBlock(HWindow, pBigbuffer)) {
        MessageBeep(0);
        return;
    }
    Say(HWindow, lines == 1 ? ids_SaidCopiedOne : ids_SaidCopied, {std::to_string(lines)});
}

void TVlorEval::Dice(TMessage&) {
    std::unique_ptr<TMdNEval> dialog;
    if (!TakeOrBeep([&] { dialog = std::make_unique<TMdNEval>(this, id_MdNEval, &MdnData); }))
        return;
    const int okay = Application->ExecDialog(std::move(dialog));
    if (okay != IDOK) return;
    const std::string valbuffer = std::to_string(MdnData.totalval);
    SetDlgItemText(HWindow, id_ebQnty, valbuffer.c_str());
    Say(HWindow, ids_SaidQuantity, {valbuffer});
}

void TVlorEval::Abort(TMessage&) { CloseWindow(); }

void TVlorEval::Help(TMessage&) {
    WinHelp(HWindow, HelpFileName, HELP_KEY, reinterpret_cast<std::uintptr_t>(kHelpKey));
}

void TVlorEval::About(TMessage&) { OpenAbout(); }

void TVlorEval::cmHelp(TMessage&) { WinHelp(HWindow, HelpFileName, HELP_INDEX, 0); }

void TVlorEval::cmAbout(TMessage&) { OpenAbout(); }

void TVlorEval::OpenAbout() {
    std::unique_ptr<TAbout> about;
    if (TakeOrBeep([&] { about = std::make_unique<TAbout>(this, AboutTemplateName); }))
        Application->ExecDialog(std::move(about));
}

bool TVlorEval::GemsChecked() {
    return SendDlgItemMessage(HWindow, id_rbGems, BM_GETCHECK, 0, 0) != 0;
}

void TVlorEval::ShowHeader(bool DoGems) {
    std::array<char, kHeaderLength + 1> buffer1{};
    if (LoadString(HInstance, DoGems ? ids_GemHeader : ids_JewelHeader, buffer1.data(),
                   kHeaderLength) > 0)
        SetDlgItemText(HWindow, id_tbItemHeader, buffer1.data());
}

void TVlorEval::ShowTotal() {
    const std::string valbuffer = totalvalue.Text();
    SetDlgItemText(HWindow, id_tbTotValue, valbuffer.c_str());
}

bool PutClipText(HWND hWindow, const char* P) {
    if (P == nullptr || *P == '\0') return false;
    const std::size_t length = std::strlen(P);
    HGLOBAL gHandle = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    if (gHandle == nullptr) return false;
    void* gPtr = GlobalLock(gHandle);
    if (gPtr == nullptr) {
        GlobalFree(gHandle);
        return false;
    }
    std::memcpy(gPtr, P, length + 1);
    GlobalUnlock(gHandle);
    return PutClipBlock(hWindow, gHandle);
}

bool PutClipBlock(HWND hWindow, HGLOBAL gHandle) {
    const char* text = static_cast<const char*>(GlobalLock(gHandle));
    const bool empty = text == nullptr || *text == '\0';
    GlobalUnlock(gHandle);
    if (empty || !OpenClipboard(hWindow)) {
        GlobalFree(gHandle);
        return false;
    }
    // Once the clipboard is open the hand-over counts as done.
    EmptyClipboard();
    SetClipboardData(CF_TEXT, gHandle);
    CloseClipboard();
    return true;
}
