#pragma once

#include "Version.h"

#include <string>
#include <string_view>

// What the program's command line asks for before any window is opened.
enum class StartAction { Run, Help, Version, Refuse };

struct StartRequest {
    StartAction action = StartAction::Run;
    // For Refuse: what is wrong, in one line without the program's name.
    std::string problem;
};

// Reads the arguments after the program's name. Qt's own options (-platform, -style, -display,
// -iconic and the rest) are left for Qt; --help and --version win over everything else.
StartRequest ReadCommandLine(int argc, const char* const* argv);

inline constexpr std::string_view kProgramVersion = "vlor " VLOR_VERSION "\n";

inline constexpr std::string_view kProgramUsage = "usage: vlor [Qt options]\n"
                                                  "       vlor -h | --help | -V | --version\n";

inline constexpr std::string_view kProgramHelp =
    "\n"
    "Rolls random gems and jewels, with their values in gold pieces, for the game master of a\n"
    "fantasy tabletop role-playing game, and shows them in a window.\n"
    "\n"
    "  -h, --help     print this help\n"
    "  -V, --version  print the version\n"
    "\n"
    "Qt's options are understood as well, among them -platform NAME, -style NAME,\n"
    "-display DISPLAY and -iconic (start minimised). vlor-roll prints the same lines for\n"
    "scripts.\n"
    "\n"
    "Exit status: 0 when the window is closed, 2 for an unknown argument, 255 when no display\n"
    "can be opened.\n";
