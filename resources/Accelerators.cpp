#include "Accelerators.h"

#include "DialogTemplates.h"
#include "ResourceIds.h"

namespace resources {
namespace {

constexpr AcceleratorRow kMainWindow[] = {
    {"Delete", id_bnDelete},      // delete the selected lines
    {"Ctrl+R", id_bnReplace},     // replace them
    {"Ctrl+C", id_bnCopy},        // copy
    {"F1", id_Help},              // help
    {"Ctrl+D", id_bnDice},        // dice
    {"Ctrl+Q", id_Abort},         // quit
    {"Ctrl+G", id_rbGems},        // Gems
    {"Ctrl+J", id_rbJewels},      // Jewels
    {"Ctrl+L", id_lbItemization}, // the list takes the focus
};

constexpr AcceleratorRow kDiceDialog[] = {
    {"F1", id_Help},      // help
    {"Ctrl+R", id_Retry}, // roll
};

} // namespace

std::span<const AcceleratorRow> FindAccelerators(const DialogTemplate& dialog) {
    switch (dialog.number) {
    case VlorEvalId: return kMainWindow;
    case id_MdNEval: return kDiceDialog;
    default: return {};
    }
}

} // namespace resources
