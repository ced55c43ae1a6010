#include "Accelerators.h"
#include "DialogTemplates.h"
#include "HelpFile.h"
#include "HelpViewer.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string KeyboardPage() {
    std::ifstream in(HelpViewer::Locate("VLOR.HLP"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const HelpFile file = HelpFile::Parse(text.str());
    const HelpTopic* topic = file.FindKey("keyboard");
    return topic == nullptr ? std::string() : topic->body;
}

// Every shortcut of the main window and of the dice dialog stands on the keyboard page as the
// first cell of a row, written as the tooltips write it.
TEST(KeyboardHelp, ListsEveryShortcut) {
    const std::string page = KeyboardPage();
    ASSERT_FALSE(page.empty()) << "no keyboard page";
    for (int number : {VlorEvalId, id_MdNEval}) {
        const resources::DialogTemplate* dialog = resources::FindTemplate(number);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(resources::FindAccelerators(*dialog).empty());
        for (const resources::AcceleratorRow& row : resources::FindAccelerators(*dialog)) {
            const std::string keys(row.keys);
            const bool listed = page.find("\n| " + keys + " |") != std::string::npos ||
                                page.find("\n| " + keys + ",") != std::string::npos ||
                                page.find(", " + keys + " |") != std::string::npos;
            EXPECT_TRUE(listed) << keys << " of template " << number;
        }
    }
}

} // namespace
