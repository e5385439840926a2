#pragma once
// Tips for rectangles of our windows: each tool is a window, an id and a
// rectangle of its client area (all of it when none is given) with a text.
// Qt shows a tip when the pointer rests, so the window code's relaying of
// mouse messages has nothing left to do.

#include "platform/types/WinTypes.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ui {

class Wnd;

inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;
inline constexpr DWORD TTS_BALLOON = 0x40;

class ToolTipCtrl : public QObject {
public:
    // Tips start active; without TTS_NOPREFIX "&" hot-key marks are left out of the text.
    BOOL Create(Wnd* owner, DWORD style = 0);
    BOOL AddTool(Wnd* wnd, std::u16string_view text, const RECT* rect = nullptr, UINT_PTR id = 0);
    void DelTool(Wnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(std::u16string_view text, Wnd* wnd, UINT_PTR id = 0);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void Activate(BOOL active) { m_active = active != FALSE; }
    bool IsActive() const { return m_active; }
    // Longer lines wrap at word boundaries; -1 never wraps. Returns the previous width.
    int SetMaxTipWidth(int width);
    DWORD GetStyle() const { return m_style; }
    // The text that shows for a point of wnd's client area; empty where no tool is, or when inactive.
    std::u16string TipAt(const Wnd& wnd, POINT pt) const;
    void RelayEvent(const void*) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tool {
        QPointer<QWidget> widget;
        UINT_PTR id = 0;
        bool wholeClient = true;
        RECT rect{};
        std::u16string text;
    };
    const Tool* ToolAt(const QWidget* widget, POINT pt) const;
    Tool* Find(const Wnd* wnd, UINT_PTR id);
    QString Shown(const std::u16string& text, const QWidget& widget) const;

    std::vector<Tool> m_tools;
    DWORD m_style = 0;
    int m_maxWidth = -1;
    bool m_active = true;
};

} // namespace ui
