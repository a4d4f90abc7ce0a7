/*
 * Offers a regular-expression object to automation callers through IDispatch, with the matching
 * itself left to regex_engine. Invoke does the COM housekeeping for the object classes here and
 * hands the work to each one's Call. Pattern and the flags are only stored when set; Execute,
 * Replace and Test compile them when needed. Execute puts the subject and its matches in one
 * shared RunResult, and the collection, its matches and their submatches are views made on demand
 * over it. They therefore stay usable after the regular-expression object has been released or run
 * again.
 */
#include "regex/builtin/BuiltInRegExp.h"

#include <oleauto.h>

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "regex/builtin/Engine.h"

namespace {

// Raised by the DispatchObject constructor and lowered by its destructor, so collections, matches
// and submatch lists that a caller still holds count as well. Atomic because objects may be made
// and released on different threads.
std::atomic<long> liveObjects{0};

// Errors the system class raises, as automation exceptions.
constexpr HRESULT kInvalidCall = static_cast<HRESULT>(0x800A0005);   // invalid procedure call or argument
constexpr HRESULT kPatternSyntax = static_cast<HRESULT>(0x800A1399);  // syntax error in regular expression

// One row of a member table. A row with DISPID_VALUE is the object's default member, the one a
// script reaches without naming it.
struct MemberName {
    const wchar_t* name;
    DISPID id;
};

// IDispatch over a fixed table of member names (found without regard to case,
// as the scripting languages do). Reference counted; counts itself as live.
class DispatchObject : public IDispatch {
public:
    // The table is kept by pointer, not copied, so it must outlive the object; the tables here are
    // namespace constants. `count` must equal the number of rows, since GetIDsOfNames reads that
    // far.
    DispatchObject(const MemberName* members, std::size_t count) : members_(members), count_(count) { ++liveObjects; }
    virtual ~DispatchObject() { --liveObjects; }
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The result of the decrement is kept in a local because refs_ is gone once the object has
        // deleted itself.
        const long left = --refs_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT hr = S_OK;
        for (UINT n = 0; n < count; ++n) {
            ids[n] = DISPID_UNKNOWN;
            // Only the first name can be a member; further names would be those of named
            // arguments, which are not supported. They get DISPID_UNKNOWN and make the whole call
            // return DISP_E_UNKNOWNNAME, but the loop still goes on so that every id is filled in.
            for (std::size_t m = 0; n == 0 && m < count_; ++m) {
                if (lstrcmpiW(names[n], members_[m].name) == 0) ids[n] = members_[m].id;
            }
            if (ids[n] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override {
        if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        if (argError) *argError = 0;
        // Stands in when the caller wants no result, so that Call can write through `result`
        // without testing it. Clearing it afterwards frees the string or releases the object that
        // nobody took, such as the collection of an Execute called as a statement.
        VARIANT ignored;
        VariantInit(&ignored);
        // No exception may leave a COM method: running out of memory anywhere
        // in a call (the subject's copy, the matches, a result) is its HRESULT.
        HRESULT hr;
        try {
            // Missing parameters become an empty set with cArgs 0, so Arg answers
            // DISP_E_BADPARAMCOUNT instead of reading through a null pointer.
            hr = Call(id, flags, params ? *params : DISPPARAMS{}, result ? result : &ignored);
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        } catch (const std::length_error&) {
            // The standard containers throw this when asked for more than their maximum size,
            // which to the caller is the same as having no memory.
            hr = E_OUTOFMEMORY;
        } catch (...) {
            hr = E_UNEXPECTED;
        }
        VariantClear(&ignored);
        // Call returns these two codes like any other HRESULT, and only here do they take the form
        // automation expects: DISP_E_EXCEPTION, with the real code in scode. Another script error
        // added to Call has to be added to this test too.
        if (hr == kInvalidCall || hr == kPatternSyntax) {
            if (exception) {
                *exception = EXCEPINFO{};
                exception->scode = hr;
            }
            return DISP_E_EXCEPTION;
        }
        return hr;
    }

protected:
    // Does the work of one member. `result` is never null, and the Return helpers overwrite it
    // without clearing it first. It may throw, because Invoke catches everything.
    virtual HRESULT Call(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) = 0;

    // Callers may ask for a value as a property or as a method, and often set both flags because
    // collection.Item(0) looks the same either way; one of the two is enough.
    static bool Getting(WORD flags) { return (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) != 0; }

    // Argument `index` (in the caller's order) changed to `type`.
    static HRESULT Arg(const DISPPARAMS& params, UINT index, VARTYPE type, VARIANT& out) {
        if (index >= params.cArgs) return DISP_E_BADPARAMCOUNT;
        // Automation stores arguments last to first. With two arguments, index 0 reads rgvarg[1]
        // and index 1 reads rgvarg[0].
        VARIANT* source = &params.rgvarg[params.cArgs - 1 - index];
        // Callers pass an uninitialised VARIANT, and VariantChangeType clears its target before
        // writing, so it must be made empty first. After success the caller owns the value: a
        // string needs VariantClear, a VT_I4 or VT_BOOL does not.
        VariantInit(&out);
        if (type == VT_BSTR && V_VT(source) == (VT_ARRAY | VT_UI1)) return BytesToString(V_ARRAY(source), out);
        return VariantChangeType(&out, source, 0, type);
    }

    // Argument 0 as an index into `count` items; kInvalidCall when it is none.
    static HRESULT IndexArg(const DISPPARAMS& params, int count, int& index) {
        VARIANT value;
        if (FAILED(Arg(params, 0, VT_I4, value))) return kInvalidCall;
        index = V_I4(&value);
        // Indices are 0-based: with three items 0 to 2 pass, while -1 and 3 are refused.
        return index >= 0 && index < count ? S_OK : kInvalidCall;
    }

    // A byte array read two bytes at a time as UTF-16 units, as automation
    // hands a byte array to a string parameter.
    static HRESULT BytesToString(SAFEARRAY* array, VARIANT& out) {
        if (!array || SafeArrayGetDim(array) != 1) return DISP_E_TYPEMISMATCH;
        // Elements are one byte each, so the element count is also the byte count.
        const ULONG bytes = array->rgsabound[0].cElements;
        void* data = nullptr;
        if (bytes > 0 && FAILED(SafeArrayAccessData(array, &data))) return E_UNEXPECTED;
        // The bytes are copied as they stand, with no code page conversion: 41 00 42 00 becomes
        // "AB". With an odd count SysStringLen rounds down, so the last byte is not part of the
        // string its readers take. An empty array was not locked and gives an empty string.
        const BSTR text = SysAllocStringByteLen(static_cast<const char*>(data), bytes);
        // Unlocked before the allocation is checked, so that the failure path does not leave the
        // array locked.
        if (bytes > 0) SafeArrayUnaccessData(array);
        if (!text) return E_OUTOFMEMORY;
        V_VT(&out) = VT_BSTR;
        V_BSTR(&out) = text;
        return S_OK;
    }

    static HRESULT ReturnString(std::u16string_view text, VARIANT* result) {
        // The length is passed explicitly, so zero units inside the text survive. The new string
        // belongs to whoever clears `result`.
        const BSTR value = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                                             static_cast<UINT>(text.size()));
        if (!value) return E_OUTOFMEMORY;
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = value;
        return S_OK;
    }
    static HRESULT ReturnInt(int value, VARIANT* result) {
        V_VT(result) = VT_I4;
        V_I4(result) = value;
        return S_OK;
    }
    static HRESULT ReturnBool(bool value, VARIANT* result) {
        V_VT(result) = VT_BOOL;
        V_BOOL(result) = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    static HRESULT ReturnObject(DispatchObject* object, VARIANT* result) {
        // Callers pass the outcome of a non-throwing new straight in, so a failed allocation
        // arrives here as null.
        if (!object) return E_OUTOFMEMORY;
        V_VT(result) = VT_DISPATCH;
        V_DISPATCH(result) = object;  // its first reference goes to the caller
        return S_OK;
    }

private:
    const MemberName* members_;
    std::size_t count_;
    // Starts at 1 for the creator, which is why ReturnObject and CreateBuiltInRegExp hand a new
    // object out without AddRef.
    std::atomic<long> refs_{1};
};

// One run of Execute: the subject and its matches, shared by the collection
// and every match object taken from it.
struct RunResult {
    // The matches are offsets into this string, not copies of text, so the two must stay together
    // and unchanged once Execute has shared them.
    std::u16string subject;
    std::vector<regex_engine::Match> matches;
};

const MemberName kSubMatchMembers[] = {{L"Count", 1}, {L"Item", DISPID_VALUE}};

class SubMatchesObject : public DispatchObject {
public:
    SubMatchesObject(std::shared_ptr<const RunResult> run, std::size_t match)
        : DispatchObject(kSubMatchMembers, 2), run_(std::move(run)), match_(match) {}

protected:
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) override {
        if (!Getting(flags)) return DISP_E_MEMBERNOTFOUND;
        const auto& groups = run_->matches[match_].groups;
        // The engine stores a start and an end for each group, without the whole match: four
        // numbers mean two groups, and item 1 reads groups[2] and groups[3].
        const int count = static_cast<int>(groups.size() / 2);
        if (id == 1) return ReturnInt(count, result);
        if (id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
        int i = 0;
        if (const HRESULT hr = IndexArg(params, count, i); FAILED(hr)) return hr;
        const int from = groups[static_cast<std::size_t>(2 * i)], to = groups[static_cast<std::size_t>(2 * i + 1)];
        // A group that matched nothing at all has equal offsets, not negative ones, and comes back
        // as an empty string; VT_EMPTY lets the caller tell the two apart.
        if (from < 0) {
            V_VT(result) = VT_EMPTY;  // the group took no part
            return S_OK;
        }
        return ReturnString(std::u16string_view(run_->subject).substr(static_cast<std::size_t>(from),
                                                                       static_cast<std::size_t>(to - from)),
                            result);
    }

private:
    std::shared_ptr<const RunResult> run_;
    std::size_t match_;
};

const MemberName kMatchMembers[] = {
    {L"Value", DISPID_VALUE}, {L"FirstIndex", 1}, {L"Length", 2}, {L"SubMatches", 3}};

class MatchObject : public DispatchObject {
public:
    MatchObject(std::shared_ptr<const RunResult> run, std::size_t match)
        : DispatchObject(kMatchMembers, 4), run_(std::move(run)), match_(match) {}

protected:
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS&, VARIANT* result) override {
        if (!Getting(flags)) return DISP_E_MEMBERNOTFOUND;
        const regex_engine::Match& m = run_->matches[match_];
        switch (id) {
        case DISPID_VALUE:
            // `end` is exclusive. For \d+ on "ab12" start is 2 and end is 4, giving Value "12",
            // FirstIndex 2 (0-based) and Length 2.
            return ReturnString(std::u16string_view(run_->subject).substr(static_cast<std::size_t>(m.start),
                                                                           static_cast<std::size_t>(m.end - m.start)),
                                result);
        case 1: return ReturnInt(m.start, result);
        case 2: return ReturnInt(m.end - m.start, result);
        // A new object is made on each read, so two reads give different pointers over the same
        // run.
        case 3: return ReturnObject(new (std::nothrow) SubMatchesObject(run_, match_), result);
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    std::shared_ptr<const RunResult> run_;
    std::size_t match_;
};

const MemberName kCollectionMembers[] = {{L"Count", 1}, {L"Item", DISPID_VALUE}};

class MatchCollectionObject : public DispatchObject {
public:
    explicit MatchCollectionObject(std::shared_ptr<const RunResult> run)
        : DispatchObject(kCollectionMembers, 2), run_(std::move(run)) {}

protected:
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) override {
        if (!Getting(flags)) return DISP_E_MEMBERNOTFOUND;
        const int count = static_cast<int>(run_->matches.size());
        if (id == 1) return ReturnInt(count, result);
        if (id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
        int i = 0;
        if (const HRESULT hr = IndexArg(params, count, i); FAILED(hr)) return hr;
        // The index has been checked here, so MatchObject and its submatches can use match_
        // without checking it again.
        return ReturnObject(new (std::nothrow) MatchObject(run_, static_cast<std::size_t>(i)), result);
    }

private:
    std::shared_ptr<const RunResult> run_;
};

// Numbering starts at 1 because 0 is DISPID_VALUE; the object therefore has no default member.
enum RegExpMember : DISPID { kPattern = 1, kIgnoreCase, kGlobal, kMultiline, kExecute, kReplace, kTest };

const MemberName kRegExpMembers[] = {{L"Pattern", kPattern},     {L"IgnoreCase", kIgnoreCase},
                                     {L"Global", kGlobal},       {L"Multiline", kMultiline},
                                     {L"Execute", kExecute},     {L"Replace", kReplace},
                                     {L"Test", kTest}};

class RegExpObject : public DispatchObject {
public:
    RegExpObject() : DispatchObject(kRegExpMembers, 7) {}

protected:
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) override {
        const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
        switch (id) {
        case kPattern:
            if (put) return PutString(params, pattern_);
            return Getting(flags) ? ReturnString(pattern_, result) : DISP_E_MEMBERNOTFOUND;
        case kIgnoreCase: return Flag(flags, params, ignoreCase_, result);
        case kGlobal: return Flag(flags, params, global_, result);
        case kMultiline: return Flag(flags, params, multiline_, result);
        case kExecute: return Execute(params, result);
        case kReplace: return ReplaceMatches(params, result);
        case kTest: return Test(params, result);
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    // Nothing is compiled here, so a faulty pattern is accepted and reported only by the next
    // Execute, Replace or Test. When the value cannot be converted the target keeps its old text.
    static HRESULT PutString(const DISPPARAMS& params, std::u16string& target) {
        VARIANT value;
        const HRESULT hr = Arg(params, 0, VT_BSTR, value);
        if (FAILED(hr)) return hr;
        target.assign(reinterpret_cast<const char16_t*>(V_BSTR(&value)), SysStringLen(V_BSTR(&value)));
        VariantClear(&value);
        return S_OK;
    }

    static HRESULT Flag(WORD flags, const DISPPARAMS& params, bool& target, VARIANT* result) {
        if (flags & DISPATCH_PROPERTYPUT) {
            VARIANT value;
            const HRESULT hr = Arg(params, 0, VT_BOOL, value);
            if (FAILED(hr)) return hr;
            // Compared with VARIANT_FALSE because VARIANT_TRUE is -1, not 1.
            target = V_BOOL(&value) != VARIANT_FALSE;
            return S_OK;
        }
        return Getting(flags) ? ReturnBool(target, result) : DISP_E_MEMBERNOTFOUND;
    }

    // The argument as a string: the whole BSTR, zero units included.
    static HRESULT StringArg(const DISPPARAMS& params, UINT index, std::u16string& out) {
        VARIANT value;
        const HRESULT hr = Arg(params, index, VT_BSTR, value);
        if (FAILED(hr)) return hr;
        out.assign(reinterpret_cast<const char16_t*>(V_BSTR(&value)), SysStringLen(V_BSTR(&value)));
        VariantClear(&value);
        return S_OK;
    }

    std::shared_ptr<const regex_engine::Program> Compiled() {
        const regex_engine::Flags flags{ignoreCase_, multiline_};
        // Recompiles only when the pattern or a flag that shapes the program has changed, so
        // repeated runs share one program. global_ is left out because it is passed to each run
        // instead. After a failed compile program_ is null, so the next call tries again.
        if (!program_ || compiledPattern_ != pattern_ || compiledFlags_.ignoreCase != flags.ignoreCase ||
            compiledFlags_.multiline != flags.multiline) {
            program_ = regex_engine::Compile(pattern_, flags);
            compiledPattern_ = pattern_;
            compiledFlags_ = flags;
        }
        return program_;
    }

    HRESULT Execute(const DISPPARAMS& params, VARIANT* result) {
        // The subject is converted straight into the shared run, so the offsets found below refer
        // to the very string the match objects will read.
        auto run = std::make_shared<RunResult>();
        const HRESULT hr = StringArg(params, 0, run->subject);
        if (FAILED(hr)) return hr;
        const auto program = Compiled();
        if (!program) return kPatternSyntax;
        // Without global_ at most one match is found. No match is not an error: the caller still
        // gets a collection, with Count 0.
        run->matches = regex_engine::FindAll(*program, run->subject, global_);
        return ReturnObject(new (std::nothrow) MatchCollectionObject(std::move(run)), result);
    }

    HRESULT ReplaceMatches(const DISPPARAMS& params, VARIANT* result) {
        std::u16string subject, replacement;
        HRESULT hr = StringArg(params, 0, subject);
        // Both arguments are converted before the pattern is compiled, so a bad argument is
        // reported ahead of a syntax error.
        if (SUCCEEDED(hr)) hr = StringArg(params, 1, replacement);
        if (FAILED(hr)) return hr;
        const auto program = Compiled();
        if (!program) return kPatternSyntax;
        return ReturnString(regex_engine::Replace(*program, subject, replacement, global_), result);
    }

    HRESULT Test(const DISPPARAMS& params, VARIANT* result) {
        std::u16string subject;
        const HRESULT hr = StringArg(params, 0, subject);
        if (FAILED(hr)) return hr;
        const auto program = Compiled();
        if (!program) return kPatternSyntax;
        // Needed by Search but not read: only whether a match exists counts, so global_ plays no
        // part either.
        regex_engine::Match m;
        return ReturnBool(regex_engine::Search(*program, subject, 0, m), result);
    }

    std::u16string pattern_;
    bool ignoreCase_ = false, global_ = false, multiline_ = false;
    std::shared_ptr<const regex_engine::Program> program_;
    std::u16string compiledPattern_;
    regex_engine::Flags compiledFlags_;
};

}  // namespace

// On success the caller owns the one reference and must Release it; when memory runs out *result
// is null.
HRESULT CreateBuiltInRegExp(IDispatch** result) {
    if (!result) return E_POINTER;
    *result = new (std::nothrow) RegExpObject();
    return *result ? S_OK : E_OUTOFMEMORY;
}

long BuiltInObjectCount() { return liveObjects; }
