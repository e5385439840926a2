#include "app/controls/ButtonST.h"

#include "app/controls/ButtonImages.h"
#include "platform/text/Utf.h"
#include "platform/ui/cmd/Menu.h"
#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/shell/ShellOpen.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <filesystem>

namespace controls {

using ui::Rect;

UI_BEGIN_MESSAGE_MAP(ButtonST, ui::OwnerDrawButton)
    UI_ON_CONTROL_REFLECT_EX(ui::BN_CLICKED, OnClicked)
UI_END_MESSAGE_MAP()

namespace {

constexpr std::size_t LinkLimit = 260;

// Addresses open in their handler, anything else as a document path.
void OpenLink(const std::u16string& link)
{
    const bool address = link.find(u"://") != std::u16string::npos || link.starts_with(u"mailto:");
    if (address)
        ui::shell::OpenUrl(link);
    else
        ui::shell::OpenDocument(std::filesystem::path(text::ToUtf8(link)));
}

} // namespace

ButtonST::ButtonST() { SetDefaultColors(false); }

ButtonST::~ButtonST() = default;

void ButtonST::PreSubclassWindow()
{
    OwnerDrawButton::PreSubclassWindow();
    const DWORD type = ButtonType();
    m_checkBox = (type & 0x2) != 0 && type != ui::BS_OWNERDRAW;
    m_default = type == ui::BS_DEFPUSHBUTTON;
}

LRESULT ButtonST::DefWindowProc(ui::Msg& msg)
{
    switch (msg.message) {
    case ui::WM_SYSCOLORCHANGE:
        OnSysColorChange();
        return 0;
    case ui::BM_SETCHECK:
        if (m_checkBox)
            m_checked = msg.wParam == ui::BST_CHECKED || msg.wParam == ui::BST_INDETERMINATE;
        Repaint(true);
        return 0;
    case ui::BM_GETCHECK:
        return GetCheck();
    case ui::BM_SETSTYLE: {
        const DWORD type = static_cast<DWORD>(msg.wParam) & ui::BS_TYPEMASK;
        if (type == ui::BS_DEFPUSHBUTTON || type == ui::BS_PUSHBUTTON)
            m_default = type == ui::BS_DEFPUSHBUTTON;
        break;
    }
    default:
        break;
    }
    return OwnerDrawButton::DefWindowProc(msg);
}

void ButtonST::Repaint(bool repaint)
{
    if (repaint)
        Invalidate(FALSE);
}

DWORD ButtonST::SetFlag(bool& field, bool on, bool repaint)
{
    field = on;
    Repaint(repaint);
    return BTNST_OK;
}

// ---- images -----------------------------------------------------------------

ButtonST::Image ButtonST::MakeImage(const QImage& picture)
{
    Image image;
    if (picture.isNull())
        return image;
    image.icon.AddImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    image.size = SIZE{picture.width(), picture.height()};
    return image;
}

void ButtonST::FreeImages() { m_images = {}; }

DWORD ButtonST::SetIcon(UINT id, SIZE size, int secondId, SIZE secondSize)
{
    const QImage first = ui::Res::Icon(id, size.cx, size.cy).pixmap(size.cx, size.cy).toImage();
    if (first.isNull()) {
        FreeImages();
        return BTNST_INVALIDRESOURCE;
    }
    if (secondId == BTNST_AUTO_GRAY || secondId == BTNST_AUTO_DARKER)
        return SetIcon(first, secondId);
    QImage second;
    if (secondId > 0)
        second = ui::Res::Icon(static_cast<UINT>(secondId), secondSize.cx, secondSize.cy)
                     .pixmap(secondSize.cx, secondSize.cy)
                     .toImage();
    return SetIcon(first, second);
}

DWORD ButtonST::SetIcon(const QImage& icon, const QImage& second)
{
    FreeImages();
    m_images[0] = MakeImage(icon);
    if (!icon.isNull())
        m_images[1] = MakeImage(second);
    Repaint(true);
    return BTNST_OK;
}

DWORD ButtonST::SetIcon(const QImage& icon, int generatedSecond)
{
    if (icon.isNull())
        return SetIcon(icon, QImage());
    if (generatedSecond == BTNST_AUTO_GRAY)
        return SetIcon(icon, GreyCopy(icon));
    if (generatedSecond == BTNST_AUTO_DARKER)
        return SetIcon(icon, DarkerCopy(icon));
    return SetIcon(icon, QImage());
}

DWORD ButtonST::SetBitmaps(const QImage& bitmap, COLORREF transparent, int generatedSecond)
{
    if (bitmap.isNull()) {
        FreeImages();
        return BTNST_INVALIDRESOURCE;
    }
    return SetIcon(MaskedCopy(bitmap, transparent), generatedSecond);
}

DWORD ButtonST::SetDisabledIcon(UINT id, SIZE size)
{
    const QImage icon = ui::Res::Icon(id, size.cx, size.cy).pixmap(size.cx, size.cy).toImage();
    if (icon.isNull())
        return BTNST_INVALIDRESOURCE;
    return SetDisabledIcon(icon);
}

DWORD ButtonST::SetDisabledIcon(const QImage& icon)
{
    m_disabledIcon = MakeImage(icon);
    Repaint(true);
    return BTNST_OK;
}

DWORD ButtonST::SizeToImage()
{
    const SIZE size = m_images[0].size;
    if (size.cx == 0 || size.cy == 0)
        return BTNST_OK;
    m_imageMargin = POINT{0, 0};
    if (QWidget* w = Widget())
        w->resize(size.cx, size.cy);
    return BTNST_OK;
}

int ButtonST::ChosenImage() const
{
    if (m_pressed || (!m_checkBox && IsHovered()))
        return 0;
    return m_images[1].icon.IsNull() ? 0 : 1;
}

// ---- settings ---------------------------------------------------------------

DWORD ButtonST::SetFlat(bool flat, bool repaint) { return SetFlag(m_flat, flat, repaint); }

DWORD ButtonST::SetAlignment(BYTE align, bool repaint)
{
    if (align > ST_ALIGN_OVERLAP)
        return BTNST_INVALIDALIGN;
    m_align = align;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD ButtonST::SetPressedShift(int style, bool repaint)
{
    if (style == 0)
        m_pressedShift = POINT{1, 1};
    else if (style == 1)
        m_pressedShift = POINT{0, 2};
    else
        return BTNST_INVALIDPRESSEDSTYLE;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD ButtonST::DrawBorder(bool draw, bool repaint) { return SetFlag(m_drawBorder, draw, repaint); }

DWORD ButtonST::SetFlatFocus(bool draw, bool repaint) { return SetFlag(m_flatFocus, draw, repaint); }

DWORD ButtonST::SetDefaultColors(bool repaint)
{
    const COLORREF face = ui::GetSysColor(ui::COLOR_BTNFACE);
    const COLORREF text = ui::GetSysColor(ui::COLOR_BTNTEXT);
    m_colours = {face, text, face, text, face, text};
    Repaint(repaint);
    return BTNST_OK;
}

DWORD ButtonST::SetColor(BYTE slot, COLORREF colour, bool repaint)
{
    if (slot >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    m_colours[slot] = colour;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD ButtonST::GetColor(BYTE slot, COLORREF* colour) const
{
    if (slot >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    *colour = m_colours[slot];
    return BTNST_OK;
}

DWORD ButtonST::ShiftColor(BYTE slot, short offset, bool repaint)
{
    if (slot >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    if (offset < -255 || offset > 255)
        return BTNST_BADPARAM;
    const COLORREF c = m_colours[slot];
    const int channels[] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    int shift = offset;
    for (int channel : channels) {
        if (offset > 0 && channel + offset > 255)
            shift = std::min(shift, 255 - channel);
        if (offset < 0 && channel + offset < 0)
            shift = std::max(shift, -channel);
    }
    m_colours[slot] = RGB(channels[0] + shift, channels[1] + shift, channels[2] + shift);
    Repaint(repaint);
    return BTNST_OK;
}

DWORD ButtonST::SetCheck(int check, bool repaint)
{
    if (m_checkBox) {
        m_checked = check != 0;
        Repaint(repaint);
    }
    return BTNST_OK;
}

DWORD ButtonST::SetTransparent(bool repaint) { return SetFlag(m_transparent, true, repaint); }

DWORD ButtonST::SetOpaquePressed(bool opaque, bool repaint) { return SetFlag(m_opaquePressed, opaque, repaint); }

DWORD ButtonST::SetBkFillColor(COLORREF colour)
{
    m_fillColour = colour;
    m_fill = true;
    return BTNST_OK;
}

void ButtonST::SetTooltipText(std::u16string_view text, bool activate)
{
    m_tooltip = std::u16string(text);
    ActivateTooltip(activate);
}

void ButtonST::SetTooltipText(UINT stringId, bool activate)
{
    const std::u16string text = ui::Res::String(stringId);
    if (!text.empty())
        SetTooltipText(text, activate);
}

void ButtonST::ActivateTooltip(bool activate)
{
    if (QWidget* w = Widget())
        w->setToolTip(activate ? text::ToQString(m_tooltip) : QString());
}

DWORD ButtonST::SetLinkUrl(std::u16string_view url)
{
    m_link = std::u16string(url.substr(0, std::min(url.size(), LinkLimit)));
    return BTNST_OK;
}

DWORD ButtonST::SetMenu(UINT menuId, ui::Wnd* owner, bool repaint)
{
    std::unique_ptr<ui::Menu> menu;
    if (menuId != 0) {
        menu = ui::Menu::Load(menuId);
        if (!menu) {
            SetMenu(nullptr, nullptr, repaint);
            return BTNST_INVALIDRESOURCE;
        }
    }
    return SetMenu(std::move(menu), owner, repaint);
}

DWORD ButtonST::SetMenu(std::unique_ptr<ui::Menu> menu, ui::Wnd* owner, bool repaint)
{
    m_menu = std::move(menu);
    m_menuOwner = m_menu && owner ? owner->GetSafeHwnd() : ui::Hwnd{};
    m_menuPushed = false;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD ButtonST::SetMenuCallback(ui::Wnd* wnd, UINT message, LPARAM parameter)
{
    m_callbackWnd = wnd ? wnd->GetSafeHwnd() : ui::Hwnd{};
    m_callbackMessage = message;
    m_callbackParameter = parameter;
    return BTNST_OK;
}

void ButtonST::OnSysColorChange()
{
    SetDefaultColors(true);
}

// ---- clicks -----------------------------------------------------------------

BOOL ButtonST::OnClicked()
{
    SetFocus();
    if (m_checkBox) {
        m_checked = !m_checked;
        if (QWidget* w = Widget())
            w->repaint();
    } else if (m_menu) {
        OpenMenu();
    } else if (!m_link.empty()) {
        OpenLink(m_link);
    }
    return FALSE; // the parent hears of the click too
}

void ButtonST::OpenMenu()
{
    ui::Menu* popup = m_menu->GetSubMenu(0);
    if (popup == nullptr)
        return;
    m_menuPushed = true;
    if (QWidget* w = Widget())
        w->repaint();
    if (ui::Wnd* callback = ui::Wnd::FromHandle(m_callbackWnd))
        callback->SendMessage(m_callbackMessage, reinterpret_cast<WPARAM>(popup), m_callbackParameter);
    RECT rc;
    GetWindowRect(&rc);
    const UINT chosen = popup->TrackPopupMenu(ui::TPM_RETURNCMD | ui::TPM_NONOTIFY | ui::TPM_RIGHTBUTTON, rc.left,
                                              rc.bottom, this);
    m_menuPushed = false;
    if (QWidget* w = Widget())
        w->repaint();
    if (chosen != 0) {
        if (ui::Wnd* owner = ui::Wnd::FromHandle(m_menuOwner))
            owner->PostMessage(ui::WM_COMMAND, ui::MAKEWPARAM(chosen, 0), 0);
    }
}

// ---- painting ---------------------------------------------------------------

void ButtonST::DrawItem(ui::DrawItemStruct& dis)
{
    ui::DC& dc = *dis.hDC;
    const bool selected = (dis.itemState & ui::ODS_SELECTED) != 0;
    m_pressed = m_checkBox ? (selected || m_checked) : (selected || m_menuPushed);
    m_focused = (dis.itemState & ui::ODS_FOCUS) != 0;
    m_disabled = (dis.itemState & ui::ODS_DISABLED) != 0;

    RECT item = dis.rcItem;
    dc.SetBkMode(ui::TRANSPARENT);
    if (m_transparent && !(m_pressed && m_opaquePressed)) {
        if (m_fill) {
            dc.FillSolidRect(item, m_fillColour);
        } else if (QWidget* w = Widget(); w && w->parentWidget()) {
            // The parent's own pixels under the button, without its other children.
            QImage under(w->size(), QImage::Format_ARGB32_Premultiplied);
            under.fill(ui::ToQColor(ui::GetSysColor(ui::COLOR_BTNFACE)));
            w->parentWidget()->render(&under, QPoint(), QRegion(w->geometry()), QWidget::DrawWindowBackground);
            dc.BitBlt(0, 0, under.width(), under.height(), under, 0, 0, ui::SRCCOPY);
        }
    } else {
        OnDrawBackground(dc, item);
    }
    OnDrawBorder(dc, item);

    const std::u16string caption = GetWindowText();
    RECT captionRect = dis.rcItem;
    if (dropArrow)
        DrawDropArrow(dc, dis.rcItem);

    if (m_disabled && !m_disabledIcon.icon.IsNull()) {
        DrawDisabledIcon(dc, !caption.empty(), dis.rcItem, captionRect, false, false);
    } else if (!m_images[0].icon.IsNull()) {
        DrawIconImage(dc, !caption.empty(), dis.rcItem, captionRect, m_pressed, m_disabled);
    }
    if (!caption.empty())
        DrawCaption(dc, caption, dis.rcItem, captionRect, m_pressed, m_disabled);

    if (m_focused && (!m_flat || m_flatFocus)) {
        Rect focus(item);
        focus.DeflateRect(3, 3);
        dc.DrawFocusRect(focus);
    }
}

void ButtonST::DrawDropArrow(ui::DC& dc, const RECT& item) const
{
    const RECT area = item.right - item.left > 16 ? RECT{item.right - 16, item.top, item.right, item.bottom} : RECT{};
    const int cx = (area.left + area.right) / 2;
    const int cy = (area.top + area.bottom) / 2;
    const RECT rows[] = {{cx - 2, cy - 1, cx + 3, cy}, {cx - 1, cy, cx + 2, cy + 1}, {cx, cy + 1, cx + 1, cy + 2}};
    for (const RECT& row : rows)
        dc.FillSolidRect(row, arrowColour);
}

void ButtonST::OnDrawBackground(ui::DC& dc, RECT& rc)
{
    if (!m_flat && (m_focused || m_default)) {
        dc.FrameRect(rc, ui::Brush(RGB(0, 0, 0)));
        rc = RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    }
    const COLORREF face = IsHovered() || m_pressed ? m_colours[BTNST_COLOR_BK_IN]
                          : m_focused              ? m_colours[BTNST_COLOR_BK_FOCUS]
                                                   : m_colours[BTNST_COLOR_BK_OUT];
    dc.FillSolidRect(rc, face);
}

void ButtonST::OnDrawBorder(ui::DC& dc, RECT& rc)
{
    using ui::GetSysColor;
    const COLORREF shadow = GetSysColor(ui::COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(ui::COLOR_BTNHIGHLIGHT);
    if (m_pressed) {
        if (m_flat && m_drawBorder)
            dc.Draw3dRect(rc, shadow, highlight);
        else if (!m_flat)
            dc.FrameRect(rc, ui::Brush(shadow));
        return;
    }
    if (m_flat) {
        if (IsHovered() && m_drawBorder)
            dc.Draw3dRect(rc, highlight, shadow);
        return;
    }
    const auto line = [&dc](std::initializer_list<POINT> points, COLORREF colour) {
        const ui::Pen old = dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, colour));
        const std::vector<POINT> pts(points);
        dc.Polyline(pts.data(), static_cast<int>(pts.size()));
        dc.SelectObject(old);
    };
    line({{rc.left, rc.bottom - 1}, {rc.left, rc.top}, {rc.right, rc.top}}, highlight);
    line({{rc.left + 1, rc.bottom - 1}, {rc.left + 1, rc.top + 1}, {rc.right, rc.top + 1}},
         GetSysColor(ui::COLOR_3DLIGHT));
    line({{rc.left, rc.bottom - 1}, {rc.right - 1, rc.bottom - 1}, {rc.right - 1, rc.top - 1}},
         GetSysColor(ui::COLOR_3DDKSHADOW));
    line({{rc.left + 1, rc.bottom - 2}, {rc.right - 2, rc.bottom - 2}, {rc.right - 2, rc.top}}, shadow);
}

RECT ButtonST::PrepareImageRect(bool hasCaption, const RECT& item, RECT& caption, bool pressed, SIZE image) const
{
    Rect rc(item);
    const LONG width = item.right - item.left;
    const LONG height = item.bottom - item.top;
    const auto centreX = [&] { rc.left += (width - image.cx) / 2; };
    const auto centreY = [&] { rc.top += (height - image.cy) / 2; };
    switch (m_align) {
    case ST_ALIGN_HORIZ:
        if (hasCaption) {
            rc.left += m_imageMargin.x;
            caption.left += m_imageMargin.x + image.cx;
        } else {
            centreX();
        }
        centreY();
        break;
    case ST_ALIGN_VERT:
        centreX();
        if (hasCaption) {
            rc.top = m_imageMargin.y;
            caption.top += image.cy;
        } else {
            centreY();
        }
        break;
    case ST_ALIGN_HORIZ_RIGHT:
        if (hasCaption) {
            caption.right -= m_imageMargin.x + caption.left + image.cx;
            caption.left = m_imageMargin.x;
            rc.left = width - m_imageMargin.x - image.cx;
            centreY();
        } else {
            centreX();
        }
        break;
    default:
        centreX();
        centreY();
        break;
    }
    if (pressed && !m_checkBox) {
        rc.left += m_pressedShift.x;
        rc.top += m_pressedShift.y;
    }
    rc.right = rc.left + image.cx;
    rc.bottom = rc.top + image.cy;
    return rc;
}

void ButtonST::DrawIconImage(ui::DC& dc, bool hasCaption, const RECT& item, RECT& caption, bool pressed,
                             bool disabled)
{
    const Image& image = m_images[ChosenImage()];
    const RECT at = PrepareImageRect(hasCaption, item, caption, pressed, image.size);
    if (disabled)
        image.icon.DrawDisabled(dc, at.left, at.top, image.size.cx, image.size.cy);
    else
        image.icon.Draw(dc, at.left, at.top, image.size.cx, image.size.cy);
}

void ButtonST::DrawDisabledIcon(ui::DC& dc, bool hasCaption, const RECT& item, RECT& caption, bool pressed, bool)
{
    const RECT at = PrepareImageRect(hasCaption, item, caption, pressed, m_disabledIcon.size);
    m_disabledIcon.icon.Draw(dc, at.left, at.top, m_disabledIcon.size.cx, m_disabledIcon.size.cy);
}

void ButtonST::DrawCaption(ui::DC& dc, const std::u16string& text, const RECT&, RECT& caption, bool pressed,
                           bool disabled)
{
    Rect box(caption);
    if (pressed && !m_checkBox) {
        box.left += m_pressedShift.x, box.right += m_pressedShift.x;
        box.top += m_pressedShift.y, box.bottom += m_pressedShift.y;
    }
    RECT measured = box;
    dc.DrawText(text, measured, ui::DT_WORDBREAK | ui::DT_CENTER | ui::DT_CALCRECT);
    const LONG dy = (box.Height() - (measured.bottom - measured.top)) / 2;
    box.top += dy;
    box.bottom = box.top + (measured.bottom - measured.top);
    const UINT format = ui::DT_WORDBREAK | ui::DT_CENTER;
    dc.SetBkMode(ui::TRANSPARENT);
    if (disabled) {
        RECT raised{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
        dc.SetTextColor(ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
        dc.DrawText(text, raised, format);
        dc.SetTextColor(ui::GetSysColor(ui::COLOR_BTNSHADOW));
        dc.DrawText(text, box, format);
        return;
    }
    const BYTE slot = IsHovered() || pressed ? BTNST_COLOR_FG_IN : m_focused ? BTNST_COLOR_FG_FOCUS : BTNST_COLOR_FG_OUT;
    dc.SetTextColor(m_colours[slot]);
    dc.DrawText(text, box, format);
}

} // namespace controls
