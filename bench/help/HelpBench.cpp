// Help files of any size: a 50 MB file of ordinary topics, a 50 MB file that is one topic,
// single lines of 1 MB (words, and the unclosed braces that once cost quadratic time), and the
// shapes a hostile file takes (many list items, many paragraphs, a table of many columns, 20 MB
// of blank lines). Parse is the reading of the text up to the page the viewer shows first,
// its inline links, pictures and emphasis read as the viewer's first render reads them; Render
// the HTML of one page or of every page; Show what a user waits for: a new viewer opening a topic
// until its window is painted. Plain is the yardstick of Show: a plain Qt window painting the
// shipped topic's page as HTML. F1 itself, through the X server to the painted window, is timed
// from outside by f1paint.sh. The platform is offscreen unless the command line names one
// (-platform xcb under Xvfb).
#include "HelpFile.h"
#include "HelpViewer.h"
#include "WinHelp.h"

#include <QApplication>
#include <QTextBrowser>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kFileSize = 50'000'000;
constexpr std::size_t kLineSize = 1'000'000;

std::string Words(std::mt19937& rng, std::size_t size) {
    static const char* const words[] = {"gold", "gems",           "the",   "**value**",
                                        "of",   "{dice|MdNEval}", "jewel", "list",
                                        "a",    "{{1508}}",       "total", "line"};
    std::string text;
    while (text.size() < size) {
        text += words[rng() % std::size(words)];
        text += ' ';
    }
    return text;
}

// Topics of a few paragraphs, lists and tables each.
std::string ManyTopics() {
    std::mt19937 rng(1);
    std::string text = "@title Big\n";
    for (int t = 0; text.size() < kFileSize; ++t) {
        text += "@topic Topic " + std::to_string(t) + "\n@keys k" + std::to_string(t) + "\n";
        text += Words(rng, 300) + "\n" + Words(rng, 200) + "\n\n- " + Words(rng, 60) + "\n- " +
                Words(rng, 60) + "\n\n| a | b |\n| " + Words(rng, 20) + " | c |\n\n= Heading\n" +
                Words(rng, 400) + "\n\n";
    }
    return text;
}

std::string OneTopic() {
    std::mt19937 rng(2);
    std::string text = "@topic All\n@keys all\n";
    while (text.size() < kFileSize) text += Words(rng, 2000) + "\n\n";
    return text;
}

std::string WordLine() {
    std::mt19937 rng(3);
    return "@topic Line\n@keys line\n" + Words(rng, kLineSize) + "\n";
}

std::string BraceLine() {
    return "@topic Braces\n@keys braces\n" + std::string(kLineSize, '{') + "\n";
}

std::string UnbrokenLine() {
    return "@topic Run\n@keys run\n" + std::string(kLineSize, 'w') + "\n";
}

std::string Repeated(std::string_view part, std::size_t count) {
    std::string text;
    text.reserve(part.size() * count);
    for (std::size_t i = 0; i < count; ++i) text += part;
    return text;
}

// A table row of that many cells.
std::string Row(std::size_t cells) {
    std::string row(1, '|');
    row += Repeated(" c |", cells);
    row += '\n';
    return row;
}

const std::string kHostile = "@topic Hostile\n@keys hostile\n";

std::string Shipped() {
    std::ifstream in(HelpViewer::Locate("VLOR.HLP"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& Text(int which) {
    static const std::vector<std::string> texts = {ManyTopics(),
                                                   OneTopic(),
                                                   WordLine(),
                                                   BraceLine(),
                                                   UnbrokenLine(),
                                                   kHostile +
                                                       Repeated("- item {l|hostile}\n", 10000),
                                                   kHostile + Repeated("p\n\n", 340000),
                                                   kHostile + Repeated(Row(300000), 2),
                                                   kHostile + std::string(20000000, '\n'),
                                                   Shipped()};
    return texts.at(static_cast<std::size_t>(which));
}

const char* const kNames[] = {"50 MB of topics",           "50 MB in one topic",
                              "1 MB line of words",        "1 MB line of {",
                              "1 MB line without a blank", "10,000 list items with links",
                              "340,000 paragraphs",        "2 rows of 300,000 columns",
                              "20 MB of blank lines",      "the shipped file"};
constexpr int kShipped = 9;

// The topic a viewer opens on the file: the shipped file's page of the main window, else the
// last topic, the one a click asks for.
const HelpTopic& Shown(const HelpFile& file, int which) {
    return which == kShipped ? *file.FindKey("VlorEval") : file.Topics().back();
}

// The file read and its shown page's markup too: the lines alone are only copied.
void BM_Parse(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = Text(which);
    for (auto _ : state) {
        const HelpFile file = HelpFile::Parse(text);
        benchmark::DoNotOptimize(HelpFile::Html(Shown(file, which), 0));
    }
    state.SetLabel(kNames[state.range(0)]);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Every page of every topic.
void BM_RenderAll(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    const HelpFile file = HelpFile::Parse(text);
    for (auto _ : state)
        for (const HelpTopic& topic : file.Topics())
            for (std::size_t p = 0; p < HelpFile::PageCount(topic); ++p)
                benchmark::DoNotOptimize(HelpFile::Html(topic, p));
    state.SetLabel(kNames[state.range(0)]);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// The first page of the shown topic.
void BM_RenderPage(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const HelpFile file = HelpFile::Parse(Text(which));
    for (auto _ : state) benchmark::DoNotOptimize(HelpFile::Html(Shown(file, which), 0));
    state.SetLabel(kNames[state.range(0)]);
}

// What the help button costs: a new viewer reads the file (once, as the program does; it is
// kept until it changes), shows the last topic, and its window is painted.
void BM_Show(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vlor-bench-" + std::to_string(::getpid()) + ".hlp"))
                                 .string();
    std::ofstream(path, std::ios::binary) << text;
    const HelpFile file = HelpFile::Parse(text);
    const std::string key =
        state.range(0) == kShipped ? std::string("VlorEval") : file.Topics().back().keys.at(0);
    for (auto _ : state) {
        state.PauseTiming();
        HelpViewer::CloseAll();
        WinHelp(nullptr, path.c_str(), HELP_KEY, reinterpret_cast<std::uintptr_t>(key.c_str()));
        HelpViewer::CloseAll();
        QApplication::processEvents();
        state.ResumeTiming();
        WinHelp(nullptr, path.c_str(), HELP_KEY, reinterpret_cast<std::uintptr_t>(key.c_str()));
        benchmark::DoNotOptimize(HelpViewer::Window("")->grab());
        QApplication::processEvents();
    }
    HelpViewer::CloseAll();
    std::filesystem::remove(path);
    state.SetLabel(kNames[state.range(0)]);
}

// The yardstick: a plain window of the same size painting the same page as HTML.
void BM_Plain(benchmark::State& state) {
    const HelpFile file = HelpFile::Parse(Text(kShipped));
    const QString html = QString::fromStdString(HelpFile::Html(*file.FindKey("VlorEval")));
    for (auto _ : state) {
        QTextBrowser window;
        window.resize(560, 460);
        window.setHtml(html);
        window.show();
        benchmark::DoNotOptimize(window.grab());
        QApplication::processEvents();
    }
    state.SetLabel("a plain window, the shipped page");
}

} // namespace

BENCHMARK(BM_Parse)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderAll)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPage)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Show)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Plain)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The viewer runs on the offscreen platform, so the benchmark needs no display.
    std::vector<char*> args(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    if (std::none_of(args.begin(), args.end(),
                     [](const char* arg) { return std::string_view(arg) == "-platform"; }))
        args.insert(args.begin() + 1, {platform, offscreen});
    int count = static_cast<int>(args.size());
    // Qt's remarks about the platform would break up the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(count, args.data());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
