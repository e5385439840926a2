#pragma once
// The opacity of a floating pane: it eases toward opaque while the pointer is
// over it and toward a faded level once the pointer has left, and at the faded
// level it sheds its frame. One Step is one timer tick; the caller applies
// what the step asks for, so the arithmetic is free of windows and clocks.

namespace ui {

class PaneFade {
public:
    struct Step {
        bool apply = false;     // set the window's opacity to Current()
        bool clipFrame = false; // show only the client area
        bool showFrame = false; // show the whole window again
        int periodMs = 0;       // the next tick's period; 0 keeps the current one
    };

    // The values fading starts with once it is switched on: alpha 0, faded
    // level 64, full 255, out by 10 % and in by 25 % of the distance per step.
    void Restart();
    // Visibility changed (or was never seen): the alpha starts over.
    void ResetToStart() { m_current = m_start; }
    void SetCurrent(int alpha) { m_current = alpha; }
    int Current() const { return m_current; }
    int Minimum() const { return m_min; }
    int Maximum() const { return m_max; }

    Step Tick(bool visible, bool pointerInside, bool sameMonitorAsOwner);

private:
    int m_start = 0;
    int m_min = 128;
    int m_max = 255;
    int m_outRate = 50;
    int m_inRate = 20;
    int m_current = 255;
    int m_lastVisible = -1;
};

} // namespace ui
