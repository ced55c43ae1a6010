#include "Drive.h"
#include "QtAccess.h"
#include "TApplication.h"
#include "TVlorEval.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kFull = 65535;
constexpr int kHalf = 32767;

TVlorEval* window = nullptr;

LRESULT List(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessage(window->HWindow, id_lbItemization, message, wParam, lParam);
}

// Presses a button of the window and lets the window catch up with what the command did.
void Press(int id) {
    Click(window->HWindow, id);
    Settle();
}

void Fill(int lines) {
    SetDlgItemText(window->HWindow, id_ebQnty, std::to_string(lines).c_str());
    Press(id_Retry);
    if (List(LB_GETCOUNT) != lines) throw std::runtime_error("the list did not fill");
}

void SelectAll() { List(LB_SETSEL, 1, -1); }

void BM_Generate65535Gems(benchmark::State& state) {
    SetDlgItemText(window->HWindow, id_ebQnty, "65535");
    for (auto _ : state) Press(id_Retry);
    state.counters["lines"] = static_cast<double>(List(LB_GETCOUNT));
}

void BM_DeleteAll65535(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fill(kFull);
        SelectAll();
        state.ResumeTiming();
        Press(id_bnDelete);
    }
    state.counters["lines_left"] = static_cast<double>(List(LB_GETCOUNT));
}

void BM_ReplaceAll65535(benchmark::State& state) {
    Fill(kFull);
    for (auto _ : state) {
        state.PauseTiming();
        SelectAll();
        state.ResumeTiming();
        Press(id_bnReplace);
    }
    state.counters["lines"] = static_cast<double>(List(LB_GETCOUNT));
}

void BM_CopyAll65535(benchmark::State& state) {
    Fill(kFull);
    for (auto _ : state) Press(id_bnCopy);
}

void BM_DeleteOneOf32767(benchmark::State& state) {
    Fill(kHalf);
    std::array<char, 128> line{};
    for (auto _ : state) {
        state.PauseTiming();
        List(LB_GETTEXT, kHalf / 2, reinterpret_cast<LPARAM>(line.data()));
        List(LB_SETSEL, 1, kHalf / 2);
        state.ResumeTiming();
        Press(id_bnDelete);
        state.PauseTiming();
        List(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.data()));
        Settle();
        state.ResumeTiming();
    }
}

void BM_ReplaceOneOf32767(benchmark::State& state) {
    Fill(kHalf);
    for (auto _ : state) {
        state.PauseTiming();
        List(LB_SETSEL, 1, kHalf / 2);
        state.ResumeTiming();
        Press(id_bnReplace);
    }
}

BENCHMARK(BM_Generate65535Gems)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteAll65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceAll65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyAll65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteOneOf32767)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceOneOf32767)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The window is measured on the offscreen platform unless another is asked for.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        TApplication application("TVlor", argc, argv);
        window =
            dynamic_cast<TVlorEval*>(application.MakeWindow(new TVlorEval(nullptr, VlorEvalId)));
        if (window == nullptr) return 1;
        WidgetOf(window->HWindow)->show();
        Settle();
        benchmark::RunSpecifiedBenchmarks();
        delete window;
        Settle();
    }
    benchmark::Shutdown();
    return 0;
}
