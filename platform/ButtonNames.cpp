#include "platform/ButtonNames.h"

#include "resources/DialogTemplates.h"

namespace {

struct NameRow {
    int templateNumber; // 0: any template
    int id;
    std::string_view name;
};

// The same id means different things in different templates: 4 generates items in the main
// window and rolls the dice in the dice dialog.
constexpr NameRow kNames[] = {
    {201, 4, "Generate"}, {202, 4, "Roll dice"}, {0, 1, "OK"},          {0, 2, "Cancel"},
    {0, 3, "Quit"},       {0, 998, "Help"},      {0, 508, "Roll dice"}, {0, 512, "Replace"},
    {0, 513, "Delete"},   {0, 514, "Copy"},      {0, 999, "About"},
};

} // namespace

std::string_view ButtonName(const resources::DialogTemplate& dialog, int id) {
    for (const NameRow& row : kNames)
        if (row.templateNumber != 0 && row.templateNumber == dialog.number && row.id == id)
            return row.name;
    for (const NameRow& row : kNames)
        if (row.templateNumber == 0 && row.id == id) return row.name;
    return {};
}
