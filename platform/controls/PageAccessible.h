#pragma once

#include <QAccessibleWidget>

#include <vector>

class QTextBrowser;

// A page of rich text (the help viewer's) as assistive technology reads it: a read-only
// document named as its widget, whose text is read from the page shown at the time of each
// query. A picture reads as its text, or else as its name, where the toolkit gives a stand-in
// character that screen readers speak as an object. Lines are the lines on screen; sentences and
// paragraphs are the page's paragraphs and table cells; characters and words are those of the
// edit fields.
class PageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PageAccessible(QTextBrowser* page);

    QTextBrowser* Page() const;

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    // The page's text as read, with the document positions it came from.
    struct Reading {
        // A stretch of the text: count positions of the document from position, shown as
        // length characters from offset. Only a picture has a count other than its length.
        struct Stretch {
            int position = 0;
            int offset = 0;
            int count = 0;
            int length = 0;
        };
        QString text;
        std::vector<Stretch> stretches;
        // Where lines (or paragraphs) start, as offsets, in order; the first is 0.
        std::vector<int> lineStarts;
        std::vector<int> paragraphStarts;

        int OffsetOf(int position) const;
        int PositionOf(int offset) const;
        const std::vector<int>& StartsOf(QAccessible::TextBoundaryType boundary) const;
    };
    Reading Read() const;
};
