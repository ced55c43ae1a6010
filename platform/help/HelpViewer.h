#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// The program's own help viewer. Each window name has one window (the empty name is the main help
// window, any other a smaller secondary one), made on first use and raised and updated by later
// calls. A help file that cannot be found or read, or a key word without a topic, is reported in
// the window itself.
class HelpViewer {
public:
    // A larger help file is refused with a sentence saying so.
    static constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{64} << 20;

    // fileArgument is "FILE" or "FILE>window". HELP_KEY shows the topic of the key word that data
    // points to (a const char*), HELP_INDEX the contents. True when a topic was shown. A window
    // opened for the first time stands beside asker's window (or centred on the screen).
    static bool Show(std::string_view fileArgument, unsigned command, std::uintptr_t data,
                     const QWidget* asker = nullptr);

    // An absolute name as given; otherwise the first of the SearchFolders that holds the file.
    // Empty when none exists.
    static std::string Locate(std::string_view fileName);
    static std::string Locate(std::string_view fileName, const std::vector<std::string>& folders);
    // Where a help file named without a folder is looked for: beside the executable, then in the
    // data folder of the tree the executable is installed in (../share/vlor from bin/), so that an
    // installed tree can be moved, then in the data folder chosen at build time.
    static std::vector<std::string> SearchFolders();

    // What a help window shows; exists is false when that window has not been made.
    struct View {
        bool exists = false;
        bool visible = false;
        std::string caption;
        std::string topic; // the title of the topic shown, empty for a report
        std::string text;  // the page as plain text
        int width = 0;
        int height = 0;
    };
    static View Look(std::string_view windowName);
    // The window's widget, nullptr when it has not been made.
    static QWidget* Window(std::string_view windowName);

    // Disposes of every help window.
    static void CloseAll();
};
