#include "Accelerators.h"

#include "DialogTemplates.h"

namespace resources {
namespace {

constexpr AcceleratorRow kMainWindow[] = {
    {"Delete", 513}, // delete the selected lines
    {"Ctrl+R", 512}, // replace them
    {"Ctrl+C", 514}, // copy
    {"F1", 998},     // help
    {"Ctrl+D", 508}, // dice
    {"Ctrl+Q", 3},   // quit
    {"Ctrl+G", 506}, // Gems
    {"Ctrl+J", 507}, // Jewels
    {"Ctrl+L", 503}, // the list takes the focus
};

constexpr AcceleratorRow kDiceDialog[] = {
    {"F1", 998},   // help
    {"Ctrl+R", 4}, // roll
};

} // namespace

std::span<const AcceleratorRow> FindAccelerators(const DialogTemplate& dialog) {
    switch (dialog.number) {
    case 201: return kMainWindow;
    case 202: return kDiceDialog;
    default: return {};
    }
}

} // namespace resources
