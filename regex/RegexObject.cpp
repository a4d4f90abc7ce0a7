#include "regex/RegexObject.h"

#include "regex/Bytes.h"

namespace {

bool SameName(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

// The engine named: kBuiltInRegExpProgId is the built-in engine; any other
// name is a registered class, and where the system's regular-expression class
// cannot be made the built-in engine stands in for it.
HRESULT CreateEngine(ObjectRef& engine, const char* progId) {
    if (!SameName(progId, kBuiltInRegExpProgId)) {
        const HRESULT hr = CreateObjectByName(engine, progId);
        if (SUCCEEDED(hr) || !SameName(progId, kSystemRegExpProgId)) return hr;
    }
    const HRESULT hr = CreateBuiltInRegExp(engine.Put());
    ThrowIfOutOfMemory(hr);
    return hr;
}

}  // namespace

RegexObject::RegexObject(const char* engineProgId) : engineProgId_(engineProgId) {
    V_VT(subject_.Get()) = VT_I4;
    V_I4(subject_.Get()) = 0;
}

RegexObject::RegexObject(const RegexObject& other) : engineProgId_(other.engineProgId_) {
    CopyObjectRef(engine_, other.engine_);
    CopyObjectRef(matches_, other.matches_);
    CopyVariant(subject_, other.subject_);
}

// The members go in reverse order: subject, matches, engine, and last the COM
// initialisation they need.
RegexObject::~RegexObject() = default;

bool RegexObject::Create(TextRef pattern, TextRef subject, std::optional<bool> caseSensitive,
                         std::optional<bool> multiLine, std::optional<bool> global,
                         std::optional<bool> quoteMarkers) {
    const ScopedCoInit com;
    const bool ignoreCase = !caseSensitive.value_or(false);

    ReleaseObject(engine_);
    ReleaseObject(matches_);
    // When no engine can be made, every call below fails quietly; the missing
    // match collection reports it.
    CreateEngine(engine_, engineProgId_);

    // An option or a pattern that did not reach the engine must not run: the
    // engine would go on with its default, and the empty pattern matches at
    // every position.
    bool optionsSet = PutPropertyByName(engine_, "IgnoreCase", ignoreCase);
    optionsSet = PutPropertyByName(engine_, "Multiline", multiLine.value_or(true)) && optionsSet;
    PutPropertyByName(engine_, "Singleline", true);  // the engine has no such member: no effect
    optionsSet = PutPropertyByName(engine_, "Global", global.value_or(true)) && optionsSet;
    if (!optionsSet) return false;

    const Text workingPattern = quoteMarkers.value_or(false)
                                    ? ReplaceSubtext(pattern, kQuoteMarker, kDoubleQuote, 0, -1, true)
                                    : Text(pattern.View());
    if (!PutPropertyByName(engine_, "Pattern", workingPattern)) return false;

    // The engine's Execute takes a string and receives a byte array: automation
    // reads the bytes two at a time as UTF-16 units, so the engine sees the
    // subject followed by one U+0000.
    if (FAILED(VariantFromBytes(subject_, TextToUtf16(subject)))) return false;
    matches_ = CallMethodByName<ObjectRef>(engine_, "Execute", subject_);
    return !IsObjectEmpty(matches_);
}

int32_t RegexObject::GetMatchCount() const { return RealToInt(GetPropertyByName<double>(matches_, "Count")); }

namespace {

constexpr int32_t kNotFound = -2;

}  // namespace

Text RegexObject::GetSubMatchText(int32_t match, int32_t subMatch, int32_t* position) const {
    const ObjectRef item = GetPropertyByName<ObjectRef>(matches_, "Item", static_cast<double>(match) - 1.0);
    const ObjectRef subMatches = GetPropertyByName<ObjectRef>(item, "SubMatches");
    const Variant value = GetPropertyByName<Variant>(subMatches, "Item", static_cast<double>(subMatch) - 1.0);
    Text text = VariantToText(value);
    if (position) {
        // A group that took no part has no place, and neither has a missing one.
        *position = value.Type() == VT_EMPTY ? kNotFound : FindMatchPosition(item, text);
    }
    return text;
}

Text RegexObject::GetPattern() const {
    if (IsObjectEmpty(engine_)) return Text();
    return GetPropertyByName<Text>(engine_, "Pattern");
}

Text RegexObject::Replace(TextRef replacement) const {
    // The stored subject goes as a copy of its byte array, which the engine
    // reads as the subject with its closing U+0000; the result's text stops
    // there, so the U+0000 does not reach the caller.
    return CallMethodByName<Text>(engine_, "Replace", subject_, replacement);
}

Text RegexObject::GetMatchText(int32_t match, int32_t* position) const {
    const ObjectRef item = GetPropertyByName<ObjectRef>(matches_, "Item", static_cast<double>(match) - 1.0);
    const Variant value = GetPropertyByName<Variant>(item, "Value");
    Text text = Utf16ToText(VariantToBytes(value));
    if (position) *position = FindMatchPosition(item, text);
    return text;
}

int32_t RegexObject::GetSubMatchCount() const {
    const ObjectRef first = GetPropertyByName<ObjectRef>(matches_, "Item", int32_t{0});
    const ObjectRef subMatches = GetPropertyByName<ObjectRef>(first, "SubMatches");
    return RealToInt(GetPropertyByName<double>(subMatches, "Count"));
}

int32_t RegexObject::FindMatchPosition(const ObjectRef& match, TextRef found) const {
    if (IsObjectEmpty(match)) return kNotFound;
    const Bytes subjectUnits = VariantToBytes(subject_);
    const Text subject = Utf16ToText(subjectUnits);
    const int32_t firstUnit = RealToInt(GetPropertyByName<double>(match, "FirstIndex"));
    const int32_t start = Utf16PrefixSizeIn936(subjectUnits, firstUnit);
    if (start > subject.Length()) return kNotFound;
    if (TextLength(found) == 0) return start;  // an empty text stands right where its match begins
    const int32_t at = FindText(subject, found, start + 1, false);
    return at == -1 ? kNotFound : at - 1;
}
