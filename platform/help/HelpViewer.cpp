#include "HelpViewer.h"

#include "Announcement.h"
#include "Bitmaps.h"
#include "EraLook.h"
#include "HelpFile.h"
#include "LogCategory.h"
#include "PictureCache.h"
#include "ResourceIds.h"
#include "ScreenFit.h"
#include "TestSeams.h"
#include "TextCase.h"
#include "WinApi.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr QSize kMainSize{560, 460};
constexpr QSize kSecondarySize{400, 330};
// Room between a help window and the window that asked for it.
constexpr int kGap = 8;
// Text size steps either way from the first.
constexpr int kSmallest = -4;
constexpr int kLargest = 10;
constexpr int kPixelsPerStep = 2;
constexpr int kSmallestPixels = 6;

// A browser that finds the pictures of help pages among the program's own bitmaps and icons.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource) {
            const std::string what = name.path(QUrl::FullyDecoded).toStdString();
            const char* const* xpm = nullptr;
            if (name.scheme() == "bitmap") xpm = resources::FindBitmap(std::atoi(what.c_str()));
            if (name.scheme() == "icon") xpm = resources::FindIcon(what);
            if (xpm) return QImage(xpm);
        }
        return QTextBrowser::loadResource(type, name);
    }
};

// What a window shows: a topic by its key word, the contents, or a sentence of report.
struct Page {
    enum class Kind { Topic, Contents, Report } kind = Kind::Report;
    std::string key;
    std::string sentence;
    std::size_t part = 0; // the page of a long topic
};

// The text of the link the cursor stands in or just after; empty outside links.
QString LinkAt(const QTextCursor& cursor) {
    const QTextBlock block = cursor.block();
    const int at = cursor.position();
    for (auto part = block.begin(); !part.atEnd(); ++part) {
        const QTextFragment fragment = part.fragment();
        if (fragment.isValid() && fragment.charFormat().isAnchor() && fragment.position() <= at &&
            at <= fragment.position() + fragment.length())
            return fragment.text();
    }
    return {};
}

std::string Quoted(std::string_view s) { return "\u201C" + std::string(s) + "\u201D"; }

std::string NoMemory(const std::string& fileName) {
    return "There is not enough memory to show the help file " + fileName + ".";
}

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(bool secondary) {
        setAttribute(Qt::WA_QuitOnClose, false);
        // The program's own colours, whatever the desktop's style or scheme brings.
        setPalette(EraLook::Palette());
        if (HICON icon = PictureCache::Icon(ico_Vlor)) setWindowIcon(PictureCache::AllSizes(icon));
        SetUpControls();
        resize(secondary ? kSecondarySize : kMainSize);
    }

    // Shows a page of file, or a report when there is no file; true when a topic was shown. The
    // first opening places the window beside asker; later ones keep its size and place.
    bool Open(std::shared_ptr<const HelpFile> file, std::string fileName, Page page,
              const HelpWindowLayout* layout, const QWidget* asker) {
        // Back leads to what the window showed before, as long as it is the same help file.
        if (!file_ || !file || fileName != fileName_)
            history_.clear();
        else
            history_.push_back(current_);
        file_ = std::move(file);
        fileName_ = std::move(fileName);
        // The file's size for the window applies once; after that the window keeps its size.
        if (layout && !sized_) {
            resize(layout->width, layout->height);
            sized_ = true;
        }
        std::string caption = file_ && !file_->Title().empty() ? file_->Title() : "Help";
        if (layout && !layout->caption.empty()) caption = layout->caption;
        // A caption is one line of a title bar, however long the file's title.
        constexpr std::size_t kCaptionChars = 200;
        if (caption.size() > kCaptionChars) {
            std::size_t cut = kCaptionChars;
            while (cut > 0 && (static_cast<unsigned char>(caption[cut]) & 0xC0) == 0x80) --cut;
            caption.resize(cut);
        }
        setWindowTitle(QString::fromStdString(caption));
        const bool shown = Display(std::move(page));
        if (!placed_) {
            Place(asker);
            placed_ = true;
        }
        Raise(asker);
        return shown;
    }

    const std::string& TopicTitle() const { return topicTitle_; }
    QString PlainText() const { return browser_->toPlainText(); }

private:
    void SetUpControls() {
        auto* layout = new QVBoxLayout(this);
        auto* buttons = new QHBoxLayout;
        contentsButton_ = new QPushButton("&Contents", this);
        contentsButton_->setObjectName("contents");
        backButton_ = new QPushButton("&Back", this);
        backButton_->setObjectName("back");
        buttons->addWidget(contentsButton_);
        buttons->addWidget(backButton_);
        buttons->addStretch();
        layout->addLayout(buttons);
        browser_ = new HelpBrowser(this);
        browser_->setObjectName("page");
        browser_->setOpenLinks(false);
        EraLook::LoadRegularFace();
        // Pages read better in a regular face than in the bold one of the dialogs.
        QFont font = browser_->font();
        font.setBold(false);
        browser_->setFont(font);
        pageFont_ = font;
        layout->addWidget(browser_);
        find_ = new QLineEdit(this);
        find_->setObjectName("find");
        find_->setPlaceholderText("Find in this page");
        find_->setAccessibleName(find_->placeholderText());
        find_->hide();
        layout->addWidget(find_);
        for (QWidget* part :
             {static_cast<QWidget*>(contentsButton_), static_cast<QWidget*>(backButton_),
              static_cast<QWidget*>(browser_), static_cast<QWidget*>(find_)})
            part->installEventFilter(this);

        connect(find_, &QLineEdit::returnPressed, this, [this] { Find(false); });
        connect(contentsButton_, &QPushButton::clicked, this, [this] {
            Follow({Page::Kind::Contents, {}, {}});
        });
        connect(backButton_, &QPushButton::clicked, this, [this] { Back(); });
        connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            if (url.scheme() == "topic")
                Follow({Page::Kind::Topic, url.path(QUrl::FullyDecoded).toStdString(), {}});
            if (url.scheme() == "page") {
                Page part = current_;
                part.part = url.path().toULongLong();
                Follow(std::move(part));
            }
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Tab moves a dotted frame from link to link inside the page, which no screen reader
        // sees by itself; the link is said once the frame has moved.
        if (watched == browser_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                QMetaObject::invokeMethod(this, &HelpWindow::SayLink, Qt::QueuedConnection);
        }
        if (event->type() == QEvent::KeyPress &&
            Key(static_cast<QKeyEvent*>(event), watched == find_))
            return true;
        return QWidget::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!Key(event, find_->hasFocus())) QWidget::keyPressEvent(event);
    }

    // The viewer's own keys, before the part with the focus sees them.
    bool Key(QKeyEvent* event, bool inFind) {
        const Qt::KeyboardModifiers modifiers =
            event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const int key = event->key();
        if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            // Esc first puts the find field away, then closes the window.
            if (find_->isVisible() && inFind) {
                find_->hide();
                browser_->setFocus();
            } else {
                close();
            }
            return true;
        }
        if (key == Qt::Key_Left && modifiers == Qt::AltModifier) {
            Back();
            return true;
        }
        if (modifiers != Qt::ControlModifier) return false;
        switch (key) {
        case Qt::Key_F:
            find_->show();
            find_->setFocus();
            find_->selectAll();
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal: Zoom(1); return true;
        case Qt::Key_Minus: Zoom(-1); return true;
        default: return false;
        }
    }

    // Finds the field's text after the cursor, going round to the top once; beeps when the page
    // does not hold it.
    void Find(bool backward) {
        const QString text = find_->text();
        if (text.isEmpty()) return;
        const QTextDocument::FindFlags flags =
            backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
        if (browser_->find(text, flags)) return;
        QTextCursor cursor = browser_->textCursor();
        cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        browser_->setTextCursor(cursor);
        if (!browser_->find(text, flags)) QApplication::beep();
    }

    // The dialog faces are sized in pixels, so the page's face grows and shrinks by pixels too.
    void Zoom(int step) {
        const int next = std::clamp(zoom_ + step, kSmallest, kLargest);
        if (next == zoom_) return;
        zoom_ = next;
        QFont face = pageFont_;
        const int pixels = QFontInfo(pageFont_).pixelSize();
        face.setPixelSize(std::max(kSmallestPixels, pixels + kPixelsPerStep * zoom_));
        browser_->setFont(face);
    }

    // Right of the asker's frame, top edges level, when the whole window fits on the asker's
    // screen there; else left of it, so as not to cover it; else centred on that screen. Never
    // larger than the screen's free area. Where the compositor places windows, only the size.
    void Place(const QWidget* asker) {
        const QWidget* beside = asker ? asker->window() : nullptr;
        if (beside && !beside->isVisible()) beside = nullptr;
        QScreen* screen =
            beside && beside->screen() ? beside->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect area = screen->availableGeometry();
        // Until it is first shown, the window's own frame is unknown: the asker's is the guess,
        // else that of another of the program's windows.
        QMargins frame = WindowPlace::FrameOf(this);
        if (beside) {
            const QRect outer = beside->frameGeometry();
            const QRect inner = beside->geometry();
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        }
        const QMargins sizing = WindowPlace::SizingFrame(this, frame);
        const ScreenFit::Size fits = ScreenFit::Limit(
            {width(), height()}, sizing.left() + sizing.right(), sizing.top() + sizing.bottom(),
            {area.x(), area.y(), area.width(), area.height()});
        resize(fits.w, fits.h);
        WindowPlace::RefitOnceFramed(this, frame, true);
        if (!WindowPlace::ProgramPlaces()) return;
        const QSize outerSize = size().grownBy(frame);
        if (beside) {
            const QRect asking = beside->frameGeometry();
            for (const QRect& place :
                 {QRect(QPoint(asking.right() + 1 + kGap, asking.top()), outerSize),
                  QRect(QPoint(asking.left() - kGap - outerSize.width(), asking.top()),
                        outerSize)}) {
                if (area.contains(place)) {
                    move(place.topLeft());
                    return;
                }
            }
        }
        move(area.center() - QPoint(outerSize.width() / 2, outerSize.height() / 2) + QPoint(1, 1));
        WindowPlace::KeepOnScreen(this, frame);
    }

    void Follow(Page page) {
        history_.push_back(current_);
        Display(std::move(page));
        SayPage();
    }

    void Back() {
        if (history_.empty()) return;
        Page page = std::move(history_.back());
        history_.pop_back();
        Display(std::move(page));
        SayPage();
    }

    void SayLink() {
        const QTextCursor cursor = browser_->textCursor();
        const QString link = cursor.hasSelection() ? LinkAt(cursor) : QString();
        if (!link.isEmpty()) Announcement::Of(this)->Say(QStringLiteral("link ") + link);
    }

    // A page that comes while the focus stays put is said by its title.
    void SayPage() { Announcement::Of(this)->Say(browser_->accessibleName()); }

    bool Display(Page page) {
        current_ = std::move(page);
        const HelpTopic* topic = nullptr;
        if (file_ && file_->Topics().empty() && file_->FirstProblemLine() > 0) {
            current_ = {Page::Kind::Report,
                        {},
                        "The file " + fileName_ + " is not a help file: its line " +
                            std::to_string(file_->FirstProblemLine()) + " cannot be read as help."};
        } else if (file_ && file_->Topics().empty()) {
            current_ = {
                Page::Kind::Report, {}, "The help file " + fileName_ + " holds no help topics."};
        } else if (file_ && current_.kind == Page::Kind::Topic) {
            topic = file_->FindKey(current_.key);
            if (!topic)
                current_ = {Page::Kind::Report,
                            {},
                            "There is no help topic for " + Quoted(current_.key) + "."};
        } else if (file_ && current_.kind == Page::Kind::Contents) {
            topic = file_->Contents();
            if (!topic)
                current_ = {Page::Kind::Report,
                            {},
                            "The help file " + fileName_ + " holds no help topics."};
        }
        topicTitle_ = topic ? topic->title : std::string();
        try {
            const std::string html = topic ? HelpFile::Html(*topic, current_.part)
                                           : HelpFile::MessageHtml("Help", current_.sentence);
            browser_->setHtml(QString::fromStdString(html));
        } catch (const std::bad_alloc&) {
            // The page goes, the window and the program stay.
            topic = nullptr;
            topicTitle_.clear();
            current_ = {Page::Kind::Report, {}, NoMemory(fileName_)};
            browser_->setHtml(
                QString::fromStdString(HelpFile::MessageHtml("Help", current_.sentence)));
        }
        browser_->setAccessibleName(QString::fromStdString(topic ? topicTitle_ : "Help"));
        contentsButton_->setEnabled(file_ && file_->Contents());
        backButton_->setEnabled(!history_.empty());
        return topic != nullptr;
    }

    void Raise(const QWidget* asker) {
        // A help window stays usable while a modal dialog is open when it belongs to that dialog.
        // Where the compositor places windows, the asker's child is floated beside it, not tiled
        // under it.
        winId();
        if (QWindow* handle = windowHandle()) {
            const QWidget* modal = QApplication::activeModalWidget();
            const QWidget* owner = modal && modal != this ? modal : nullptr;
            if (!owner && !WindowPlace::ProgramPlaces() && asker) owner = asker->window();
            handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
        }
        setWindowState(windowState() & ~Qt::WindowMinimized);
        if (isVisible()) raise();
        show();
        activateWindow();
    }

    bool sized_ = false;
    bool placed_ = false;
    int zoom_ = 0;
    QFont pageFont_;
    QLineEdit* find_ = nullptr;
    std::shared_ptr<const HelpFile> file_;
    std::string fileName_;
    Page current_;
    std::vector<Page> history_;
    std::string topicTitle_;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    HelpBrowser* browser_ = nullptr;
};

// The windows by folded name. The map is never freed: windows still open when the program ends
// go with the window system and must not be deleted after it.
std::map<std::string, QPointer<HelpWindow>>& Windows() {
    static auto* windows = new std::map<std::string, QPointer<HelpWindow>>;
    return *windows;
}

HelpWindow* WindowNamed(std::string_view name) {
    auto it = Windows().find(resources::UpperCase(name));
    return it == Windows().end() ? nullptr : it->second.data();
}

HelpWindow* MakeWindow(std::string_view name) {
    if (HelpWindow* existing = WindowNamed(name)) return existing;
    auto* window = new HelpWindow(!name.empty());
    window->setObjectName(QString::fromStdString("help:" + std::string(name)));
    // Closed with the application when it quits through its own loop.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    Windows()[resources::UpperCase(name)] = window;
    return window;
}

// The file last read, kept while it stays as it was: every later call shows it without reading
// it again.
struct ReadFile {
    std::string path;
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    std::shared_ptr<const HelpFile> file;
};

ReadFile& LastRead() {
    static ReadFile last;
    return last;
}

// Reads and parses the file; nullptr, with the sentence to report, when that cannot be done.
std::shared_ptr<const HelpFile> Read(const std::string& fileName, std::string& report) {
    if (fileName.empty()) {
        report = "No help file was named.";
        return nullptr;
    }
    const std::string path = HelpViewer::Locate(fileName);
    if (path.empty()) {
        report = "The help file " + fileName + " could not be found.";
        return nullptr;
    }
    std::error_code error;
    std::ifstream in;
    const bool regular = std::filesystem::is_regular_file(path, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
    if (regular && !error && size > HelpViewer::kMaxFileSize) {
        report = "The help file " + fileName + " is larger than " +
                 std::to_string(HelpViewer::kMaxFileSize >> 20) + " MiB and is not shown.";
        return nullptr;
    }
    const std::filesystem::file_time_type time = regular && !error
                                                     ? std::filesystem::last_write_time(path, error)
                                                     : std::filesystem::file_time_type();
    ReadFile& last = LastRead();
    if (regular && !error && last.file && last.path == path && last.time == time &&
        last.size == size)
        return last.file;
    last = {};
    if (regular && !error) in.open(path, std::ios::binary);
    if (TestSeams::RefuseHelpMemory()) throw std::bad_alloc();
    std::string text(in.is_open() ? size : 0, '\0');
    if (in.is_open()) in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in.is_open() || in.bad() || static_cast<std::size_t>(in.gcount()) != text.size()) {
        report = "The help file " + fileName + " could not be read.";
        return nullptr;
    }
    auto file = std::make_shared<const HelpFile>(HelpFile::Parse(text));
    last = {path, time, size, file};
    return file;
}

// The same; a file that needs more memory than can be had is reported, never the end of the
// program.
std::shared_ptr<const HelpFile> Load(const std::string& fileName, std::string& report) {
    try {
        return Read(fileName, report);
    } catch (const std::bad_alloc&) {
        LastRead() = {};
        report = NoMemory(fileName);
        return nullptr;
    }
}

} // namespace

std::vector<std::string> HelpViewer::SearchFolders() {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    if (QCoreApplication::instance()) {
        const fs::path programFolder(QCoreApplication::applicationDirPath().toStdString());
        folders.push_back(programFolder.string());
#ifdef VLOR_DATADIR_FROM_BINDIR
        folders.push_back((programFolder / VLOR_DATADIR_FROM_BINDIR).lexically_normal().string());
#endif
    }
#ifdef VLOR_DATADIR
    folders.push_back(VLOR_DATADIR);
#endif
    return folders;
}

std::string HelpViewer::Locate(std::string_view fileName) {
    return Locate(fileName, SearchFolders());
}

std::string HelpViewer::Locate(std::string_view fileName, const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    if (fileName.empty()) return {};
    const fs::path name{std::string(fileName)};
    std::vector<fs::path> candidates;
    if (name.is_absolute()) {
        candidates.push_back(name);
    } else {
        for (const std::string& folder : folders) candidates.push_back(fs::path(folder) / name);
    }
    std::error_code error;
    for (const fs::path& candidate : candidates)
        if (fs::exists(candidate, error)) return candidate.string();
    return {};
}

bool HelpViewer::Show(std::string_view fileArgument, unsigned command, std::uintptr_t data,
                      const QWidget* asker) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    Page page;
    if (command == HELP_KEY) {
        const char* key = reinterpret_cast<const char*>(data);
        page = {Page::Kind::Topic, key ? key : "", {}};
    } else if (command == HELP_INDEX) {
        page = {Page::Kind::Contents, {}, {}};
    } else {
        qCDebug(lcVlor, "the help viewer does not know help command %u", command);
        return false;
    }
    const std::size_t arrow = fileArgument.find('>');
    const std::string fileName(fileArgument.substr(0, arrow));
    const std::string_view windowName =
        arrow == std::string_view::npos ? std::string_view() : fileArgument.substr(arrow + 1);

    std::string report;
    std::shared_ptr<const HelpFile> file = Load(fileName, report);
    if (!file) page = {Page::Kind::Report, {}, report};
    const HelpWindowLayout* layout =
        file && !windowName.empty() ? file->FindWindow(windowName) : nullptr;
    return MakeWindow(windowName)->Open(file, fileName, std::move(page), layout, asker);
}

HelpViewer::View HelpViewer::Look(std::string_view windowName) {
    View view;
    HelpWindow* window = WindowNamed(windowName);
    if (!window) return view;
    view.exists = true;
    view.visible = window->isVisible();
    view.caption = window->windowTitle().toStdString();
    view.topic = window->TopicTitle();
    view.text = window->PlainText().toStdString();
    view.width = window->width();
    view.height = window->height();
    return view;
}

QWidget* HelpViewer::Window(std::string_view windowName) { return WindowNamed(windowName); }

void HelpViewer::CloseAll() {
    LastRead() = {};
    for (auto& [name, window] : Windows()) delete window.data();
    Windows().clear();
}
