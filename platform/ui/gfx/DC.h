#pragma once
// A device context over QPainter: the painting code of the windows selects
// pens, brushes and fonts, sets colours and origins and draws with the
// semantics it was written for (right/bottom exclusive shapes, lines without
// their last pixel, raster operations, clip regions in device coordinates).
//
// Three kinds: a widget being painted (only inside its paint event), an image
// (memory DC; also the only target of GetPixel/SetPixel and of blits as a
// source), and a measuring context that knows fonts only, for text sizes
// outside painting. Drawing calls on a measuring context do nothing.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/gfx/GdiObjects.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {

struct PixelView;

class DC {
public:
    // A painter that is already active (a widget's paint event); not owned.
    explicit DC(QPainter& painter);
    // Paints on the image for as long as the DC lives.
    explicit DC(QImage& image);
    // Fonts and text sizes only.
    static std::unique_ptr<DC> Measuring();
    ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    bool IsMeasuring() const { return m_painter == nullptr; }
    QPainter* Painter() const { return m_painter; }
    QImage* Image() const { return m_image; }

    Pen SelectObject(const Pen& pen);
    Brush SelectObject(const Brush& brush);
    Font SelectObject(const Font& font);
    const Pen& CurrentPen() const { return m_state.pen; }
    const Brush& CurrentBrush() const { return m_state.brush; }
    const Font& CurrentFont() const { return m_state.font; }

    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    UINT SetTextAlign(UINT align);
    int SetStretchBltMode(int mode);
    int SetPolyFillMode(int mode);

    // Logical point (0,0) lands on device point viewport − window.
    POINT SetWindowOrg(int x, int y);
    POINT SetViewportOrg(int x, int y);
    POINT GetWindowOrg() const { return m_state.windowOrg; }
    POINT GetViewportOrg() const { return m_state.viewportOrg; }
    POINT LogicalToDevice(POINT pt) const;

    // Saves objects, colours, modes, origins and clip; returns the new level.
    int SaveDC();
    // level < 0 counts back from the top (-1: the last save); FALSE when there is no such level.
    BOOL RestoreDC(int level);

    // Text.
    int DrawText(std::u16string_view text, RECT& rc, UINT format);
    BOOL TextOut(int x, int y, std::u16string_view text);
    SIZE GetTextExtent(std::u16string_view text) const;
    TEXTMETRIC GetTextMetrics() const;

    // Fills and frames.
    void FillRect(const RECT& rc, const Brush& brush);
    void FillSolidRect(const RECT& rc, COLORREF c);
    void FrameRect(const RECT& rc, const Brush& brush);
    void Draw3dRect(const RECT& rc, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(RECT& rc, UINT edge, UINT flags);
    void DrawFocusRect(const RECT& rc);
    BOOL DrawFrameControl(RECT& rc, UINT type, UINT state);

    // Shapes: outlined with the pen, filled with the brush.
    BOOL Rectangle(const RECT& rc);
    BOOL Ellipse(const RECT& rc);
    BOOL RoundRect(const RECT& rc, int ellipseWidth, int ellipseHeight);
    BOOL Chord(const RECT& rc, POINT start, POINT end);
    BOOL Polygon(const POINT* pts, int count);
    BOOL Polyline(const POINT* pts, int count);
    POINT MoveTo(int x, int y);
    // Draws from the current position up to, not including, (x, y).
    BOOL LineTo(int x, int y);

    // Image targets only; CLR_INVALID elsewhere and outside the image.
    COLORREF SetPixel(int x, int y, COLORREF c);
    COLORREF GetPixel(int x, int y) const;

    // Blits. The source is an image (a memory DC's, or any QImage).
    BOOL BitBlt(int x, int y, int w, int h, const DC* src, int sx, int sy, DWORD rop);
    BOOL BitBlt(int x, int y, int w, int h, const QImage& src, int sx, int sy, DWORD rop);
    BOOL StretchBlt(int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh, DWORD rop);
    BOOL StretchBlt(int x, int y, int w, int h, const DC* src, int sx, int sy, int sw, int sh, DWORD rop);
    // Fills with the selected brush through the raster operation (PATCOPY, PATINVERT, DSTINVERT, ...).
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop);
    // Draws foreign pixel memory (e.g. an imaging bitmap) without copying it where its layout allows.
    BOOL StretchPixels(const RECT& dest, const PixelView& pixels, const RECT& src);
    // Two-colour fill, first colour on the first column (RECT_H) or row (RECT_V), second on the last.
    BOOL GradientFill(const RECT& rc, COLORREF first, COLORREF second, ULONG mode);
    // Source must be premultiplied when AC_SRC_ALPHA is set.
    BOOL AlphaBlend(const RECT& dest, const QImage& src, const RECT& srcRect, BLENDFUNCTION blend);

    // Clipping; rectangles are logical, regions are device coordinates. Return region kinds.
    int IntersectClipRect(const RECT& rc);
    int ExcludeClipRect(const RECT& rc);
    int SelectClipRgn(const Region* region, int mode = RGN_COPY);
    int GetClipBox(RECT* rc) const;

private:
    struct State {
        Pen pen;
        Brush brush;
        Font font;
        COLORREF textColor = 0;
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        UINT textAlign = TA_LEFT | TA_TOP;
        int stretchMode = BLACKONWHITE;
        int polyFillMode = ALTERNATE;
        POINT windowOrg;
        POINT viewportOrg;
        POINT position;
    };

    DC() = default;
    void ApplyState();
    void ApplyTransform();
    std::optional<QPainter::CompositionMode> CompositionFor(DWORD rop) const;
    QRegion DeviceClip() const;
    QRect DeviceBounds() const;
    void PaintText(const QRect& box, int qtFlags, const QString& text);
    void DrawPixelLine(const QPolygon& pixels);

    QPainter* m_painter = nullptr;
    std::unique_ptr<QPainter> m_ownedPainter;
    QImage* m_image = nullptr;
    QTransform m_base; // the painter's own transform when we got it (a widget's offset)
    State m_state;
    std::vector<State> m_saved;
};

} // namespace ui
