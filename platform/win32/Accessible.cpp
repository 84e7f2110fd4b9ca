/*
 * Answers a screen reader's request for a window's client object. The system's standard object is
 * wrapped in one that first looks at what the control has given, either for itself or for numbered
 * elements within it, and passes the remaining questions on to the standard object. The wrapper
 * lives by COM reference counting, so it can outlast the call that made it, and the control's
 * callbacks are run each time a reader asks. The system libraries' functions are looked up at run
 * time, and without them there is no object to give.
 */
#include "Accessible.h"

#include "SystemLibrary.h"

#include <oleacc.h>

// The interface identifiers come by __uuidof: MinGW's import library of oleacc gives
// IID_IAccessible as a symbol of the DLL's code, not as the identifier's bytes.

namespace platform {

namespace {

// MSAA passes a VARIANT to say which part is meant: the number CHILDID_SELF, which is 0, stands
// for the object itself.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Elements count from 1, so 0 stays with the object itself, and negative numbers are left to the
// standard object.
bool IsElement(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal > 0;
}

// Holds one reference to the standard object, taken over from the creator without an AddRef and
// given back in the destructor. Whoever creates the wrapper owns its first reference and must end
// with Release, never with delete.
class ControlAccessible : public IAccessible {
public:
    ControlAccessible(IAccessible* standard, AccessibleLooks looks)
        : standard_(standard), looks_(std::move(looks)) {}
    virtual ~ControlAccessible() { standard_->Release(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // Each pointer handed out counts as a reference, which the receiver gives back with
            // Release.
            AddRef();
            return S_OK;
        }
        // With children of its own, a reader counts them by number: the standard object would
        // enumerate the child windows instead.
        if ((id == __uuidof(IEnumVARIANT) && !looks_.element) || id == __uuidof(IOleWindow)) {
            return standard_->QueryInterface(id, object);
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local because the member may not be read once the object has deleted itself.
        const LONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* failure,
                                     UINT* wrongArgument) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, failure,
                                 wrongArgument);
    }

    // IAccessible: what the control gives, for itself; the rest as the standard object has it.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        // Goes together with the element callback: the numbers from 1 to this count are the ones a
        // reader will then ask about.
        if (looks_.elementCount) {
            *count = looks_.elementCount();
            return S_OK;
        }
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (looks_.element && IsElement(child)) {
            // An element, not an object: the reader asks this object about it.
            *object = nullptr;
            AccessibleElement element;
            // S_FALSE with a null object is MSAA's answer for a child that exists but has no
            // object of its own. The element is filled in only to learn whether the number is
            // valid.
            return looks_.element(child.lVal, element) ? S_FALSE : E_INVALIDARG;
        }
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (looks_.element && IsElement(child)) {
            return ElementText(child, &AccessibleElement::name, name);
        }
        // An empty name means none was given, and the standard object's name is used.
        if (IsSelf(child) && !looks_.name.empty()) {
            *name = SysAllocString(looks_.name.c_str());
            return S_OK;
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (looks_.element && IsElement(child)) {
            return ElementText(child, &AccessibleElement::value, value);
        }
        // A flag rather than a test for empty text, so a control can report an empty value: with
        // hasValue set and value "", the reader gets an empty string instead of the standard
        // object's answer.
        if (IsSelf(child) && looks_.hasValue) {
            *value = SysAllocString(looks_.value.c_str());
            return S_OK;
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        AccessibleElement element;
        if (looks_.element && IsElement(child)) {
            if (!looks_.element(child.lVal, element)) {
                return E_INVALIDARG;
            }
            role->vt = VT_I4;
            role->lVal = element.role;
            return S_OK;
        }
        // Role 0 stands for "not given" and leaves the standard object's role in place.
        if (IsSelf(child) && looks_.role != 0) {
            role->vt = VT_I4;
            role->lVal = looks_.role;
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        AccessibleElement element;
        if (looks_.element && IsElement(child)) {
            if (!looks_.element(child.lVal, element)) {
                return E_INVALIDARG;
            }
            state->vt = VT_I4;
            state->lVal = element.state;
            return S_OK;
        }
        // The control's own state comes from the standard object; AccessibleLooks has a state for
        // elements only.
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (IsSelf(child) && !looks_.defaultAction.empty()) {
            *action = SysAllocString(looks_.defaultAction.c_str());
            return S_OK;
        }
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        AccessibleElement element;
        if (looks_.element && IsElement(child)) {
            if (!looks_.element(child.lVal, element)) {
                return E_INVALIDARG;
            }
            // MSAA wants a position and a size where the element gives edges: left 10 and right
            // 110 are reported as left 10 and width 100.
            const RECT& bounds = element.screenBounds;
            *left = bounds.left;
            *top = bounds.top;
            *width = bounds.right - bounds.left;
            *height = bounds.bottom - bounds.top;
            return S_OK;
        }
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        // Tested apart from the defaultAction text, as the two are separate fields: giving the
        // text alone names an action but leaves carrying it out to the standard object.
        if (IsSelf(child) && looks_.doDefaultAction) {
            looks_.doDefaultAction();
            return S_OK;
        }
        return standard_->accDoDefaultAction(child);
    }
    // Readers may not change the name or the value through this object.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Shared by name and value, with the member pointer choosing which text is read. The caller
    // must have checked that the element callback is set. The text is copied into a new BSTR,
    // which the reader frees, because the element ends with this call.
    HRESULT ElementText(const VARIANT& child, std::wstring AccessibleElement::*text, BSTR* out) {
        AccessibleElement element;
        if (!looks_.element(child.lVal, element)) {
            return E_INVALIDARG;
        }
        *out = SysAllocString((element.*text).c_str());
        return S_OK;
    }

    IAccessible* standard_;
    AccessibleLooks looks_;
    LONG references_ = 1;
};

} // namespace

// Takes the looks by value because the wrapper keeps them after this call. Returns 0 when a
// library function is missing or the standard object cannot be made.
LRESULT AccessibleObjectFor(HWND window, WPARAM wParam, AccessibleLooks looks) {
    // COM and the accessibility library only once a screen reader asks.
    static const bool ready = [] {
        // Runs at the first call only, and its outcome is kept, so a failure is not tried again.
        // SUCCEEDED also accepts S_FALSE, which OleInitialize returns when the thread was already
        // initialised.
        const auto oleInitialize =
            SystemEntry<HRESULT(WINAPI*)(void*)>(L"ole32.dll", "OleInitialize");
        return oleInitialize != nullptr && SUCCEEDED(oleInitialize(nullptr));
    }();
    static const auto createStandard = SystemEntry<HRESULT(WINAPI*)(HWND, LONG, REFIID, void**)>(
        L"oleacc.dll", "CreateStdAccessibleObject");
    static const auto resultFromObject = SystemEntry<LRESULT(WINAPI*)(REFIID, WPARAM, IUnknown*)>(
        L"oleacc.dll", "LresultFromObject");
    IAccessible* standard = nullptr;
    // The order matters: the standard object is made last, only after both functions are known to
    // exist, so no null pointer is called and no object is made that could not be handed on.
    if (!ready || createStandard == nullptr || resultFromObject == nullptr ||
        FAILED(createStandard(window, OBJID_CLIENT, __uuidof(IAccessible),
                              reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    // From here the wrapper owns the standard object's reference, so nothing below releases it.
    auto* accessible = new ControlAccessible(standard, std::move(looks));
    const LRESULT result = resultFromObject(__uuidof(IAccessible), wParam, accessible);
    // Gives up the creator's reference, the 1 that the count starts with. LresultFromObject takes
    // its own on success, which keeps the wrapper alive for the reader; had it failed, this call
    // brings the count to 0 and frees the wrapper and the standard object's reference.
    accessible->Release();
    return result;
}

} // namespace platform
