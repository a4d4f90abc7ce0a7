/*
 * Answers the regular-expression automation members by passing patterns and subjects to
 * regex_engine and wrapping what it finds in IDispatch objects. CreateBuiltInRegExp hands out the
 * engine object, whose Execute stores the subject and its matches in one RunResult. The
 * collection, its match objects and their submatch lists share that result through shared_ptr, so
 * they stay readable after the engine object changes its pattern or is released. Each object is
 * created when a caller asks for it and is included in a common live count until it is destroyed.
 */
#include "regex/BuiltInRegExp.h"

#include <oleauto.h>

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "regex/builtin/Engine.h"
#include "win/ComOwners.h"
#include "win/DispatchObject.h"

namespace {

// Atomic, so the count stays right when objects are created and released on different threads.
std::atomic<long> liveObjects{0};

// The low word 0x1399 is 5017 in decimal. The cast is needed because the literal does not fit a
// signed 32-bit HRESULT.
constexpr HRESULT kPatternSyntax = static_cast<HRESULT>(0x800A1399);  // syntax error in regular expression

// The built-in engine's objects count themselves as live.
class CountedObject : public DispatchObject {
public:
    // Taking the table as an array reference keeps its length N in the type, so no separate count
    // can disagree with it.
    template <std::size_t N>
    explicit CountedObject(const MemberName (&members)[N]) : DispatchObject(members) {
        ++liveObjects;
    }
    ~CountedObject() override { --liveObjects; }
    // An implicit copy would skip the increment above yet still decrement when destroyed, leaving
    // the count too low.
    CountedObject(const CountedObject&) = delete;
    CountedObject& operator=(const CountedObject&) = delete;
};

// One run of Execute: the subject and its matches, shared by the collection
// and every match object taken from it.
struct RunResult {
    // The matches hold offsets into this string rather than copies of text, so the two must stay
    // together and unchanged once the run is shared.
    std::u16string subject;
    std::vector<regex_engine::Match> matches;
};

// The members of the collections (the matches of a run, the submatches of a match).
enum CollectionMember : DISPID { kCount = 1, kItem = DISPID_VALUE };
// DISPID_VALUE marks Item as the default member, so a script can index the collection directly
// without naming Item.
const MemberName kCollectionMembers[] = {{L"Count", kCount}, {L"Item", kItem}};

class SubMatchesObject : public CountedObject {
public:
    SubMatchesObject(std::shared_ptr<const RunResult> run, std::size_t match)
        : CountedObject(kCollectionMembers), run_(std::move(run)), match_(match) {}

protected:
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) override {
        if (!Getting(flags)) return DISP_E_MEMBERNOTFOUND;
        const auto& groups = run_->matches[match_].groups;
        // Each group takes two entries, its start and its end, so four entries mean two groups.
        const int count = static_cast<int>(groups.size() / 2);
        if (id == kCount) return ReturnInt(count, result);
        if (id != kItem) return DISP_E_MEMBERNOTFOUND;
        int i = 0;
        // `i` is used as an index below with no further check, so a successful IndexArg must leave
        // it between 0 and count - 1.
        if (const HRESULT hr = IndexArg(params, count, i); FAILED(hr)) return hr;
        // For i = 1 this reads entries 2 and 3.
        const int from = groups[static_cast<std::size_t>(2 * i)], to = groups[static_cast<std::size_t>(2 * i + 1)];
        // This test must come before the substring: a negative start cast to size_t would be huge
        // and make substr throw.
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

enum MatchMember : DISPID { kValue = DISPID_VALUE, kFirstIndex = 1, kLength = 2, kSubMatches = 3 };
const MemberName kMatchMembers[] = {
    {L"Value", kValue}, {L"FirstIndex", kFirstIndex}, {L"Length", kLength}, {L"SubMatches", kSubMatches}};

class MatchObject : public CountedObject {
public:
    MatchObject(std::shared_ptr<const RunResult> run, std::size_t match)
        : CountedObject(kMatchMembers), run_(std::move(run)), match_(match) {}

protected:
    // Positions are UTF-16 units counted from 0, and the end is exclusive: in "ab12" a match with
    // start 2 and end 4 has Value "12", FirstIndex 2 and Length 2.
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS&, VARIANT* result) override {
        if (!Getting(flags)) return DISP_E_MEMBERNOTFOUND;
        const regex_engine::Match& m = run_->matches[match_];
        switch (id) {
        case kValue:
            return ReturnString(std::u16string_view(run_->subject).substr(static_cast<std::size_t>(m.start),
                                                                           static_cast<std::size_t>(m.end - m.start)),
                                result);
        case kFirstIndex: return ReturnInt(m.start, result);
        case kLength: return ReturnInt(m.end - m.start, result);
        // The list gets its own share of the run, so it may outlive this match object.
        case kSubMatches: return ReturnObject(new (std::nothrow) SubMatchesObject(run_, match_), result);
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    std::shared_ptr<const RunResult> run_;
    std::size_t match_;
};

class MatchCollectionObject : public CountedObject {
public:
    explicit MatchCollectionObject(std::shared_ptr<const RunResult> run)
        : CountedObject(kCollectionMembers), run_(std::move(run)) {}

protected:
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) override {
        if (!Getting(flags)) return DISP_E_MEMBERNOTFOUND;
        const int count = static_cast<int>(run_->matches.size());
        if (id == kCount) return ReturnInt(count, result);
        if (id != kItem) return DISP_E_MEMBERNOTFOUND;
        int i = 0;
        if (const HRESULT hr = IndexArg(params, count, i); FAILED(hr)) return hr;
        // Each request makes a new object, so asking for the same index twice gives two distinct
        // objects reading the same match.
        return ReturnObject(new (std::nothrow) MatchObject(run_, static_cast<std::size_t>(i)), result);
    }

private:
    std::shared_ptr<const RunResult> run_;
};

enum RegExpMember : DISPID { kPattern = 1, kIgnoreCase, kGlobal, kMultiline, kExecute, kReplace, kTest };

const MemberName kRegExpMembers[] = {{L"Pattern", kPattern},     {L"IgnoreCase", kIgnoreCase},
                                     {L"Global", kGlobal},       {L"Multiline", kMultiline},
                                     {L"Execute", kExecute},     {L"Replace", kReplace},
                                     {L"Test", kTest}};

// Holds the pattern and options between calls. Setting them only stores them; compiling waits
// until Execute, Replace or Test, so a bad pattern is reported there and not by the property put.
class RegExpObject : public CountedObject {
public:
    RegExpObject() : CountedObject(kRegExpMembers) {}

protected:
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) override {
        // Both kinds of put are recognised, and a put is handled before a get when the flags carry
        // both.
        const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
        switch (id) {
        case kPattern:
            if (put) return StringArg(params, 0, pattern_);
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
    static HRESULT Flag(WORD flags, const DISPPARAMS& params, bool& target, VARIANT* result) {
        if (flags & DISPATCH_PROPERTYPUT) {
            Variant value;
            const HRESULT hr = Arg(params, 0, VT_BOOL, value);
            if (FAILED(hr)) return hr;
            // Comparing with VARIANT_FALSE treats every nonzero value as true. The flag changes
            // only after the argument has been read successfully.
            target = V_BOOL(value.Get()) != VARIANT_FALSE;
            return S_OK;
        }
        return Getting(flags) ? ReturnBool(target, result) : DISP_E_MEMBERNOTFOUND;
    }

    // Returns the cached program unless the pattern or a flag that affects compiling has changed.
    // global_ is left out of the comparison because it is passed to each run instead, so switching
    // it costs no recompilation.
    std::shared_ptr<const regex_engine::Program> Compiled() {
        const regex_engine::Flags flags{ignoreCase_, multiline_};
        if (!program_ || compiledPattern_ != pattern_ || compiledFlags_.ignoreCase != flags.ignoreCase ||
            compiledFlags_.multiline != flags.multiline) {
            // A pattern that does not compile leaves program_ null, so the next call tries again
            // and reports the error again.
            program_ = regex_engine::Compile(pattern_, flags);
            compiledPattern_ = pattern_;
            compiledFlags_ = flags;
        }
        return program_;
    }

    HRESULT Execute(const DISPPARAMS& params, VARIANT* result) {
        auto run = std::make_shared<RunResult>();
        // The subject is read straight into the run before compiling, so a bad argument is
        // reported ahead of a bad pattern.
        const HRESULT hr = StringArg(params, 0, run->subject);
        if (FAILED(hr)) return hr;
        const auto program = Compiled();
        if (!program) return kPatternSyntax;
        run->matches = regex_engine::FindAll(*program, run->subject, global_);
        // A run without matches still returns a collection, whose Count is 0; callers tell "no
        // match" from a failure that way.
        return ReturnObject(new (std::nothrow) MatchCollectionObject(std::move(run)), result);
    }

    HRESULT ReplaceMatches(const DISPPARAMS& params, VARIANT* result) {
        std::u16string subject, replacement;
        HRESULT hr = StringArg(params, 0, subject);
        // The replacement is read only if the subject was, so `hr` keeps the first failure.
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
        regex_engine::Match m;
        // The search starts at offset 0 and ignores global_; the match is needed only by Search
        // and is then dropped.
        return ReturnBool(regex_engine::Search(*program, subject, 0, m), result);
    }

    std::u16string pattern_;
    bool ignoreCase_ = false, global_ = false, multiline_ = false;
    // program_ belongs to compiledPattern_ and compiledFlags_, which may lag behind the current
    // settings until Compiled runs again.
    std::shared_ptr<const regex_engine::Program> program_;
    std::u16string compiledPattern_;
    regex_engine::Flags compiledFlags_;
};

}  // namespace

// When memory runs out, *result is set to null along with the failure code.
HRESULT CreateBuiltInRegExp(IDispatch** result) {
    if (!result) return E_POINTER;
    *result = new (std::nothrow) RegExpObject();
    return *result ? S_OK : E_OUTOFMEMORY;
}

long BuiltInObjectCount() { return liveObjects; }
