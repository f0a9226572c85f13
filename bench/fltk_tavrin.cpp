// Tavrin's window made with FLTK, the peer toolkit its start-up, memory and idle cost are
// compared with: a menu bar, a progress bar that a click on the window sets stepping every
// 250 ms, a slider with its position echoed in large type beside it, and an edit field with a
// spinner, each under a caption, at the places Tavrin's view puts them. With
// WINSYS_EXIT_AFTER_FIRST_FRAME set it exits once the server has taken its first frame, as the
// window system's programs do.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

namespace {

// Tavrin's main window, and where its view begins inside it.
constexpr int kWidth = 564;
constexpr int kHeight = 383;
constexpr int kMenuHeight = 20;
constexpr int kLeft = 2;
constexpr int kTop = 21;
constexpr double kStepSeconds = 0.25;
constexpr float kStep = 10;
constexpr float kLow = 1;
constexpr float kHigh = 100;

// The window's content under the menu bar; a click on it, outside the controls, starts or
// stops the stepping.
class TavrinWindow : public Fl_Double_Window {
public:
    explicit TavrinWindow(bool exitAfterFirstFrame)
        : Fl_Double_Window(kWidth, kHeight, "Untitled - Tavrin"), exitOnceShown(exitAfterFirstFrame)
    {
        color(FL_WHITE);
        menu.add("&File/E&xit", 0, [](Fl_Widget*, void*) { std::exit(0); });
        menu.add("&Help/&About Tavrin...", 0, nullptr);
        Caption(20, 20, "PROGRESS BAR");
        progress.minimum(kLow);
        progress.maximum(kHigh);
        progress.value(50);
        progress.selection_color(FL_DARK_BLUE);
        Caption(20, 100, "SLIDER");
        slider.type(FL_HOR_NICE_SLIDER);
        slider.bounds(0, 100);
        slider.step(1);
        slider.callback(Moved, this);
        readout.labelfont(FL_TIMES);
        readout.labelsize(36);
        readout.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
        Caption(20, 180, "SPINNER");
        spinner.range(1, 10);
        spinner.value(5);
        spinner.textfont(FL_TIMES);
        spinner.textsize(36);
        end();
    }

    int handle(int event) override
    {
        if (Fl_Double_Window::handle(event) != 0)
            return 1;
        if (event != FL_PUSH)
            return 0;
        if (stepping)
            Fl::remove_timeout(Step, this);
        else
            Fl::add_timeout(kStepSeconds, Step, this);
        stepping = !stepping;
        return 1;
    }

    // Fl::wait() draws just before it sleeps, so a check in the loop after it would never be
    // reached: the frame's end is seen here, once it has been copied into the window.
    void flush() override
    {
        Fl_Double_Window::flush();
        if (exitOnceShown) {
            XSync(fl_display, False);
            std::exit(0);
        }
    }

private:
    static void Caption(int x, int y, const char* text)
    {
        auto* box = new Fl_Box(kLeft + x, kTop + y, 160, 20, text);
        box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }

    // Past its maximum the bar starts again from its minimum.
    static void Step(void* data)
    {
        auto* window = static_cast<TavrinWindow*>(data);
        float next = window->progress.value() + kStep;
        window->progress.value(next > kHigh ? kLow : next);
        Fl::repeat_timeout(kStepSeconds, Step, data);
    }

    static void Moved(Fl_Widget*, void* data)
    {
        auto* window = static_cast<TavrinWindow*>(data);
        std::snprintf(window->readoutText, sizeof window->readoutText, "%d",
                      static_cast<int>(window->slider.value()));
        window->readout.label(window->readoutText);
    }

    Fl_Menu_Bar menu{0, 0, kWidth, kMenuHeight};
    Fl_Progress progress{kLeft + 20, kTop + 40, 340, 40};
    Fl_Slider slider{kLeft + 20, kTop + 120, 300, 40};
    char readoutText[12] = "0";
    Fl_Box readout{kLeft + 330, kTop + 120, 70, 40, readoutText};
    Fl_Spinner spinner{kLeft + 20, kTop + 200, 100, 40};
    bool stepping = false;
    bool exitOnceShown;
};

}  // namespace

int main(int argc, char** argv)
{
    const char* exitAfter = std::getenv("WINSYS_EXIT_AFTER_FIRST_FRAME");
    TavrinWindow window(exitAfter != nullptr && *exitAfter != '\0');
    window.show(argc, argv);
    while (Fl::first_window() != nullptr)
        if (Fl::wait() < 0)
            return 1;
    return 0;
}
