#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace resources {

// One control of a dialog template: position and size in dialog units, style bits as the window
// classes read them.
struct ControlRow {
    int id;
    std::string_view windowClass;
    std::string_view text;
    int x, y, w, h;
    std::uint32_t style;
};

struct DialogTemplate {
    int number;            // 0 for a template known by name
    std::string_view name; // empty for a template known by number
    std::uint32_t style;
    std::string_view windowClass;
    std::string_view caption;
    int x, y, w, h;
    std::span<const ControlRow> controls;
};

const DialogTemplate* FindTemplate(int number);
// Names compare without regard to case.
const DialogTemplate* FindTemplate(std::string_view name);

} // namespace resources
