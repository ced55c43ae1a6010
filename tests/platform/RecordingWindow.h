/*
 * Provides a dialog window that notes which messages reach its handlers, and a fixture that shows
 * such a window for a test and destroys it afterwards. A message enters through Respond, whose
 * table picks the handler by index; the handler then files the index and the message in two
 * vectors that grow together. Messages given to default processing are noted apart from these.
 */
#pragma once

#include "Drive.h"
#include "ResourceIds.h"
#include "TDlgWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A dialog window that records which of its few bound handlers ran, by response-table index.
class RecordingWindow : public TDlgWindow {
public:
    explicit RecordingWindow(int templateNumber) : TDlgWindow(nullptr, templateNumber) {
        EnableKBHandler();
    }

    void Generate(TMessage& msg) { Record(id_First + id_Retry, msg); }
    void Quit(TMessage& msg) { Record(id_First + id_Abort, msg); }
    void About(TMessage& msg) { Record(id_First + id_About, msg); }
    void Surface(TMessage& msg) { Record(WM_LBUTTONDOWN, msg); }
    void System(TMessage& msg) {
        Record(WM_SYSCOMMAND, msg);
        // Default processing also adds the message to defaults. With the flag cleared, the command
        // stops here.
        if (passSystemCommands) DefWndProc(msg);
    }
    void Cancel(TMessage& msg) override { Record(id_First + id_Cancel, msg); }
    void DefWndProc(TMessage& msg) override {
        defaults.push_back(msg.Message);
        TDlgWindow::DefWndProc(msg);
    }

    std::vector<unsigned> handled;
    // Entry i is a copy of the message as it was when handled[i] was recorded, so later changes to
    // it do not show.
    std::vector<TMessage> messages;
    std::vector<unsigned> defaults;
    bool passSystemCommands = true;

protected:
    bool Respond(unsigned index, TMessage& msg) override;

private:
    void Record(unsigned index, TMessage& msg) {
        handled.push_back(index);
        messages.push_back(msg);
    }
};

inline bool RecordingWindow::Respond(unsigned index, TMessage& msg) {
    static const ResponseEntry<RecordingWindow> table[] = {
        {id_First + id_Retry, &RecordingWindow::Generate},
        {id_First + id_Abort, &RecordingWindow::Quit},
        {id_First + id_About, &RecordingWindow::About},
        {id_First + id_Cancel, &RecordingWindow::Cancel},
        {WM_LBUTTONDOWN, &RecordingWindow::Surface},
        {WM_SYSCOMMAND, &RecordingWindow::System},
    };
    // The base class is asked only when RespondFrom returns false.
    return RespondFrom(table, *this, index, msg) || TDlgWindow::Respond(index, msg);
}

// A test on a recording window made from a template and shown; dialog is its handle.
template <int TemplateNumber> class ShownWindow : public testing::Test {
protected:
    void SetUp() override {
        window = Shown(std::make_unique<RecordingWindow>(TemplateNumber));
        dialog = window->HWindow;
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        // The window goes first, so that events posted by its destruction are handled here and not
        // during the next test.
        window.reset();
        QApplication::processEvents();
    }

    std::unique_ptr<RecordingWindow> window;
    HWND dialog = nullptr;
};
