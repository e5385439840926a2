#include "app/controls/Label.h"

#include "platform/text/Utf.h"
#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/MemDC.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/msgids.h"
#include "platform/ui/shell/ShellOpen.h"
#include "platform/ui/wnd/Styles.h"

#include <QWidget>

namespace controls {
namespace {

constexpr UINT BlinkPeriod = 500;
constexpr std::size_t FaceLimit = 31;
constexpr DWORD SS_LEFTNOWORDWRAP = 0xC;

} // namespace

UI_BEGIN_MESSAGE_MAP(Label, ui::Wnd)
    UI_ON_WM_PAINT()
    UI_ON_WM_ERASEBKGND()
    UI_ON_TIMER(OnTimer)
    UI_ON_MESSAGE(ui::WM_LBUTTONDOWN, OnLButtonDown)
    UI_ON_MESSAGE(ui::WM_SETCURSOR, OnSetCursor)
    UI_ON_MESSAGE(ui::WM_SYSCOLORCHANGE, OnSysColorChange)
    UI_ON_MESSAGE(ui::WM_CREATE, OnCreate)
UI_END_MESSAGE_MAP()

Label::Label() : m_text(ui::GetSysColor(ui::COLOR_WINDOWTEXT)) {}

void Label::PreSubclassWindow()
{
    m_caption = GetWindowText();
    m_fontDesc = ui::Font::Stock(ui::DEFAULT_GUI_FONT).Desc();
    m_font = ui::Font(m_fontDesc);
}

// A label made here gets its text after it was attached.
LRESULT Label::OnCreate(WPARAM, LPARAM)
{
    m_caption = GetWindowText();
    return 0;
}

Label& Label::Changed()
{
    Invalidate(FALSE);
    return *this;
}

Label& Label::Refont()
{
    m_font = ui::Font(m_fontDesc);
    return Changed();
}

Label& Label::SetBackgroundColors(COLORREF colour, COLORREF gradient, bool useGradient)
{
    m_back = colour;
    m_gradient = gradient;
    m_useGradient = useGradient;
    m_backBrush.reset();
    if (!useGradient)
        m_backBrush.emplace(colour);
    return Changed();
}

Label& Label::SetForegroundColor(COLORREF colour)
{
    m_text = colour;
    return Changed();
}

Label& Label::SetCaption(std::u16string_view text)
{
    if (Widget() == nullptr)
        return *this;
    m_caption = std::u16string(text);
    return Changed();
}

Label& Label::SetBold(bool bold)
{
    m_fontDesc.weight = bold ? ui::FW_BOLD : ui::FW_NORMAL;
    return Refont();
}

Label& Label::SetFace(std::u16string_view face)
{
    m_fontDesc.face = std::u16string(face.substr(0, std::min(face.size(), FaceLimit)));
    return Refont();
}

Label& Label::SetUnderlined(bool underlined)
{
    m_fontDesc.underline = underlined;
    return Refont();
}

Label& Label::SetItalic(bool italic)
{
    m_fontDesc.italic = italic;
    return Refont();
}

Label& Label::SetPointSize(int points)
{
    const ui::Font sized = ui::Font::FromPoints(points * 10, m_fontDesc.face);
    m_fontDesc.height = sized.Desc().height;
    m_fontDesc.width = sized.Desc().width;
    return Refont();
}

Label& Label::SetLogFont(const ui::FontDesc& font)
{
    m_fontDesc = font;
    return Refont();
}

Label& Label::SetNoBackground(bool none)
{
    m_noBackground = none;
    if (QWidget* w = Widget())
        w->setAttribute(Qt::WA_TranslucentBackground, none);
    return Changed();
}

void Label::StartBlink(int mode)
{
    m_blinkPhase = 0;
    SetTimer(BlinkTimer, BlinkPeriod);
    m_timerStarted = true;
    m_blinkMode = mode;
}

void Label::StopBlink()
{
    if (m_timerStarted) {
        KillTimer(BlinkTimer);
        m_timerStarted = false;
    }
}

Label& Label::BlinkText(bool blink)
{
    StopBlink();
    if (blink)
        StartBlink(1);
    else
        m_blinkMode = 0;
    return Changed();
}

// Background blinking only repaints on each tick; the mode stays when switched off.
Label& Label::BlinkBackground(bool blink)
{
    StopBlink();
    if (blink)
        StartBlink(2);
    return *this;
}

Label& Label::SetLink(int kind, bool notify)
{
    m_linkKind = kind;
    m_notify = notify;
    ModifyStyle(kind != 0 ? 0 : ui::SS_NOTIFY, kind != 0 ? ui::SS_NOTIFY : 0);
    return *this;
}

Label& Label::SetWebLink(bool link, bool notify) { return SetLink(link ? 1 : 0, notify); }

Label& Label::SetEmailLink(bool link, bool notify) { return SetLink(link ? 2 : 0, notify); }

Label& Label::SetLinkUrl(std::u16string_view url)
{
    m_link = std::u16string(url);
    return *this;
}

Label& Label::SetHoverCursor(std::optional<ui::Cursor> cursor)
{
    m_hoverCursor = std::move(cursor);
    return *this;
}

Label& Label::SetEmbossed(bool embossed, bool downRight)
{
    m_embossed = embossed;
    m_embossDownRight = downRight;
    return Changed();
}

Label& Label::SetEmbossColor(COLORREF colour)
{
    m_emboss = colour;
    return Changed();
}

Label& Label::SetAngle(int degrees, bool rotate)
{
    m_rotate = rotate;
    m_fontDesc.escapement = degrees * 10;
    return Refont();
}

Label& Label::SetPathShortening(bool shorten)
{
    m_shortenPaths = shorten;
    return *this;
}

Label& Label::SetTipText(std::u16string_view text)
{
    if (QWidget* w = Widget())
        w->setToolTip(text::ToQString(text));
    return *this;
}

void Label::OnTimer(UINT_PTR id)
{
    if (id != BlinkTimer)
        return;
    m_blinkPhase = m_blinkPhase == 0 ? 1 : 0;
    Invalidate(FALSE);
}

std::u16string Label::LinkTarget() const { return m_link.empty() ? GetWindowText() : m_link; }

LRESULT Label::OnLButtonDown(WPARAM, LPARAM)
{
    if (m_notify) {
        if (ui::Wnd* parent = GetParent()) {
            ui::NMHDR header{GetSafeHwnd(), GetDlgCtrlID(), NM_LINKCLICK};
            parent->SendMessage(ui::WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&header));
        }
    } else if (m_linkKind == 1) {
        ui::shell::OpenUrl(LinkTarget());
    } else if (m_linkKind == 2) {
        ui::shell::OpenUrl(u"mailto:" + GetWindowText());
    }
    Default();
    return 0;
}

LRESULT Label::OnSetCursor(WPARAM, LPARAM)
{
    if (!m_hoverCursor) {
        Default();
        return 0;
    }
    ui::SetCursor(*m_hoverCursor);
    return 1;
}

LRESULT Label::OnSysColorChange(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    return 0;
}

UINT Label::TextFormat() const
{
    const DWORD style = GetStyle();
    if (style & ui::SS_CENTERIMAGE) {
        const bool lines = m_caption.find(u"\r\n") != std::u16string::npos;
        return lines ? ui::DT_CENTER : ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE;
    }
    UINT format = 0;
    switch (style & ui::SS_TYPEMASK) {
    case ui::SS_CENTER:
        format = ui::DT_CENTER | ui::DT_WORDBREAK;
        break;
    case ui::SS_RIGHT:
        format = ui::DT_RIGHT | ui::DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        format = ui::DT_WORDBREAK;
        break;
    }
    if (m_caption.find(u'\t') != std::u16string::npos)
        format |= ui::DT_EXPANDTABS;
    return format;
}

void Label::DrawGradient(ui::DC& dc, const RECT& rc) const
{
    const int width = rc.right - rc.left;
    const int bands = BandCount(width);
    if (bands <= 0)
        return;
    const auto start = [](BYTE c) { return static_cast<int>(c) * 256; };
    const auto step = [bands](BYTE from, BYTE to) { return (static_cast<int>(to) - from) * 256 / bands; };
    int r = start(GetRValue(m_back)), g = start(GetGValue(m_back)), b = start(GetBValue(m_back));
    const int dr = step(GetRValue(m_back), GetRValue(m_gradient));
    const int dg = step(GetGValue(m_back), GetGValue(m_gradient));
    const int db = step(GetBValue(m_back), GetBValue(m_gradient));
    const int bandWidth = width / bands;
    int left = rc.left;
    for (int i = 0; i < bands; ++i) {
        const int right = i == bands - 1 ? rc.right : left + bandWidth;
        dc.FillSolidRect(RECT{left, rc.top, right, rc.bottom}, RGB(r / 256, g / 256, b / 256));
        left = right;
        r += dr, g += dg, b += db;
    }
}

void Label::DrawCaption(ui::DC& dc, const RECT& rc) const
{
    if (m_rotate) {
        const POINT old = dc.SetViewportOrg((rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2);
        const UINT align = dc.SetTextAlign(ui::TA_BASELINE);
        dc.TextOut(0, 0, m_caption);
        dc.SetTextAlign(align);
        dc.SetViewportOrg(old.x, old.y);
        return;
    }
    const UINT format = TextFormat() | (m_shortenPaths ? ui::DT_PATH_ELLIPSIS : 0);
    RECT box = rc;
    dc.DrawText(m_caption, box, format);
    if (!m_embossed)
        return;
    const int d = m_embossDownRight ? 1 : -1;
    RECT raised{rc.left + d, rc.top + d, rc.right + d, rc.bottom + d};
    const COLORREF text = dc.SetTextColor(m_emboss);
    dc.DrawText(m_caption, raised, format);
    dc.SetTextColor(text);
}

void Label::OnPaint(ui::DC& dc)
{
    RECT client;
    GetClientRect(&client);
    std::optional<ui::MemDC> buffer;
    if (!m_noBackground)
        buffer.emplace(dc, client);
    ui::DC& target = buffer ? buffer->Dc() : dc;
    target.SetBkMode(ui::TRANSPARENT);
    COLORREF text = m_text;
    const ui::Font oldFont = target.SelectObject(m_font);
    if (!m_noBackground) {
        if (m_useGradient)
            DrawGradient(target, client);
        else
            target.FillRect(client, m_backBrush ? *m_backBrush : ui::GetSysColorBrush(ui::COLOR_BTNFACE));
    }
    if (m_blinkMode == 1 && m_blinkPhase == 0 && m_backBrush)
        text = m_backBrush->Color();
    target.SetTextColor(text);
    DrawCaption(target, client);
    target.SelectObject(oldFont);
}

} // namespace controls
