/*
 * Drives SetRadios and GetChecks against a real, shown dialog and compares the outcome with sets
 * of control ids. A fixture builds the window and makes sure it starts with no button checked; two
 * value tables then feed one parameterized test for each direction, and a last test joins the two.
 * Throughout, bit n of a RadioSet stands for the control with id first + n, so a result can be
 * worked out by hand from the range and the mask.
 */
#include "ButtonU.h"
#include "CaseName.h"
#include "Drive.h"
#include "QtAccess.h"
#include "TApplication.h"
#include "TDialog.h"
#include "TMdNEval.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>

namespace {

// The dice dialog's template shown by a plain dialog: ten radio buttons 601..610, then the two
// fields 611 and 612 and the total 613; no control has an id from 614 on.
class RadioGroup : public ::testing::Test {
protected:
    void SetUp() override {
        // A null result or a window of another type leaves dialog_ empty after the cast, and the
        // next assertion then ends the set-up.
        dialog_.reset(
            dynamic_cast<TDialog*>(Application->MakeWindow(new TDialog(nullptr, id_MdNEval))));
        ASSERT_NE(dialog_, nullptr);
        QWidget* window = WidgetOf(dialog_->HWindow);
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The expected sets below count from an empty group, so a button checked by the template
        // itself would spoil them.
        ASSERT_EQ(CheckedIds(Dialog(), 601, 610), std::set<int>{});
    }
    void TearDown() override {
        dialog_.reset();
        Settle();
    }

    HWND Dialog() const { return dialog_->HWindow; }
    void CheckAll() {
        // Messages put all ten buttons on together, which clicks cannot do, since a later click
        // unchecks the earlier one.
        for (int id = 601; id <= 610; ++id) SendDlgItemMessage(Dialog(), id, BM_SETCHECK, 1, 0);
    }

    std::unique_ptr<TDialog> dialog_;
};

// Both ends are included; first above last gives an empty set.
std::set<int> Ids(int first, int last) {
    std::set<int> ids;
    for (int id = first; id <= last; ++id) ids.insert(id);
    return ids;
}

struct SetCase {
    const char* what;
    int clickedBefore; // a button the user checked first, 0 for none
    RadioSet set;
    std::uint16_t first;
    std::uint16_t last;
    std::set<int> checked;
};

// GoogleTest picks this overload by the argument's type and shows its text where it would else
// dump the bytes of the struct.
void PrintTo(const SetCase& c, std::ostream* out) { *out << c.what; }

class SetRadiosCases : public RadioGroup, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetRadiosCases, ChecksExactlyTheButtonsOfTheSet) {
    const SetCase& c = GetParam();
    if (c.clickedBefore != 0) Click(Dialog(), c.clickedBefore);
    SetRadios(Dialog(), c.set, c.first, c.last);
    // Compares the whole group, so an extra checked button fails the case just as a missing one
    // does.
    EXPECT_EQ(CheckedIds(Dialog(), 601, 610), c.checked) << c.what;
    // The two fields and the total take no part, whatever reaches them.
    EXPECT_EQ(Text(Dialog(), id_eb_nsides), "") << c.what;
    EXPECT_EQ(Text(Dialog(), id_tb_MdNresult), "total") << c.what;
}

// Position n is bit n and id first + n, and positions end at 15. 0x0009 has bits 0 and 3, so 601
// and 604 are checked. From 590 the reach ends at 605, so 0xFFFF gives 601..605, and 0x8000 from
// 595 gives 595 + 15 = 610.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetRadiosCases,
    ::testing::Values(
        SetCase{"position 2 alone", 0, 0x0004, 601, 610, {603}},
        SetCase{"positions 0 and 3 in one radio group", 0, 0x0009, 601, 610, {601, 604}},
        SetCase{"the last position", 0, 0x0200, 601, 610, {610}},
        SetCase{"never clears a check", 605, 0x0001, 601, 610, {601, 605}},
        SetCase{"empty set", 605, 0x0000, 601, 610, {605}},
        SetCase{"full set over the group", 0, 0xFFFF, 601, 610, Ids(601, 610)},
        SetCase{"one-button group", 0, 0xFFFF, 603, 603, {603}},
        SetCase{"one-button group, position 1 is outside", 0, 0x0002, 603, 603, {}},
        SetCase{"reversed range", 0, 0xFFFF, 610, 601, {}},
        SetCase{"range over 16, past the last control", 0, 0xFFFF, 601, 700, Ids(601, 610)},
        SetCase{"range over 16 stops at first + 15", 0, 0xFFFF, 590, 700, Ids(601, 605)},
        SetCase{"position 15 reaches first + 15", 0, 0x8000, 595, 700, {610}},
        SetCase{"ids below the group's first control", 0, 0x00FF, 590, 600, {}}),
    vlor::test::ByField<&SetCase::what>());

struct GetCase {
    const char* what;
    bool allChecked; // all ten checked by BM_SETCHECK, else the clicks below
    std::set<int> clicked;
    // What the set holds on entry; a value other than 0 shows that the call replaces it and does
    // not add to it.
    RadioSet before;
    std::uint16_t first;
    std::uint16_t last;
    RadioSet expected;
};

void PrintTo(const GetCase& c, std::ostream* out) { *out << c.what; }

class GetChecksCases : public RadioGroup, public ::testing::WithParamInterface<GetCase> {};

TEST_P(GetChecksCases, CollectsTheCheckedPositions) {
    const GetCase& c = GetParam();
    if (c.allChecked) CheckAll();
    // A std::set runs in ascending order, so {603, 607} clicks 607 last however the case lists
    // them.
    for (int id : c.clicked) Click(Dialog(), id);
    RadioSet set = c.before;
    GetChecks(Dialog(), set, c.first, c.last);
    EXPECT_EQ(set, c.expected) << c.what;
}

// 605 is position 4 from 601, hence 0x0010. With all ten checked, 605..620 finds 605..610 at
// positions 0 to 5, hence 0x003F. From 590 the reach is 590..605, which puts 601..605 at positions
// 11 to 15, hence 0xF800.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetChecksCases,
    ::testing::Values(
        GetCase{"the user's click", false, {605}, 0xFFFF, 601, 610, 0x0010},
        GetCase{"a later click unchecks the earlier", false, {603, 607}, 0, 601, 610, 0x0040},
        GetCase{"nothing checked discards the old set", false, {}, 0xFFFF, 601, 610, 0},
        GetCase{"all ten", true, {}, 0, 601, 610, 0x03FF},
        GetCase{"reversed range gives the empty set", true, {}, 0x1234, 610, 601, 0},
        GetCase{"one-button group", true, {}, 0, 603, 603, 0x0001},
        GetCase{"fields, the total and missing ids read unchecked", true, {}, 0, 605, 620, 0x003F},
        GetCase{"range over 16 stops at first + 15", true, {}, 0, 590, 700, 0xF800},
        GetCase{"range over 16 past the last control", true, {}, 0, 601, 700, 0x03FF}),
    vlor::test::ByField<&GetCase::what>());

TEST_F(RadioGroup, GetChecksReadsBackWhatSetRadiosChecked) {
    SetRadios(Dialog(), 0x0009, 601, 610);
    RadioSet set = 0;
    GetChecks(Dialog(), set, 601, 610);
    EXPECT_EQ(set, 0x0009);
}

} // namespace
