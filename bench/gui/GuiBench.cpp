#include "Drive.h"
#include "QtAccess.h"
#include "TApplication.h"
#include "TVlorEval.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#ifdef VLOR_BENCH_XCB
#include <xcb/xcb.h>
#endif

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFull = 65535;
constexpr int kHalf = 32767;

TVlorEval* window = nullptr;
// The platform every figure is labelled with.
std::string platform;

// A request the X server answers only once it has carried out every request before it, the
// window's pictures among them.
void RoundTrip() {
#ifdef VLOR_BENCH_XCB
    if (platform != "xcb") return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection != nullptr)
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

// The shared settling, and on xcb a round trip after it, so that the X server has drawn the
// window as painted.
void Painted() {
    Settle();
    RoundTrip();
}

LRESULT List(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessage(window->HWindow, id_lbItemization, message, wParam, lParam);
}

// Presses a button of the window and lets the window catch up with what the command did.
void Press(int id) {
    Click(window->HWindow, id);
    Painted();
}

// Timed from the button's release, which runs the command, to the window painted: the press
// before it is left out of the time.
void Release(benchmark::State& state, int id) {
    state.PauseTiming();
    QTest::mousePress(Item(window->HWindow, id), Qt::LeftButton);
    state.ResumeTiming();
    QTest::mouseRelease(Item(window->HWindow, id), Qt::LeftButton);
    Painted();
}

void Fill(int lines) {
    SetDlgItemText(window->HWindow, id_ebQnty, std::to_string(lines).c_str());
    Press(id_Retry);
    if (List(LB_GETCOUNT) != lines) throw std::runtime_error("the list did not fill");
}

void SelectAll() { List(LB_SETSEL, 1, -1); }

void BM_Generate65535Gems(benchmark::State& state) {
    SetDlgItemText(window->HWindow, id_ebQnty, "65535");
    for (auto _ : state) Release(state, id_Retry);
    state.SetLabel(platform);
    state.counters["lines"] = static_cast<double>(List(LB_GETCOUNT));
}

void BM_DeleteAll65535(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fill(kFull);
        SelectAll();
        state.ResumeTiming();
        Release(state, id_bnDelete);
    }
    state.SetLabel(platform);
    state.counters["lines_left"] = static_cast<double>(List(LB_GETCOUNT));
}

void BM_ReplaceAll65535(benchmark::State& state) {
    Fill(kFull);
    for (auto _ : state) {
        state.PauseTiming();
        SelectAll();
        state.ResumeTiming();
        Release(state, id_bnReplace);
    }
    state.SetLabel(platform);
    state.counters["lines"] = static_cast<double>(List(LB_GETCOUNT));
}

void BM_CopyAll65535(benchmark::State& state) {
    Fill(kFull);
    for (auto _ : state) Release(state, id_bnCopy);
    state.SetLabel(platform);
}

void BM_DeleteOneOf32767(benchmark::State& state) {
    Fill(kHalf);
    std::array<char, 128> line{};
    for (auto _ : state) {
        state.PauseTiming();
        List(LB_GETTEXT, kHalf / 2, reinterpret_cast<LPARAM>(line.data()));
        List(LB_SETSEL, 1, kHalf / 2);
        state.ResumeTiming();
        Release(state, id_bnDelete);
        state.PauseTiming();
        List(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.data()));
        Settle();
        state.ResumeTiming();
    }
    state.SetLabel(platform);
}

void BM_ReplaceOneOf32767(benchmark::State& state) {
    Fill(kHalf);
    for (auto _ : state) {
        state.PauseTiming();
        List(LB_SETSEL, 1, kHalf / 2);
        state.ResumeTiming();
        Release(state, id_bnReplace);
    }
    state.SetLabel(platform);
}

BENCHMARK(BM_Generate65535Gems)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteAll65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceAll65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyAll65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteOneOf32767)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceOneOf32767)->Unit(benchmark::kMillisecond)->UseRealTime();

// Without a platform asked for, the benchmarks run twice, each time in a process of its own:
// offscreen, and on xcb where a display is present.
int RunEachPlatform(int argc, char** argv) {
    std::vector<std::string> platforms{"offscreen"};
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') platforms.emplace_back("xcb");
    int failed = 0;
    for (const std::string& name : platforms) {
        std::vector<std::string> words(argv, argv + argc);
        words.insert(words.begin() + 1, "--platform=" + name);
        std::vector<char*> args;
        for (std::string& word : words) args.push_back(word.data());
        args.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            execv("/proc/self/exe", args.data());
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            failed = 1;
    }
    return failed;
}

} // namespace

int main(int argc, char** argv) {
    const std::string flag = "--platform=";
    if (argc < 2 || std::strncmp(argv[1], flag.c_str(), flag.size()) != 0)
        return RunEachPlatform(argc, argv);
    platform = argv[1] + flag.size();
    // Qt takes its platform from -platform.
    std::vector<char*> args{argv[0], const_cast<char*>("-platform"), platform.data()};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    char** qtArgs = args.data();
    benchmark::Initialize(&count, qtArgs);
    benchmark::AddCustomContext("platform", platform);
    {
        TApplication application("TVlor", count, qtArgs);
        if (benchmark::ReportUnrecognizedArguments(count, qtArgs)) return 1;
        window =
            dynamic_cast<TVlorEval*>(application.MakeWindow(new TVlorEval(nullptr, VlorEvalId)));
        if (window == nullptr) return 1;
        QWidget* shown = WidgetOf(window->HWindow);
        shown->show();
        if (!QTest::qWaitForWindowExposed(shown)) return 1;
        Settle();
        benchmark::RunSpecifiedBenchmarks();
        delete window;
        Settle();
    }
    benchmark::Shutdown();
    return 0;
}
