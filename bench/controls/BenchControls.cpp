// Painting a full-HD frame's worth of the program's heaviest controls under
// the offscreen platform: gradient pane captions through the visual style,
// gradient buttons with their hover glow, and pill progress bars. One
// iteration is one 1920 × 1080 frame. Run with build/<folder>/bin/bench_controls.

#include "app/controls/ColorSchemes.h"
#include "app/controls/QelButtonST.h"
#include "app/controls/QelProgress.h"
#include "app/controls/ThemeButtons.h"
#include "app/controls/VantixVisualStyle.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/wnd/Styles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QImage>

#include <memory>
#include <vector>

namespace {

constexpr int FrameWidth = 1920;
constexpr int FrameHeight = 1080;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_controls";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void PaneCaptions(benchmark::State& state)
{
    App();
    controls::SetColorScheme(2);
    controls::VantixVisualStyle style;
    QImage frame(FrameWidth, FrameHeight, QImage::Format_ARGB32_Premultiplied);
    constexpr int CaptionHeight = 24;
    for (auto _ : state) {
        ui::DC dc(frame);
        for (int y = 0, row = 0; y < FrameHeight; y += CaptionHeight, ++row) {
            RECT rc{0, y, FrameWidth, y + CaptionHeight};
            const COLORREF text = style.OnFillPaneCaption(dc, nullptr, rc, row % 2 == 0);
            dc.SetBkMode(ui::TRANSPARENT);
            dc.SetTextColor(text);
            rc.left += 6;
            dc.DrawText(u"Folders and collections", rc, ui::DT_SINGLELINE | ui::DT_VCENTER);
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// A frame tiled with buttons, every third one hovered (glow) and each with a caption.
void GradientButtons(benchmark::State& state)
{
    App();
    controls::SetColorScheme(2);
    constexpr int Width = 120;
    constexpr int Height = 30;
    ui::Wnd panel;
    panel.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 100}, nullptr, 0);
    std::vector<std::unique_ptr<controls::QelButtonST>> buttons(3);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = std::make_unique<controls::QelButtonST>();
        buttons[i]->Create(u"Apply", ui::WS_CHILD | ui::WS_VISIBLE, RECT{0, 0, Width, Height}, &panel,
                           static_cast<UINT>(100 + i));
        controls::InitThemeButton(*buttons[i], 0, true);
    }
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(buttons[0]->Widget(), &enter);
    QImage frame(FrameWidth, FrameHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        int n = 0;
        for (int y = 0; y + Height <= FrameHeight; y += Height)
            for (int x = 0; x + Width <= FrameWidth; x += Width)
                buttons[n++ % buttons.size()]->Widget()->render(&frame, QPoint(x, y));
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void ProgressBars(benchmark::State& state)
{
    App();
    constexpr int Width = 240;
    constexpr int Height = 18;
    ui::Wnd panel;
    panel.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 100}, nullptr, 0);
    controls::QelProgress progress;
    progress.Create(RECT{0, 0, Width, Height}, &panel, 1);
    progress.SetPos(60, true);
    progress.ShowWindow(ui::SW_SHOW);
    QImage frame(FrameWidth, FrameHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int y = 0; y + Height <= FrameHeight; y += Height)
            for (int x = 0; x + Width <= FrameWidth; x += Width)
                progress.Widget()->render(&frame, QPoint(x, y));
        benchmark::DoNotOptimize(frame.constBits());
    }
}

} // namespace

BENCHMARK(PaneCaptions)->Unit(benchmark::kMillisecond);
BENCHMARK(GradientButtons)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgressBars)->Unit(benchmark::kMillisecond);
