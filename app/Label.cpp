/*
 * Turns a static control into a label that paints itself and reports the static text role.
 * MakeLabel hooks LabelProc in front of the control's own procedure; paint and print requests go
 * to PaintLabel, and a request for the client accessibility object goes to AnswerAsStaticText,
 * which wraps the platform's object in a StaticTextAccessible. Whatever LabelProc does not answer
 * itself goes on to the static control, which therefore still keeps the text and font that
 * PaintLabel asks for on each drawing. LeaveBoxUncovered works apart from this, on window
 * rectangles alone, and has to be called again whenever the label or its box moves.
 */
#include "app/Label.h"

#include <commctrl.h>
#include <oleacc.h>

#include <new>
#include <string>

#include "win/ComOwners.h"
#include "win/DispatchObject.h"
#include "win/GdiOwners.h"
#include "win/Owner.h"

namespace {

// The label's font as WM_SETFONT gave it to the static control; none means the
// default GUI font.
HFONT FontOf(HWND label) {
    const auto font = reinterpret_cast<HFONT>(SendMessage(label, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The label as accessibility sees it: the platform's own object for the
// window, which gives its text as the name and its place, state and parent,
// answering static text as its role (the platform's proxy for the static
// class does not say so on every system). Every other question goes to the
// platform's object unchanged. Nothing here can throw.
class StaticTextAccessible : public ComObject<IAccessible> {
public:
    // The platform object must not be empty, since each forwarding method calls through it
    // unchecked; AnswerAsStaticText builds this only after CreateStdAccessibleObject succeeded.
    explicit StaticTextAccessible(ComRef<IAccessible> platform) : platform_(std::move(platform)) {}

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // The type is tested before the value because V_I4 reads a union member that means
        // something only for VT_I4. A null `role` is checked below for the label itself; for other
        // children the platform gets it as it came.
        if (V_VT(&child) != VT_I4 || V_I4(&child) != CHILDID_SELF) return Platform()->get_accRole(child, role);
        if (!role) return E_POINTER;
        VariantInit(role);
        V_VT(role) = VT_I4;
        V_I4(role) = ROLE_SYSTEM_STATICTEXT;
        return S_OK;
    }

    // The rest is the platform's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return Platform()->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return Platform()->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return Platform()->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override {
        return Platform()->Invoke(id, riid, locale, flags, params, result, exception, argError);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return Platform()->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return Platform()->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return Platform()->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Platform()->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Platform()->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return Platform()->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Platform()->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Platform()->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return Platform()->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Platform()->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return Platform()->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return Platform()->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Platform()->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return Platform()->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return Platform()->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return Platform()->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return Platform()->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Platform()->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return Platform()->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return Platform()->put_accValue(child, value);
    }

private:
    // A borrowed pointer, with no reference added: callers here use it at once and must not
    // release it.
    IAccessible* Platform() const { return platform_.Get(); }

    ComRef<IAccessible> platform_;
};

// The answer to WM_GETOBJECT for the label's client object; 0 (the platform
// answers then) when it could not be made.
LRESULT AnswerAsStaticText(HWND label, WPARAM flags) {
    ComRef<IAccessible> platform;
    if (FAILED(CreateStdAccessibleObject(label, OBJID_CLIENT, IID_PPV_ARGS(platform.Put())))) return 0;
    // The plain form of new would throw on low memory, and this runs inside a window procedure;
    // with nothrow the failure shows up as an empty reference instead.
    const ComRef<IAccessible> answerer(new (std::nothrow) StaticTextAccessible(std::move(platform)));
    if (answerer.IsEmpty()) return 0;
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), flags, answerer.Get());
    // LresultFromObject reports failure as an error code in the same return value. Passed on, it
    // would be taken for an object, so it becomes 0 and LabelProc falls through to the static
    // control's answer.
    return answer > 0 ? answer : 0;
}

// The procedure and this id together identify the subclass, so MakeLabel and the removal in
// WM_NCDESTROY must use the same pair.
constexpr UINT_PTR kLabelSubclassId = 1;

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_PAINT: {
        const ScopedPaint paint(label);
        RECT area;
        // The whole client area, not just the invalid part: PaintLabel centres the text in the
        // rectangle it is given, so a partial one would shift the text.
        GetClientRect(label, &area);
        PaintLabel(label, paint.Dc(), area);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT area;
        GetClientRect(label, &area);
        // The sender supplies the device context in wParam, so there is no paint session to begin
        // or end here.
        PaintLabel(label, reinterpret_cast<HDC>(wParam), area);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole area
    case WM_GETOBJECT:
        // Only the low 32 bits are compared: OBJID_CLIENT is a negative 32-bit value, and a 64-bit
        // lParam may carry it with or without sign extension.
        if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
            if (const LRESULT answer = AnswerAsStaticText(label, wParam)) return answer;
        }
        break;
    case WM_NCDESTROY:
        // The hook comes off before the window is gone, and the break still lets the message reach
        // the static control for its own cleanup.
        RemoveWindowSubclass(label, LabelProc, kLabelSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

}  // namespace

bool MakeLabel(HWND label) { return SetWindowSubclass(label, LabelProc, kLabelSubclassId, 0) != FALSE; }

void LeaveBoxUncovered(HWND label, HWND box) {
    RECT labelPlace, boxPlace, overlap;
    GetWindowRect(label, &labelPlace);
    GetWindowRect(box, &boxPlace);
    // Rectangles that merely touch do not overlap. The region is then removed, or a cut from an
    // earlier layout would go on hiding part of the label.
    if (!IntersectRect(&overlap, &labelPlace, &boxPlace)) {
        SetWindowRgn(label, nullptr, TRUE);
        return;
    }
    // From screen to label coordinates, which window regions use. With a label at 224,5 sized
    // 136x24 and a box at 222,28 sized 136x152, the overlap is x 224 to 358, y 28 to 29; shifted,
    // it is x 0 to 134, y 23 to 24, so the label loses most of its bottom pixel row.
    OffsetRect(&overlap, -labelPlace.left, -labelPlace.top);
    UniqueRegion visible(
        CreateRectRgn(0, 0, labelPlace.right - labelPlace.left, labelPlace.bottom - labelPlace.top));
    const UniqueRegion covered(CreateRectRgnIndirect(&overlap));
    // Without both regions the label keeps whatever region it had.
    if (!visible.IsValid() || !covered.IsValid()) return;
    CombineRgn(visible.Get(), visible.Get(), covered.Get(), RGN_DIFF);
    // If the call fails, ownership stays here and `visible` frees the region.
    if (SetWindowRgn(label, visible.Get(), TRUE)) visible.Detach();  // the system owns it now
}

void PaintLabel(HWND label, HDC dc, const RECT& area) noexcept {
    // Filled before the text is fetched, so every way out leaves a painted background;
    // WM_ERASEBKGND relies on this. The system owns the brush, so it is not deleted.
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    std::wstring text;
    int length = 0;
    try {
        // One unit more for the terminator GetWindowText writes: a text of 4 units needs 5, and
        // `length` comes back as 4. An empty text gives a buffer of 1 and nothing to draw.
        text.assign(static_cast<std::size_t>(GetWindowTextLength(label)) + 1, L'\0');
        length = GetWindowText(label, text.data(), static_cast<int>(text.size()));
    } catch (const std::bad_alloc&) {
        return;  // the button face alone
    }
    // Must precede the changes below: the context may belong to the sender of WM_PRINTCLIENT, and
    // the font belongs to someone else who may free it later.
    const ScopedDcState state(dc);
    SelectObject(dc, FontOf(label));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT box = area;
    // DT_VCENTER takes effect only together with DT_SINGLELINE. Without DT_NOPREFIX an ampersand
    // is not drawn but underlines the character after it.
    DrawText(dc, text.c_str(), length, &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}
