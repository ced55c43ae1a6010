// Help files of any size: a 50 MB file of ordinary topics, a 50 MB file that is one topic, and
// single lines of 1 MB (words, and the unclosed braces that once cost quadratic time). Parse is
// the reading of the text, Render the HTML of one page or of every page, Show the viewer
// opening a topic on the offscreen platform: the time from a click to the page.
#include "HelpFile.h"
#include "HelpViewer.h"
#include "WinHelp.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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

const std::string& Text(int which) {
    static const std::vector<std::string> texts = {ManyTopics(), OneTopic(), WordLine(),
                                                   BraceLine(), UnbrokenLine()};
    return texts.at(static_cast<std::size_t>(which));
}

const char* const kNames[] = {"50 MB of topics", "50 MB in one topic", "1 MB line of words",
                              "1 MB line of {", "1 MB line without a blank"};

void BM_Parse(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(HelpFile::Parse(text));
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

// The first page of the last topic, the one a click asks for.
void BM_RenderPage(benchmark::State& state) {
    const HelpFile file = HelpFile::Parse(Text(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(HelpFile::Html(file.Topics().back(), 0));
    state.SetLabel(kNames[state.range(0)]);
}

// Reading, parsing and showing the last topic of the file, as the help button does.
void BM_Show(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vlor-bench-" + std::to_string(::getpid()) + ".hlp"))
                                 .string();
    std::ofstream(path, std::ios::binary) << text;
    const HelpFile file = HelpFile::Parse(text);
    const std::string key = file.Topics().back().keys.at(0);
    for (auto _ : state) {
        WinHelp(nullptr, path.c_str(), HELP_KEY, reinterpret_cast<std::uintptr_t>(key.c_str()));
        QApplication::processEvents();
    }
    HelpViewer::CloseAll();
    std::filesystem::remove(path);
    state.SetLabel(kNames[state.range(0)]);
}

} // namespace

BENCHMARK(BM_Parse)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderAll)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Show)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The viewer runs on the offscreen platform, so the benchmark needs no display.
    std::vector<char*> args(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    args.insert(args.begin() + 1, {platform, offscreen});
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
