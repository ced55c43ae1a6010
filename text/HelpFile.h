#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One page of help: its title, the key words that lead to it and its text in the file's markup.
struct HelpTopic {
    std::string title;
    std::vector<std::string> keys;
    // The topic's lines, each ended by '\n': one text, so that a line costs its characters only.
    std::string body;
    int line = 0; // where the topic starts in the file
    // Where each page of the text starts, as a place in body; filled in by Parse.
    std::vector<std::size_t> pages;
};

// A secondary window that the file declares, with its size in pixels and its caption.
struct HelpWindowLayout {
    std::string name;
    int width = 0;
    int height = 0;
    std::string caption;
};

// A help file read into topics. The format is described in HelpFile.cpp.
class HelpFile {
public:
    static HelpFile Parse(std::string_view text);

    const std::string& Title() const { return title_; }
    const std::vector<HelpTopic>& Topics() const { return topics_; }
    // Key words compare without regard to case; nullptr when no topic has the key word.
    const HelpTopic* FindKey(std::string_view key) const;
    // The topic marked as the contents, else the first one; nullptr when there are no topics.
    const HelpTopic* Contents() const;
    const HelpWindowLayout* FindWindow(std::string_view name) const;
    // Every key word a link of the file, or of one topic, points to, in the order of the links.
    std::vector<std::string> LinkedKeys() const;
    static std::vector<std::string> LinkedKeys(const HelpTopic& topic);
    // Lines the parser could not make sense of, each with its line number; the first
    // kMaxProblems of them.
    const std::vector<std::string>& Problems() const { return problems_; }
    static constexpr std::size_t kMaxProblems = 100;
    // The number of the first line the parser could not make sense of; 0 when there is none.
    int FirstProblemLine() const { return firstProblemLine_; }

    // A topic is shown in pages of at most this many characters of its text, and of at most
    // kPageParts blocks, list items and table cells, so that any page is laid out at once.
    static constexpr std::size_t kPageChars = std::size_t{1} << 20;
    static constexpr std::size_t kPageParts = 500;
    static std::size_t PageCount(const HelpTopic& topic);
    // Where the pages of a topic's text start.
    static std::vector<std::size_t> PageStarts(std::string_view body);
    // A page of the topic as HTML: links point to "topic:KEY" (percent-encoded), pictures to
    // "bitmap:NUMBER" or "icon:NAME" with the resources' words for them as alt text, the pages
    // before and after to "page:INDEX". Time and size are linear in the page's text.
    static std::string Html(const HelpTopic& topic, std::size_t page = 0);
    // A page holding one sentence, for what the viewer must report instead of a topic.
    static std::string MessageHtml(std::string_view title, std::string_view sentence);

private:
    std::string title_;
    std::vector<HelpTopic> topics_;
    std::vector<HelpWindowLayout> windows_;
    std::vector<std::string> problems_;
    int firstProblemLine_ = 0;
    int contents_ = -1;
};
