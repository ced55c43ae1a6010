/*
 * Fixed texts that the command line program prints about itself. They are string views known at
 * compile time and inline, so several sources can include them and share one definition. Each ends
 * with its own line end, so it can be written out as it stands.
 */
#pragma once

#include <string_view>

inline constexpr std::string_view kVersionText = "vlor-roll 1.0\n";

inline constexpr std::string_view kUsageText =
    "usage: vlor-roll gems COUNT [--seed S] [--sorted] [--total]\n"
    "       vlor-roll jewels COUNT [--seed S] [--sorted] [--total]\n"
    "       vlor-roll dice M N [--count K] [--seed S]\n"
    "       vlor-roll --help | --version\n";

/* Begins with an empty line, which sets it apart when it follows kUsageText directly. The limits
   are plain text here, so changing a range or a default elsewhere means editing these lines too. */
inline constexpr std::string_view kHelpDetails =
    "\n"
    "Rolls treasure and dice as the Vlor evaluator does, for scripts and large batches.\n"
    "\n"
    "  gems COUNT     print COUNT gem lines (COUNT 0 to 18446744073709551615), one a line,\n"
    "                 their fields separated by tabs\n"
    "  jewels COUNT   print COUNT jewel lines in the same way\n"
    "  dice M N       print the total of M dice of N sides (M and N 0 to 65535)\n"
    "  --seed S       start the generator from S (0 to 4294967295); the same seed gives the\n"
    "                 same output. Without it every call starts from a fresh seed\n"
    "  --sorted       print the item lines in ascending byte order\n"
    "  --total        end with a line \"Total\", a tab and the sum of the values\n"
    "  --count K      roll the dice K times, one total a line (default 1)\n"
    "  --help         print this help\n"
    "  --version      print the version\n"
    "\n"
    "Exit status: 0 on success, 1 when the output cannot be written or memory runs out, 2 for a\n"
    "bad argument.\n";
