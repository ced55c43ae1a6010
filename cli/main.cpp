#include "RollProgram.h"

#include <new>
#include <string_view>
#include <vector>

int main(int argc, char* argv[]) {
    // Memory that cannot be had ends the run at once with its message: a failed allocation may
    // come where no exception can be thrown, or when there is no room left to throw one.
    std::set_new_handler(RollProgram::OutOfMemory);
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RollProgram().Run(args);
}
