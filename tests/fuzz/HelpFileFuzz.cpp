// The help-file parser and renderer on any text: the same answer twice, problems named by the
// number of a line of the input in ascending order, and pages whose inline tags balance. A
// renderer that takes quadratic time shows as a timeout, the inputs being up to 2 MB.
#include "FuzzCheck.h"
#include "HelpFile.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::size_t Count(std::string_view s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

bool Same(const HelpFile& a, const HelpFile& b) {
    if (a.Title() != b.Title() || a.Problems() != b.Problems() ||
        a.FirstProblemLine() != b.FirstProblemLine() || a.Topics().size() != b.Topics().size())
        return false;
    for (std::size_t i = 0; i < a.Topics().size(); ++i) {
        const HelpTopic& x = a.Topics()[i];
        const HelpTopic& y = b.Topics()[i];
        if (x.title != y.title || x.keys != y.keys || x.body != y.body || x.line != y.line)
            return false;
    }
    return a.Contents() == nullptr
               ? b.Contents() == nullptr
               : b.Contents() != nullptr &&
                     a.Contents() - a.Topics().data() == b.Contents() - b.Topics().data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HelpFile file = HelpFile::Parse(text);
    FuzzCheck(Same(file, HelpFile::Parse(text)), "the same answer twice");

    // A line ends at a line feed, a carriage return and line feed, or a carriage return alone.
    const long lines =
        static_cast<long>(Count(text, "\n") + Count(text, "\r") - Count(text, "\r\n")) + 1;
    long previous = 0;
    for (const std::string& problem : file.Problems()) {
        long number = 0;
        const bool named =
            problem.rfind("line ", 0) == 0 &&
            std::from_chars(problem.data() + 5, problem.data() + problem.size(), number).ec ==
                std::errc{};
        FuzzCheck(named && number >= 1 && number <= lines && number >= previous,
                  "a problem names a line of the input, in order");
        if (previous == 0)
            FuzzCheck(number == file.FirstProblemLine(), "the first bad line is the first named");
        previous = number;
    }
    FuzzCheck(file.Problems().size() <= HelpFile::kMaxProblems, "at most the first problems");
    FuzzCheck(file.Problems().empty() == (file.FirstProblemLine() == 0),
              "a first bad line exactly when there is a problem");
    int topicLine = 0;
    for (const HelpTopic& topic : file.Topics()) {
        FuzzCheck(topic.line > topicLine && topic.line <= lines, "topics start on lines in order");
        topicLine = topic.line;
    }

    for (const HelpTopic& topic : file.Topics()) {
        const std::size_t pages = HelpFile::PageCount(topic);
        FuzzCheck(pages >= 1, "a topic has a page");
        for (std::size_t p = 0; p < pages; ++p) {
            const std::string html = HelpFile::Html(topic, p);
            FuzzCheck(html == HelpFile::Html(topic, p), "the same page twice");
            FuzzCheck(html.rfind("<html><body>", 0) == 0 && html.size() >= 15 &&
                          html.compare(html.size() - 15, 15, "</body></html>\n") == 0,
                      "a page is one HTML document");
            FuzzCheck(Count(html, "<b>") == Count(html, "</b>"), "bold opens and closes in turn");
            FuzzCheck(Count(html, "<a ") == Count(html, "</a>"), "links open and close in turn");
        }
    }
    return 0;
}
