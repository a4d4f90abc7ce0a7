// The program's own wrapper of the system's regular-expression engine, the
// automation class "VBScript.RegExp". One object holds one engine instance, the
// match collection of its last run, and the subject as the engine received it.
// Indices at this interface are 1-based. Nothing here shows an error, and a
// failure of the engine is told by the results (false, 0, the empty text);
// running out of memory, the program's or OLE's, throws std::bad_alloc.
//
//   RegexObject regex;
//   if (regex.Create("(\\(\\d+\\))", page, false, false, true, true))
//       for (int32_t i = 1; i <= regex.GetMatchCount(); ++i) Use(regex.GetSubMatchText(i, 1));
#ifndef VELMORA_REGEX_REGEXOBJECT_H
#define VELMORA_REGEX_REGEXOBJECT_H

#include <cstdint>
#include <optional>

#include "regex/Automation.h"
#include "win/ComOwners.h"
#include "regex/BuiltInRegExp.h"
#include "text/Text.h"

// The ProgID of the system's regular-expression class.
inline constexpr char kSystemRegExpProgId[] = "VBScript.RegExp";
// The name under which a RegexObject always uses the built-in engine.
inline constexpr char kBuiltInRegExpProgId[] = "Velmora.RegExp";
// The engine class a RegexObject uses by default: the system's
// regular-expression class, with the built-in engine standing in where that
// class cannot be made (Windows is retiring its scripting engine).
inline constexpr const char* kRegexEngineProgId = kSystemRegExpProgId;

class RegexObject {
public:
    // Begins one COM initialisation on the calling thread; it ends with the object.
    RegexObject() : RegexObject(kRegexEngineProgId) {}
    // The same with another engine class (tests use a class that does not exist).
    explicit RegexObject(const char* engineProgId);
    // A new object sharing the engine and the match collection, with a copy of
    // the subject. It begins a COM initialisation of its own, so destroying it
    // keeps the thread's count balanced.
    RegexObject(const RegexObject& other);
    RegexObject& operator=(const RegexObject&) = delete;
    // Releases the engine, the matches and the subject, then ends the object's
    // COM initialisation.
    ~RegexObject();

    // Makes a fresh engine, sets its options and pattern and runs it over the
    // subject. Options left out take their defaults: case-sensitive false,
    // multi-line true, global true, quote-marker substitution false. True when
    // the engine returned a match collection, also an empty one; false, with
    // nothing run, when the engine, an option or the pattern could not be set.
    bool Create(TextRef pattern, TextRef subject, std::optional<bool> caseSensitive = std::nullopt,
                std::optional<bool> multiLine = std::nullopt, std::optional<bool> global = std::nullopt,
                std::optional<bool> quoteMarkers = std::nullopt);

    // Has no effect.
    void DoNothing() const {}

    // Matches of the last Create; 0 without a collection.
    int32_t GetMatchCount() const;

    // The text of submatch `subMatch` of match `match` (both 1-based); the empty
    // text when there is none. When `position` is given it receives the byte
    // offset of the submatch (see FindMatchPosition), or -2 when the group took
    // no part or either index is out of range.
    Text GetSubMatchText(int32_t match, int32_t subMatch, int32_t* position = nullptr) const;

    // The engine's pattern (after the quote-marker substitution); the empty
    // text before the first Create.
    Text GetPattern() const;

    // The subject of the last Create with its matches replaced, by the pattern
    // and options of that Create; the empty text without an engine.
    Text Replace(TextRef replacement) const;

    // The text of match `match` (1-based), converted with code page 936. When
    // `position` is given it receives the match's 0-based byte offset in the
    // code page 936 form of the subject, or -2 when there is no such match.
    Text GetMatchText(int32_t match, int32_t* position = nullptr) const;

    // The number of capturing groups, read from the first match; 0 without one.
    int32_t GetSubMatchCount() const;

    // The 0-based byte offset, in the code page 936 form of the subject, of the
    // first occurrence of `found` at or after the start of `match` (whose own
    // byte offset is exact: the size of the code page 936 form of the subject's
    // code units before it). -2 when there is none or `match` is empty.
    int32_t FindMatchPosition(const ObjectRef& match, TextRef found) const;

private:
    ScopedCoInit com_;  // first: it must outlive the references below
    const char* engineProgId_;
    ObjectRef engine_;
    ObjectRef matches_;
    Variant subject_;
};

#endif
