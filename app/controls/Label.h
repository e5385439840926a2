#pragma once
// The program's static text: its own font, colours and background (solid, a
// banded gradient or none), an embossed copy, rotated text, blinking, web and
// e-mail links, a click notice to the parent, a tooltip and shortened paths.
// Every setter returns the label, so calls chain.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiObjects.h"
#include "platform/ui/wnd/Cursor.h"
#include "platform/ui/wnd/Wnd.h"

#include <optional>
#include <string>

namespace controls {

class Label : public ui::Wnd {
public:
    // The notice a notifying label sends its parent on a click.
    static constexpr UINT NM_LINKCLICK = 0x8200;
    static constexpr UINT_PTR BlinkTimer = 1;

    Label();

    Label& SetBackgroundColors(COLORREF colour, COLORREF gradient, bool useGradient);
    Label& SetForegroundColor(COLORREF colour);
    // Only once the window exists; the window text stays as it was.
    Label& SetCaption(std::u16string_view text);
    Label& SetBold(bool bold);
    Label& SetFace(std::u16string_view face);
    Label& SetUnderlined(bool underlined);
    Label& SetItalic(bool italic);
    Label& SetPointSize(int points);
    Label& SetLogFont(const ui::FontDesc& font);
    Label& SetNoBackground(bool none);
    Label& BlinkText(bool blink);
    Label& BlinkBackground(bool blink);
    Label& SetWebLink(bool link, bool notify = false);
    Label& SetEmailLink(bool link, bool notify = false);
    Label& SetLinkUrl(std::u16string_view url);
    Label& SetHoverCursor(std::optional<ui::Cursor> cursor);
    Label& SetEmbossed(bool embossed, bool downRight = true);
    Label& SetEmbossColor(COLORREF colour);
    // Degrees counter-clockwise; the text starts at the centre.
    Label& SetAngle(int degrees, bool rotate = true);
    Label& SetPathShortening(bool shorten);
    Label& SetTipText(std::u16string_view text);

    const std::u16string& Caption() const { return m_caption; }
    const ui::FontDesc& FontDescription() const { return m_fontDesc; }
    bool IsBlinkOn() const { return m_blinkPhase != 0; }
    int BlinkMode() const { return m_blinkMode; }

    // Columns of the banded gradient across a width: min(100, width).
    static int BandCount(int width) { return width < 100 ? width : 100; }

protected:
    void PreSubclassWindow() override;
    void OnPaint(ui::DC& dc);
    BOOL OnEraseBkgnd(ui::DC&) { return TRUE; }
    void OnTimer(UINT_PTR id);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    LRESULT OnCreate(WPARAM, LPARAM);
    UI_DECLARE_MESSAGE_MAP()

private:
    Label& Changed();
    Label& Refont();
    void StartBlink(int mode);
    void StopBlink();
    Label& SetLink(int kind, bool notify);
    void DrawGradient(ui::DC& dc, const RECT& rc) const;
    void DrawCaption(ui::DC& dc, const RECT& rc) const;
    UINT TextFormat() const;
    std::u16string LinkTarget() const;

    COLORREF m_text;
    COLORREF m_emboss = 0xFFFFFF;
    COLORREF m_gradient = 0;
    COLORREF m_back = 0;
    std::optional<ui::Brush> m_backBrush;
    std::optional<ui::Cursor> m_hoverCursor;
    ui::FontDesc m_fontDesc;
    ui::Font m_font;
    int m_blinkPhase = 0;
    bool m_timerStarted = false;
    bool m_noBackground = false;
    bool m_embossed = false;
    bool m_notify = false;
    bool m_rotate = false;
    bool m_shortenPaths = false;
    int m_linkKind = 0; // 1 web, 2 e-mail
    int m_blinkMode = 0; // 1 text, 2 background
    bool m_embossDownRight = true;
    bool m_useGradient = false;
    std::u16string m_link;
    std::u16string m_caption;
};

} // namespace controls
