/*
 * Looks up the program's built-in pictures and its icon by number or name and checks them pixel by
 * pixel. The bitmaps pass through one helper, which turns the XPM data of a number into an ARGB
 * image, or a null image where the lookup finds nothing. Tables of cases check each picture's
 * size, colour count and spoken words, while further tests compare the faces of one button with
 * each other. The tests share no state and can run in any order.
 */
#include "Bitmaps.h"
#include "CaseName.h"
#include "ResourceIds.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

// The common format makes alpha readable and lets whole images be compared with ==, whatever form
// the XPM was loaded in. An unknown number gives a null image of size 0 x 0.
QImage Picture(int number) {
    const char* const* xpm = resources::FindBitmap(number);
    return xpm ? QImage(xpm).convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Alpha is part of the value compared, so a transparent surround counts as one colour more. A null
// image gives 0.
int Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

struct PictureCase {
    const char* name;
    int number;
    int width;
    int height;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// PictureCase; failures would otherwise show the case's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name << " (bitmap " << c.number << ")";
}

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, HaveTheirSizeInSixteenColoursAtMost) {
    const QImage image = Picture(GetParam().number);
    // A null image has 0 colours and would pass the colour limit below, so it is ruled out first.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(GetParam().width, GetParam().height));
    EXPECT_LE(Colours(image), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pictures,
    ::testing::Values(PictureCase{"Logo", bmp_Logo, 96, 34}, PictureCase{"Dice", bmp_Dice, 63, 39},
                      PictureCase{"DicePressed", bmp_DicePressed, 63, 39},
                      PictureCase{"DiceFocused", bmp_DiceFocused, 63, 39},
                      PictureCase{"Replace", bmp_Replace, 31, 31},
                      PictureCase{"ReplacePressed", bmp_ReplacePressed, 31, 31},
                      PictureCase{"Delete", bmp_Delete, 31, 31},
                      PictureCase{"DeletePressed", bmp_DeletePressed, 31, 31},
                      PictureCase{"Copy", bmp_Copy, 31, 31},
                      PictureCase{"CopyPressed", bmp_CopyPressed, 31, 31}),
    vlor::test::ByName());

// A screen reader speaks a picture by these words; a button's faces all read as the button.
struct WordsCase {
    const char* name;
    int number;
    std::string_view words;
};

void PrintTo(const WordsCase& c, std::ostream* out) {
    *out << c.name << " (bitmap " << c.number << ")";
}

class PictureWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(PictureWords, SayWhatThePictureShows) {
    EXPECT_EQ(resources::BitmapText(GetParam().number), GetParam().words);
}

// All faces of a button expect the same words, so a new face needs its button's words here. The
// last case holds that a number without a picture gives empty words.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureWords,
    ::testing::Values(WordsCase{"Logo", bmp_Logo, "the logo"},
                      WordsCase{"Dice", bmp_Dice, "the dice button"},
                      WordsCase{"DicePressed", bmp_DicePressed, "the dice button"},
                      WordsCase{"DiceFocused", bmp_DiceFocused, "the dice button"},
                      WordsCase{"Replace", bmp_Replace, "the replace button"},
                      WordsCase{"ReplacePressed", bmp_ReplacePressed, "the replace button"},
                      WordsCase{"Delete", bmp_Delete, "the delete button"},
                      WordsCase{"DeletePressed", bmp_DeletePressed, "the delete button"},
                      WordsCase{"Copy", bmp_Copy, "the copy button"},
                      WordsCase{"CopyPressed", bmp_CopyPressed, "the copy button"},
                      WordsCase{"NoPicture", 1507, ""}),
    vlor::test::ByName());

// The table above runs under the name Cases/Pictures, so these plain tests can use the suite name
// Pictures without clashing with its fixture.
TEST(Pictures, TheIconHasWordsWithoutRegardToCase) {
    EXPECT_EQ(resources::IconText(ico_Vlor), "the program's icon");
    EXPECT_EQ(resources::IconText("icon_1"), "the program's icon");
    EXPECT_EQ(resources::IconText("ICON_2"), "");
}

TEST(Pictures, NumbersWithoutAPictureGiveNone) {
    for (int number : {0, 506, 1507, 3506, 5512, 5513, 5514, 2508})
        EXPECT_EQ(resources::FindBitmap(number), nullptr) << number;
}

// A pressed face shows the same picture one pixel lower and further right, on a sunken edge.
class PressedFaces : public ::testing::TestWithParam<int> {};

// The parameter is a button's control id, and each face's picture number is a fixed base plus that
// id. A changed id therefore needs its pictures renumbered with it.
TEST_P(PressedFaces, ShiftThePictureByOnePixel) {
    const QImage normal = Picture(resources::kNormalPicture + GetParam());
    const QImage pressed = Picture(resources::kPressedPicture + GetParam());
    // Equal sizes keep the shifted reads below inside the pressed picture.
    ASSERT_EQ(normal.size(), pressed.size());
    int differing = 0;
    // Leaves out the edges, which differ by design. In a 31 x 31 picture x and y run from 3 to 26,
    // so normal (3,3) is compared with pressed (4,4) and the last read is pressed (27,27).
    // Counting gives one figure to report instead of a failure for each pixel.
    for (int y = 3; y < normal.height() - 4; ++y)
        for (int x = 3; x < normal.width() - 4; ++x)
            if (pressed.pixel(x + 1, y + 1) != normal.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // An evenly filled face would pass the shift check without being shifted at all, and two
    // missing pictures would too; both fail here if the faces are equal.
    EXPECT_NE(normal, pressed);
    // Light along the top of the normal face, shade along the top of the pressed one.
    EXPECT_EQ(normal.pixel(normal.width() / 2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(pressed.pixel(pressed.width() / 2, 1), qRgb(128, 128, 128));
    EXPECT_EQ(pressed.pixel(1, pressed.height() / 2), qRgb(128, 128, 128));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressedFaces,
                         ::testing::Values(id_bnDice, id_bnReplace, id_bnDelete, id_bnCopy),
                         [](const auto& instance) -> std::string {
                             // A button added to the values needs a case of its own: it would
                             // otherwise be named Copy as well, and GoogleTest refuses two cases
                             // of one name.
                             switch (instance.param) {
                             case id_bnDice: return "Dice";
                             case id_bnReplace: return "Replace";
                             case id_bnDelete: return "Delete";
                             default: return "Copy";
                             }
                         });

TEST(Pictures, FocusedDiceFaceAddsOnlyABlackFocusMark) {
    const QImage normal = Picture(bmp_Dice);
    const QImage focused = Picture(bmp_DiceFocused);
    int marks = 0;
    for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x) {
            // Equal pixels are passed over, so whatever is left belongs to the mark and must be
            // black. Two identical faces would leave 0 marks, which the lower bound at the end
            // rejects.
            if (focused.pixel(x, y) == normal.pixel(x, y)) continue;
            EXPECT_EQ(focused.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            ++marks;
        }
    }
    EXPECT_GT(marks, 40);
}

TEST(Pictures, ButtonFacesAreLightGrey) {
    for (int number : {bmp_Dice, bmp_Replace, bmp_Delete, bmp_Copy}) {
        const QImage image = Picture(number);
        EXPECT_EQ(image.pixel(3, 3), qRgb(0xC0, 0xC0, 0xC0)) << number;
        // The mirror image of the point above: at width 31 this is x = 27, with three pixels to
        // its right as there are three to the left of x = 3.
        EXPECT_EQ(image.pixel(image.width() - 4, 3), qRgb(0xC0, 0xC0, 0xC0)) << number;
    }
}

TEST(Icon, IsAThirtyTwoPixelSquareWithATransparentSurround) {
    // The QImage constructor below reads the XPM array directly, so a missing icon has to end the
    // test here.
    ASSERT_NE(resources::FindIcon(ico_Vlor), nullptr);
    EXPECT_EQ(resources::FindIcon("icon_1"), resources::FindIcon(ico_Vlor));
    EXPECT_EQ(resources::FindIcon("ICON_2"), nullptr);
    EXPECT_EQ(resources::FindIcon(""), nullptr);
    const QImage icon =
        QImage(resources::FindIcon(ico_Vlor)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_LE(Colours(icon), 16);
    // The corner must be fully transparent and the centre fully opaque, which holds only if the
    // XPM's transparent colour survives the conversion.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(16, 16)), 255);
}

} // namespace
