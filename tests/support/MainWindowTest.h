#pragma once

#include "Drive.h"
#include "TVlorEval.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// The main evaluator window made and shown as the program shows it; nullptr when it cannot be
// made or does not appear.
std::unique_ptr<TVlorEval> ShownMainWindow();

// A shown main evaluator window on the offscreen platform, driven through its real widgets.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Window() const { return window->HWindow; }
    QWidget* Control(int id) const;
    std::string Text(int id) const;

    void Click(int id);
    // Replaces the quantity field's text by typing it.
    void TypeQuantity(std::string_view text);
    void Generate(std::string_view quantity);

    // Toggles the selection of the line at index by a click on it.
    void ClickLine(int index);
    void ClickLines(std::initializer_list<int> indexes);
    std::vector<std::string> Lines() const;
    std::vector<int> Selected() const;
    void AddLine(const std::string& line);

    static QString ClipboardText();
    static void SetClipboardText(const QString& text);

    static void Settle() { ::Settle(); }
    // Runs open, which opens a modal dialog; act then runs on that dialog while it is open.
    void WithModal(const std::function<void()>& open, const std::function<void(HWND dialog)>& act);

    TVlorEval* window = nullptr;
};

// The value field of an item line read back, as the delete command reads it.
double LineValue(const std::string& line);
