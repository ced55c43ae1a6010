/*
 * Checks what an edit field reports through Qt's accessibility interfaces: the units of text
 * around an offset, its role, name and value, and its selection and cursor. The FieldText fixture
 * puts a text into the quantity field and returns the field's text interface, to which Ask then
 * puts one query. A table gives exact answers for chosen offsets. A sweep over more texts and
 * boundary types checks rules that hold whatever the unit is.
 */
#include "RecordingWindow.h"

#include "CaseName.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>

#include <ostream>
#include <string>

namespace {

using Boundary = QAccessible::TextBoundaryType;

// One query: which of the three, at what offset, and the unit it answers with.
enum class Query { Before, At, After };

// The unit runs from start up to but not including end: "ab" in "12 ab" is 3 to 5. An empty unit
// inside the text has start equal to end.
struct UnitCase {
    const char* text;
    Query query;
    Boundary boundary;
    int offset;
    const char* unit;
    int start;
    int end;
};

// "WordAt2Of40": the unit, the query, its offset and the text.
std::string Words(const UnitCase& c) {
    // Any boundary but word and character is called "Line", so a table with a further boundary
    // type needs a further name here.
    std::string words = c.boundary == QAccessible::WordBoundary   ? "Word"
                        : c.boundary == QAccessible::CharBoundary ? "Char"
                                                                  : "Line";
    words += c.query == Query::At ? "At" : c.query == Query::Before ? "Before" : "After";
    // Test names may hold no minus sign, so the offset -1 is written "Minus1".
    if (c.offset < 0) words += "Minus";
    words += std::to_string(c.offset < 0 ? -c.offset : c.offset);
    words += "Of";
    words += vlor::test::CaseName(c.text);
    return words;
}

void PrintTo(const UnitCase& c, std::ostream* out) { *out << Words(c); }

class FieldText : public ShownWindow<VlorEvalId> {
protected:
    // Returns null when the control is not a line edit or has no text interface, so callers check
    // the result first. Each call sets the text of the same field, and the interface remains Qt's.
    QAccessibleTextInterface* Text(const QString& shown) {
        auto* field = qobject_cast<QLineEdit*>(Item(dialog, id_ebQnty));
        if (field == nullptr) return nullptr;
        field->setText(shown);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
        return face != nullptr ? face->textInterface() : nullptr;
    }
};

// The interface writes the unit's limits through start and end, so the caller's starting values
// show whether it did.
std::string Ask(QAccessibleTextInterface* text, Query query, Boundary boundary, int offset,
                int& start, int& end) {
    QString unit;
    switch (query) {
    case Query::Before: unit = text->textBeforeOffset(offset, boundary, &start, &end); break;
    case Query::At: unit = text->textAtOffset(offset, boundary, &start, &end); break;
    case Query::After: unit = text->textAfterOffset(offset, boundary, &start, &end); break;
    }
    return unit.toStdString();
}

// FieldText already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class FieldUnits : public FieldText, public testing::WithParamInterface<UnitCase> {};

TEST_P(FieldUnits, AnswerWithTheUnitAndWhereItLies) {
    const UnitCase& c = GetParam();
    QAccessibleTextInterface* text = Text(QString::fromLatin1(c.text));
    ASSERT_NE(text, nullptr);
    int start = 0;
    int end = 0;
    EXPECT_EQ(Ask(text, c.query, c.boundary, c.offset, start, end), c.unit);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
}

constexpr auto kChar = QAccessible::CharBoundary;
constexpr auto kWord = QAccessible::WordBoundary;
constexpr auto kLine = QAccessible::LineBoundary;

// Blanks and signs are word units of their own, so the unit after "12" in "12 ab" is the blank. An
// offset between two units belongs to the one that starts there: offset 2 of "12 ab" gives the
// blank. At the end of the text nothing starts, so offset 2 of "40" gives "40".
INSTANTIATE_TEST_SUITE_P(Offsets, FieldUnits,
                         testing::Values(
                             // The word that ends at the end of the field is the word there, as a
                             // word move leaves the cursor after it.
                             UnitCase{"40", Query::At, kWord, 2, "40", 0, 2},
                             UnitCase{"40", Query::At, kWord, 0, "40", 0, 2},
                             UnitCase{"40", Query::Before, kWord, 2, "", 0, 0},
                             UnitCase{"40", Query::After, kWord, 0, "", 2, 2},
                             UnitCase{"40", Query::At, kChar, 1, "0", 1, 2},
                             UnitCase{"40", Query::At, kChar, 2, "", 2, 2},
                             UnitCase{"40", Query::Before, kChar, 2, "0", 1, 2},
                             UnitCase{"40", Query::After, kChar, 1, "", 2, 2},
                             UnitCase{"40", Query::At, kLine, 2, "40", 0, 2},
                             UnitCase{"12 ab", Query::At, kWord, 2, " ", 2, 3},
                             UnitCase{"12 ab", Query::After, kWord, 0, " ", 2, 3},
                             UnitCase{"12 ab", Query::Before, kWord, 5, " ", 2, 3},
                             UnitCase{"12 ab", Query::At, kWord, 4, "ab", 3, 5},
                             UnitCase{"2d6+1", Query::At, kWord, 3, "+", 3, 4},
                             UnitCase{"", Query::At, kWord, 0, "", 0, 0},
                             UnitCase{"", Query::At, kChar, 0, "", 0, 0},
                             // Offsets outside the text have no unit.
                             UnitCase{"40", Query::At, kWord, 3, "", -1, -1},
                             UnitCase{"40", Query::Before, kChar, -1, "", -1, -1}),
                         [](const auto& instance) { return Words(instance.param); });

// Every query at every offset, the end included, returns, and with a unit inside the text; the
// attributes of any offset are one run over the whole text, so no character falls outside.
TEST_F(FieldText, EveryQueryAtEveryOffsetAnswers) {
    const Boundary boundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                   QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                   QAccessible::LineBoundary,     QAccessible::NoBoundary};
    for (const char* shown : {"", "4", "40", "99999", " 7 ", "a--b", "x y  z"}) {
        QAccessibleTextInterface* text = Text(QString::fromLatin1(shown));
        ASSERT_NE(text, nullptr);
        const int n = text->characterCount();
        // The texts are plain ASCII, so their bytes and characters are equal in number.
        ASSERT_EQ(n, static_cast<int>(std::string(shown).size()));
        // Offset n, behind the last character, is included because the cursor can stand there.
        for (int offset = 0; offset <= n; ++offset) {
            for (Boundary boundary : boundaries) {
                for (Query query : {Query::Before, Query::At, Query::After}) {
                    // -2 is no possible answer, as even "no unit" is -1, so limits left unwritten
                    // fail the check below.
                    int start = -2;
                    int end = -2;
                    const std::string unit = Ask(text, query, boundary, offset, start, end);
                    EXPECT_TRUE(0 <= start && start <= end && end <= n)
                        << shown << " @" << offset << " " << start << ".." << end;
                    EXPECT_EQ(unit, text->text(start, end).toStdString()) << shown;
                    // A character query at the end rightly gives an empty unit, and an empty text
                    // has nothing to give, so both are left out. Otherwise the unit must hold a
                    // character and touch the offset; its end may equal the offset, as for the
                    // last word.
                    if (query == Query::At && n > 0 && boundary != QAccessible::CharBoundary) {
                        EXPECT_TRUE(start <= offset && offset <= end && start < end) << shown;
                    }
                }
            }
            int start = -2;
            int end = -2;
            // The run must be 0 to n at offset n too, where no character stands.
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << shown;
            EXPECT_EQ(end, n) << shown;
        }
    }
}

TEST_F(FieldText, IsAnEditableTextNamedByItsLabelWithItsTextAsValue) {
    ASSERT_NE(Text(QStringLiteral("99999")), nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Item(dialog, id_ebQnty));
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Quantity");
    EXPECT_EQ(face->text(QAccessible::Value).toStdString(), "99999");
    EXPECT_TRUE(face->state().editable);
    ASSERT_NE(face->editableTextInterface(), nullptr);
    // Replaces the characters at 1 and 2 by one "0": "9", "0" and the remaining "99" make "9099".
    face->editableTextInterface()->replaceText(1, 3, QStringLiteral("0"));
    EXPECT_EQ(face->text(QAccessible::Value).toStdString(), "9099");
}

TEST_F(FieldText, SelectionAndCursorAreTheField) {
    QAccessibleTextInterface* text = Text(QStringLiteral("12345"));
    ASSERT_NE(text, nullptr);
    // Selects from 1 up to but not including 4, which is "234".
    text->setSelection(0, 1, 4);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    // The text has five characters, so a position of 9 is brought back to its end.
    text->setCursorPosition(9);
    EXPECT_EQ(text->cursorPosition(), 5);
    // Characters lie left to right inside the field.
    const QRect first = text->characterRect(0);
    const QRect last = text->characterRect(4);
    EXPECT_LT(first.left(), last.left());
    // Offset 5 lies behind the last character, so there is no rectangle to report.
    EXPECT_TRUE(text->characterRect(5).isNull());
}

} // namespace
