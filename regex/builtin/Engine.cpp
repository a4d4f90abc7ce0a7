#include "regex/builtin/Engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <utility>

namespace regex_engine {
namespace {

// ---------------------------------------------------------------- characters

bool IsLineTerminator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

bool IsWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

#include "UnicodeTables.inc"  // generated; beside this file

// White space as the dialect has it: tab, VT, FF, the space separators (Zs)
// and the line terminators. Not U+FEFF (white space only from ECMAScript 5 on),
// nor U+0085 or U+180E, which are no space separators.
bool IsSpace(char16_t c) {
    if (c == u'\t' || c == u'\v' || c == u'\f' || IsLineTerminator(c)) return true;
    return std::binary_search(std::begin(kSpaceSeparators), std::end(kSpaceSeparators), c);
}

// The form in which IgnoreCase compares characters: the upper case, unless
// that is more than one character or would turn a non-ASCII character into an
// ASCII one (then the character itself).
char16_t Canonical(char16_t c) {
    return static_cast<char16_t>(c + kCanonicalDelta[kCanonicalPage[c >> 8]][c & 255]);
}

// Every unit whose canonical form is another unit, as (canonical form, unit)
// pairs sorted by canonical form: the other members of each IgnoreCase class.
const std::vector<std::pair<char16_t, char16_t>>& FoldedUnits() {
    static const std::vector<std::pair<char16_t, char16_t>> folded = [] {
        std::vector<std::pair<char16_t, char16_t>> pairs;
        for (unsigned c = 0; c <= 0xFFFF; ++c) {
            const char16_t canonical = Canonical(static_cast<char16_t>(c));
            if (canonical != c) pairs.push_back({canonical, static_cast<char16_t>(c)});
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return folded;
}

struct CharClass {
    std::vector<std::pair<char16_t, char16_t>> ranges;
    bool negated = false;

    bool Contains(char16_t c) const {
        for (const auto& r : ranges) {
            if (c >= r.first && c <= r.second) return true;
        }
        return false;
    }
    // Under IgnoreCase a unit is in the class when a member has its canonical
    // form: the canonical form itself, or a unit that folds to it.
    bool Matches(char16_t c, bool ignoreCase) const {
        bool in = Contains(c);
        if (!in && ignoreCase) {
            const char16_t canonical = Canonical(c);
            in = Contains(canonical);
            const auto& folded = FoldedUnits();
            auto at = std::lower_bound(folded.begin(), folded.end(), std::make_pair(canonical, char16_t{0}));
            for (; !in && at != folded.end() && at->first == canonical; ++at) in = Contains(at->second);
        }
        return in != negated;
    }
};

// The letters of the escapes that stand for a set: \d \D \w \W \s \S.
bool IsClassEscape(char16_t letter) {
    return letter == u'd' || letter == u'D' || letter == u'w' || letter == u'W' || letter == u's' || letter == u'S';
}

void AddEscapeClass(CharClass& cls, char16_t letter) {
    auto& r = cls.ranges;
    switch (letter) {
    case u'd': r.push_back({u'0', u'9'}); break;
    case u'D': r.push_back({0, u'0' - 1}); r.push_back({u'9' + 1, 0xFFFF}); break;
    case u'w':
        r.push_back({u'0', u'9'}); r.push_back({u'A', u'Z'}); r.push_back({u'_', u'_'}); r.push_back({u'a', u'z'});
        break;
    case u'W':
        r.push_back({0, u'0' - 1}); r.push_back({u'9' + 1, u'A' - 1}); r.push_back({u'Z' + 1, u'_' - 1});
        r.push_back({u'_' + 1, u'a' - 1}); r.push_back({u'z' + 1, 0xFFFF});
        break;
    case u's':
    case u'S': {
        std::vector<std::pair<char16_t, char16_t>> spaces;
        for (unsigned c = 0; c <= 0xFFFF; ++c) {
            if (!IsSpace(static_cast<char16_t>(c))) continue;
            if (!spaces.empty() && spaces.back().second + 1u == c) spaces.back().second = static_cast<char16_t>(c);
            else spaces.push_back({static_cast<char16_t>(c), static_cast<char16_t>(c)});
        }
        if (letter == u's') {
            r.insert(r.end(), spaces.begin(), spaces.end());
        } else {
            unsigned next = 0;
            for (const auto& s : spaces) {
                if (s.first > next) r.push_back({static_cast<char16_t>(next), static_cast<char16_t>(s.first - 1)});
                next = s.second + 1u;
            }
            if (next <= 0xFFFF) r.push_back({static_cast<char16_t>(next), 0xFFFF});
        }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- the syntax tree

enum class NodeKind { Empty, Char, Class, Dot, Bol, Eol, WordB, NotWordB, Group, Look, Backref, Concat, Alt, Repeat };

struct Node {
    NodeKind kind = NodeKind::Empty;
    char16_t ch = 0;
    int classIndex = -1;
    int group = -1;      // Group: capture number, -1 for (?:); Backref: the group referred to
    bool negated = false;  // Look: (?!
    int min = 0, max = -1;  // Repeat; max -1 is unbounded
    bool greedy = true;
    int firstGroup = 0, lastGroup = -1;  // Repeat: the groups inside, reset on each iteration
    std::vector<std::unique_ptr<Node>> kids;
};

constexpr int kMaxNesting = 400;
constexpr int kMaxCount = 1000000;

class Parser {
public:
    Parser(std::u16string_view pattern, std::vector<CharClass>& classes)
        : p_(pattern), classes_(classes), totalGroups_(CountGroups(pattern)) {}

    std::unique_ptr<Node> Parse() {
        auto tree = Disjunction(0);
        if (!tree || at_ != p_.size()) return nullptr;  // a stray ")"
        return tree;
    }
    int Groups() const { return groupCount_; }

private:
    static int CountGroups(std::u16string_view p) {
        int n = 0;
        bool inClass = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] == u'\\') { ++i; continue; }
            if (inClass) { if (p[i] == u']') inClass = false; continue; }
            if (p[i] == u'[') inClass = true;
            else if (p[i] == u'(' && !(i + 1 < p.size() && p[i + 1] == u'?')) ++n;
        }
        return n;
    }

    bool More() const { return at_ < p_.size(); }
    char16_t Peek(std::size_t ahead = 0) const { return at_ + ahead < p_.size() ? p_[at_ + ahead] : 0; }

    static std::unique_ptr<Node> Make(NodeKind kind) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        return n;
    }
    static std::unique_ptr<Node> MakeChar(char16_t c) {
        auto n = Make(NodeKind::Char);
        n->ch = c;
        return n;
    }
    std::unique_ptr<Node> MakeClass(CharClass cls) {
        auto n = Make(NodeKind::Class);
        n->classIndex = static_cast<int>(classes_.size());
        classes_.push_back(std::move(cls));
        return n;
    }

    std::unique_ptr<Node> Disjunction(int depth) {
        if (depth > kMaxNesting) return nullptr;
        auto first = Alternative(depth);
        if (!first) return nullptr;
        if (Peek() != u'|' || !More()) return first;
        auto alt = Make(NodeKind::Alt);
        alt->kids.push_back(std::move(first));
        while (More() && Peek() == u'|') {
            ++at_;
            auto next = Alternative(depth);
            if (!next) return nullptr;
            alt->kids.push_back(std::move(next));
        }
        return alt;
    }

    std::unique_ptr<Node> Alternative(int depth) {
        auto seq = Make(NodeKind::Concat);
        while (More() && Peek() != u'|' && Peek() != u')') {
            auto term = Term(depth);
            if (!term) return nullptr;
            seq->kids.push_back(std::move(term));
        }
        return seq;
    }

    // Reads {n}, {n,} or {n,m} at the cursor; false (cursor unmoved) when what
    // stands there is not a quantifier, so the brace is an ordinary character.
    bool BraceQuantifier(int& min, int& max) {
        std::size_t i = at_ + 1;
        auto number = [&](int& out) {
            const std::size_t begin = i;
            long long value = 0;
            while (i < p_.size() && IsDigit(p_[i])) {
                value = std::min<long long>(value * 10 + (p_[i] - u'0'), kMaxCount + 1);
                ++i;
            }
            out = static_cast<int>(value);
            return i > begin;
        };
        if (!number(min)) return false;
        max = min;
        if (i < p_.size() && p_[i] == u',') {
            ++i;
            if (!number(max)) max = -1;
        }
        if (i >= p_.size() || p_[i] != u'}') return false;
        at_ = i + 1;
        return true;
    }

    bool AtQuantifier() {
        const char16_t c = Peek();
        if (c == u'*' || c == u'+' || c == u'?') return true;
        if (c != u'{') return false;
        const std::size_t saved = at_;
        int min = 0, max = 0;
        const bool is = BraceQuantifier(min, max);
        at_ = saved;
        return is;
    }

    std::unique_ptr<Node> Term(int depth) {
        const char16_t c = Peek();
        if (c == u'^') { ++at_; return AssertionOnly(Make(NodeKind::Bol)); }
        if (c == u'$') { ++at_; return AssertionOnly(Make(NodeKind::Eol)); }
        if (c == u'\\' && (Peek(1) == u'b' || Peek(1) == u'B')) {
            at_ += 2;
            return AssertionOnly(Make(c == u'\\' && p_[at_ - 1] == u'b' ? NodeKind::WordB : NodeKind::NotWordB));
        }
        if (AtQuantifier()) return nullptr;  // nothing to repeat
        const int groupsBefore = groupCount_;
        auto atom = Atom(depth);
        if (!atom) return nullptr;
        return Quantified(std::move(atom), groupsBefore);
    }

    std::unique_ptr<Node> AssertionOnly(std::unique_ptr<Node> assertion) {
        if (AtQuantifier()) return nullptr;
        return assertion;
    }

    std::unique_ptr<Node> Quantified(std::unique_ptr<Node> atom, int groupsBefore) {
        int min = 0, max = -1;
        const char16_t c = Peek();
        if (c == u'*') { ++at_; min = 0; max = -1; }
        else if (c == u'+') { ++at_; min = 1; max = -1; }
        else if (c == u'?') { ++at_; min = 0; max = 1; }
        else if (c == u'{' && BraceQuantifier(min, max)) {
            if (max != -1 && min > max) return nullptr;
            if (min > kMaxCount || max > kMaxCount) return nullptr;
        } else {
            return atom;
        }
        auto repeat = Make(NodeKind::Repeat);
        repeat->min = min;
        repeat->max = max;
        if (Peek() == u'?' && More()) { ++at_; repeat->greedy = false; }
        repeat->firstGroup = groupsBefore + 1;
        repeat->lastGroup = groupCount_;
        repeat->kids.push_back(std::move(atom));
        if (AtQuantifier()) return nullptr;  // a quantifier on a quantifier
        return repeat;
    }

    std::unique_ptr<Node> Atom(int depth) {
        const char16_t c = p_[at_++];
        switch (c) {
        case u'.': return Make(NodeKind::Dot);
        case u'(': {
            std::unique_ptr<Node> node;
            if (Peek() == u'?') {
                const char16_t kind = Peek(1);
                if (kind == u':') node = Make(NodeKind::Group);
                else if (kind == u'=' || kind == u'!') {
                    node = Make(NodeKind::Look);
                    node->negated = kind == u'!';
                } else return nullptr;
                at_ += 2;
            } else {
                node = Make(NodeKind::Group);
                node->group = ++groupCount_;
            }
            auto inner = Disjunction(depth + 1);
            if (!inner || Peek() != u')' || !More()) return nullptr;
            ++at_;
            node->kids.push_back(std::move(inner));
            return node;
        }
        case u')': return nullptr;
        case u'[': return ClassAtom();
        case u'\\': return AtomEscape();
        default: return MakeChar(c);
        }
    }

    // Reads up to `digits` hex digits exactly; false when there are fewer.
    bool Hex(std::size_t digits, char16_t& out) {
        if (at_ + digits > p_.size()) return false;
        unsigned value = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const char16_t h = p_[at_ + i];
            unsigned d;
            if (h >= u'0' && h <= u'9') d = h - u'0';
            else if (h >= u'a' && h <= u'f') d = h - u'a' + 10;
            else if (h >= u'A' && h <= u'F') d = h - u'A' + 10;
            else return false;
            value = value * 16 + d;
        }
        at_ += digits;
        out = static_cast<char16_t>(value);
        return true;
    }

    // An escape that stands for one character (shared by atoms and classes).
    // The backslash and the letter are consumed already.
    char16_t CharacterEscape(char16_t letter) {
        switch (letter) {
        case u't': return u'\t';
        case u'n': return u'\n';
        case u'v': return u'\v';
        case u'f': return u'\f';
        case u'r': return u'\r';
        case u'c': {
            const char16_t x = Peek();
            if ((x >= u'a' && x <= u'z') || (x >= u'A' && x <= u'Z')) {
                ++at_;
                return static_cast<char16_t>(x % 32);
            }
            --at_;  // "\c" without a letter is a backslash; the c follows as itself
            return u'\\';
        }
        case u'x': { char16_t v; return Hex(2, v) ? v : u'x'; }
        case u'u': { char16_t v; return Hex(4, v) ? v : u'u'; }
        default: return letter;
        }
    }

    // Octal escape: up to three octal digits with a value of at most 0377. The
    // first digit is consumed already.
    char16_t Octal(char16_t first) {
        unsigned value = first - u'0';
        for (int i = 0; i < 2 && Peek() >= u'0' && Peek() <= u'7' && More(); ++i) {
            const unsigned next = value * 8 + (Peek() - u'0');
            if (next > 0377) break;
            value = next;
            ++at_;
        }
        return static_cast<char16_t>(value);
    }

    std::unique_ptr<Node> AtomEscape() {
        if (!More()) return nullptr;  // a trailing backslash
        const char16_t letter = p_[at_++];
        if (IsClassEscape(letter)) {
            CharClass cls;
            AddEscapeClass(cls, letter);
            return MakeClass(std::move(cls));
        }
        if (IsDigit(letter)) {
            if (letter == u'0' && !IsDigit(Peek())) return MakeChar(0);
            const std::size_t start = at_ - 1;
            long long n = letter - u'0';
            while (IsDigit(Peek()) && More() && n <= 100000) n = n * 10 + (p_[at_++] - u'0');
            if (letter != u'0' && n <= totalGroups_) {
                auto ref = Make(NodeKind::Backref);
                ref->group = static_cast<int>(n);
                return ref;
            }
            at_ = start + 1;
            if (letter <= u'7') return MakeChar(Octal(letter));
            return MakeChar(letter);  // \8, \9 without such a group
        }
        return MakeChar(CharacterEscape(letter));
    }

    std::unique_ptr<Node> ClassAtom() {
        CharClass cls;
        if (Peek() == u'^' && More()) {
            cls.negated = true;
            ++at_;
        }
        for (;;) {
            if (!More()) return nullptr;  // unclosed
            if (Peek() == u']') {
                ++at_;
                break;
            }
            char16_t low;
            bool lowIsSet = false;
            if (!ClassAtomChar(cls, low, lowIsSet)) return nullptr;
            if (!lowIsSet && Peek() == u'-' && Peek(1) != u']' && at_ + 1 < p_.size()) {
                ++at_;
                char16_t high;
                bool highIsSet = false;
                if (!ClassAtomChar(cls, high, highIsSet)) return nullptr;
                if (highIsSet) {
                    cls.ranges.push_back({low, low});
                    cls.ranges.push_back({u'-', u'-'});
                    continue;
                }
                if (low > high) return nullptr;
                cls.ranges.push_back({low, high});
            } else if (!lowIsSet) {
                cls.ranges.push_back({low, low});
            }
        }
        return MakeClass(std::move(cls));
    }

    // One member of a class: a character (in `c`), or a set such as \d that is
    // added to the class at once (`isSet`).
    bool ClassAtomChar(CharClass& cls, char16_t& c, bool& isSet) {
        c = p_[at_++];
        isSet = false;
        if (c != u'\\') return true;
        if (!More()) return false;
        const char16_t letter = p_[at_++];
        if (IsClassEscape(letter)) {
            AddEscapeClass(cls, letter);
            isSet = true;
            return true;
        }
        if (letter == u'b') { c = 0x08; return true; }
        // In a class a digit or "_" after \c is a control letter too, as the
        // system class reads it: [\c1] is U+0011, [\c_] U+001F.
        if (letter == u'c' && More() && (IsDigit(Peek()) || Peek() == u'_')) {
            c = static_cast<char16_t>(p_[at_++] % 32);
            return true;
        }
        if (letter >= u'0' && letter <= u'7') { c = Octal(letter); return true; }
        c = CharacterEscape(letter);
        return true;
    }

    std::u16string_view p_;
    std::size_t at_ = 0;
    std::vector<CharClass>& classes_;
    int totalGroups_;
    int groupCount_ = 0;
};

// ---------------------------------------------------------------- the program

enum class Op : uint8_t {
    Char, Class, Any, Split, Jmp, Save, Bol, Eol, WordB, NotWordB, Backref, Look, Match, RepeatOne, LoopEnter,
    LoopCheck, Reset
};

// One instruction; each operation uses the fields its comment names.
struct Inst {
    Op op;
    int arg = 0;          // Char: the unit; Class: the class; Save: the slot; Backref: the group;
                          // LoopEnter, LoopCheck: the loop register; Reset: the first slot
    int next = 0;         // Jmp: where to go; Split: the first choice; Look: where to go on after it
    int alternative = 0;  // Split: the second choice
    int last = 0;         // Reset: the last slot
    int min = 0, max = 0;  // RepeatOne: the fewest and most repetitions (max -1: no limit)
    bool greedy = false;   // RepeatOne
    bool negated = false;  // Look
};

constexpr std::size_t kMaxProgram = 2000000;

// Where a match can begin, worked out from the pattern: the search tries a
// start position only where the pattern's first character can stand (or, for
// a pattern that begins with ^, where a line begins). A try runs the matcher
// and costs far more than this look, and a page holds few of the places the
// program's patterns begin with (a bracket, a tab or a line break).
struct StartFilter {
    bool anywhere = true;             // nothing known: every position is tried
    bool lineStart = false;           // a match may begin where a line begins
    std::array<bool, 128> ascii{};    // the ASCII units a match may begin with
    bool nonAscii = false;            // whether a unit above ASCII may begin one
    std::vector<Inst> first;          // the single-character instructions it may begin with
};

}  // namespace

class Program {
public:
    std::vector<Inst> code;
    std::vector<CharClass> classes;
    int groups = 0;
    int loopRegisters = 0;
    Flags flags;
    StartFilter start;
};

namespace {

// Whether the single-character instruction takes the unit.
bool SingleMatches(const Program& prog, const Inst& in, char16_t c) {
    switch (in.op) {
    case Op::Char: return prog.flags.ignoreCase ? Canonical(c) == in.arg : c == in.arg;
    case Op::Class: return prog.classes[static_cast<std::size_t>(in.arg)].Matches(c, prog.flags.ignoreCase);
    case Op::Any: return !IsLineTerminator(c);
    default: return false;
    }
}

// What the first character of a match can be, for a part of the pattern:
// the single characters it may begin with, whether it may begin at a line's
// start, and whether it may match nothing at all (then what follows it counts
// too). Unknown where the part can begin with anything (., a back reference).
struct FirstChars {
    bool known = true;
    bool empty = false;
    bool lineStart = false;
    std::vector<const Node*> singles;

    void Add(const FirstChars& other) {
        lineStart = lineStart || other.lineStart;
        singles.insert(singles.end(), other.singles.begin(), other.singles.end());
    }
};

FirstChars FirstCharsOf(const Node& n) {
    FirstChars f;
    switch (n.kind) {
    case NodeKind::Char:
    case NodeKind::Class: f.singles.push_back(&n); return f;
    case NodeKind::Bol: f.lineStart = true; return f;  // takes no character, but only a line's start
    case NodeKind::Empty:
    case NodeKind::Eol:
    case NodeKind::WordB:
    case NodeKind::NotWordB:
    case NodeKind::Look: f.empty = true; return f;  // takes no character: what follows decides
    case NodeKind::Dot:
    case NodeKind::Backref: f.known = false; return f;
    case NodeKind::Group: return FirstCharsOf(*n.kids[0]);
    case NodeKind::Concat:
        for (const auto& kid : n.kids) {
            const FirstChars k = FirstCharsOf(*kid);
            if (!k.known) return k;
            f.Add(k);
            if (!k.empty) return f;
        }
        f.empty = true;
        return f;
    case NodeKind::Alt:
        for (const auto& kid : n.kids) {
            const FirstChars k = FirstCharsOf(*kid);
            if (!k.known) return k;
            f.Add(k);
            f.empty = f.empty || k.empty;
        }
        return f;
    case NodeKind::Repeat: {
        f = FirstCharsOf(*n.kids[0]);
        f.empty = f.empty || n.min == 0;
        return f;
    }
    }
    f.known = false;
    return f;
}

// A unit above ASCII never folds to an ASCII one, so a character or class of
// ASCII units alone can take no unit above ASCII, with or without IgnoreCase.
bool TakesOnlyAscii(const Program& prog, const Inst& in) {
    if (in.op == Op::Char) return in.arg < 0x80;
    const CharClass& cls = prog.classes[static_cast<std::size_t>(in.arg)];
    if (cls.negated) return false;
    return std::all_of(cls.ranges.begin(), cls.ranges.end(), [](const auto& r) { return r.second < 0x80; });
}

StartFilter MakeStartFilter(const Node& tree, const Program& prog) {
    StartFilter filter;
    const FirstChars f = FirstCharsOf(tree);
    if (!f.known || f.empty) return filter;  // a match may take nothing, or begin with anything
    filter.anywhere = false;
    filter.lineStart = f.lineStart;
    for (const Node* single : f.singles) {
        Inst in = single->kind == NodeKind::Char
                      ? Inst{.op = Op::Char, .arg = prog.flags.ignoreCase ? Canonical(single->ch) : single->ch}
                      : Inst{.op = Op::Class, .arg = single->classIndex};
        filter.first.push_back(in);
        filter.nonAscii = filter.nonAscii || !TakesOnlyAscii(prog, in);
    }
    for (char16_t c = 0; c < 0x80; ++c) {
        filter.ascii[c] = std::any_of(filter.first.begin(), filter.first.end(),
                                      [&](const Inst& in) { return SingleMatches(prog, in, c); });
    }
    return filter;
}

class Compiler {
public:
    explicit Compiler(Program& program) : prog_(program) {}

    bool Emit(const Node& n) {
        if (prog_.code.size() > kMaxProgram) return false;
        switch (n.kind) {
        case NodeKind::Empty: return true;
        case NodeKind::Char: Add({.op = Op::Char, .arg = Fold(n.ch)}); return true;
        case NodeKind::Class: Add({.op = Op::Class, .arg = n.classIndex}); return true;
        case NodeKind::Dot: Add({Op::Any}); return true;
        case NodeKind::Bol: Add({Op::Bol}); return true;
        case NodeKind::Eol: Add({Op::Eol}); return true;
        case NodeKind::WordB: Add({Op::WordB}); return true;
        case NodeKind::NotWordB: Add({Op::NotWordB}); return true;
        case NodeKind::Backref: Add({.op = Op::Backref, .arg = n.group}); return true;
        case NodeKind::Concat:
            for (const auto& k : n.kids) {
                if (!Emit(*k)) return false;
            }
            return true;
        case NodeKind::Group:
            if (n.group < 0) return Emit(*n.kids[0]);
            Add({.op = Op::Save, .arg = 2 * n.group});
            if (!Emit(*n.kids[0])) return false;
            Add({.op = Op::Save, .arg = 2 * n.group + 1});
            return true;
        case NodeKind::Look: {
            const std::size_t look = Add({Op::Look});
            prog_.code[look].negated = n.negated;
            if (!Emit(*n.kids[0])) return false;
            Add({Op::Match});
            prog_.code[look].next = static_cast<int>(prog_.code.size());
            return true;
        }
        case NodeKind::Alt: {
            std::vector<std::size_t> jumps;
            for (std::size_t i = 0; i < n.kids.size(); ++i) {
                std::size_t split = 0;
                if (i + 1 < n.kids.size()) split = Add({Op::Split});
                if (!Emit(*n.kids[i])) return false;
                if (i + 1 < n.kids.size()) {
                    jumps.push_back(Add({Op::Jmp}));
                    prog_.code[split].next = static_cast<int>(split + 1);
                    prog_.code[split].alternative = static_cast<int>(prog_.code.size());
                }
            }
            for (const std::size_t j : jumps) prog_.code[j].next = static_cast<int>(prog_.code.size());
            return true;
        }
        case NodeKind::Repeat: return EmitRepeat(n);
        }
        return false;
    }

private:
    std::size_t Add(Inst inst) {
        prog_.code.push_back(inst);
        return prog_.code.size() - 1;
    }
    int Fold(char16_t c) const { return prog_.flags.ignoreCase ? Canonical(c) : c; }

    static bool IsSingleChar(const Node& n) {
        return n.kind == NodeKind::Char || n.kind == NodeKind::Class || n.kind == NodeKind::Dot;
    }

    void EmitReset(const Node& n) {
        if (n.lastGroup >= n.firstGroup) Add({.op = Op::Reset, .arg = 2 * n.firstGroup, .last = 2 * n.lastGroup + 1});
    }

    bool EmitRepeat(const Node& n) {
        const Node& body = *n.kids[0];
        if (IsSingleChar(body)) {
            Add({.op = Op::RepeatOne, .min = n.min, .max = n.max, .greedy = n.greedy});
            return Emit(body);  // the single-character matcher right after
        }
        if (n.max == 0) return true;
        for (int i = 0; i < n.min; ++i) {
            if (prog_.code.size() > kMaxProgram) return false;
            EmitReset(n);
            if (!Emit(body)) return false;
        }
        const int optional = n.max == -1 ? -1 : n.max - n.min;
        if (optional == 0) return true;
        const int reg = prog_.loopRegisters++;
        if (optional == -1) {
            const std::size_t split = Add({Op::Split});
            Add({.op = Op::LoopEnter, .arg = reg});
            EmitReset(n);
            if (!Emit(body)) return false;
            Add({.op = Op::LoopCheck, .arg = reg});
            Add({.op = Op::Jmp, .next = static_cast<int>(split)});
            SetSplit(split, n.greedy, static_cast<int>(split + 1), static_cast<int>(prog_.code.size()));
            return true;
        }
        std::vector<std::size_t> splits;
        for (int i = 0; i < optional; ++i) {
            if (prog_.code.size() > kMaxProgram) return false;
            splits.push_back(Add({Op::Split}));
            Add({.op = Op::LoopEnter, .arg = reg});
            EmitReset(n);
            if (!Emit(body)) return false;
            Add({.op = Op::LoopCheck, .arg = reg});
        }
        const int exit = static_cast<int>(prog_.code.size());
        for (const std::size_t s : splits) SetSplit(s, n.greedy, static_cast<int>(s + 1), exit);
        return true;
    }

    void SetSplit(std::size_t split, bool greedy, int body, int exit) {
        prog_.code[split].next = greedy ? body : exit;
        prog_.code[split].alternative = greedy ? exit : body;
    }

    Program& prog_;
};

// ---------------------------------------------------------------- the matcher

// One entry of the backtracking stack: a place to go back to (a choice not
// taken, or how many characters a repeat may give back or take more), or a
// slot value to put back on the way.
struct Frame {
    enum Kind : uint8_t { Choice, Restore, Greedy, Lazy } kind;
    int pc = 0;     // Choice, Greedy, Lazy: where to go on
    int pos = 0;    // Choice: the position to go on from; Greedy, Lazy: where the repeat began
    int count = 0;  // Greedy, Lazy: the characters the repeat has taken; Restore: the slot
    int limit = 0;  // Greedy: the fewest it may keep; Restore: the slot's old value

    static Frame ChoiceAt(int pc, int pos) { return {Choice, pc, pos, 0, 0}; }
    static Frame RestoreSlot(int slot, int old) { return {Restore, 0, 0, slot, old}; }
    static Frame GreedyRepeat(int next, int start, int taken, int min) { return {Greedy, next, start, taken, min}; }
    static Frame LazyRepeat(int repeat, int start, int taken) { return {Lazy, repeat, start, taken, 0}; }
    int Slot() const { return count; }
    int OldValue() const { return limit; }
};

// The backtracking stack, in chunks that grow from a few frames to a fixed
// size: a long subject needs millions of frames, and one contiguous block of
// that size is not to be had in a fragmented 32-bit address space, while many
// blocks of a megabyte or so are. Chunks are kept when frames are dropped, so
// a stack that is reused (every start position of a search, every match of a
// global run) allocates only while it grows beyond what it has held before.
class FrameStack {
public:
    std::size_t size() const { return chunks_.empty() ? 0 : starts_[chunk_] + used_; }
    const Frame& back() const { return chunks_[chunk_][used_ - 1]; }
    void push_back(const Frame& frame) {
        if (chunks_.empty()) Grow();
        if (used_ == sizes_[chunk_]) {
            if (++chunk_ == chunks_.size()) Grow();
            used_ = 0;
        }
        chunks_[chunk_][used_++] = frame;
    }
    void pop_back() {
        if (--used_ == 0 && chunk_ > 0) used_ = sizes_[--chunk_];
    }
    // Drops the frames above the first `depth` (no more than there are).
    void truncate(std::size_t depth) {
        if (depth == 0) {
            chunk_ = used_ = 0;
            return;
        }
        while (starts_[chunk_] >= depth) --chunk_;
        used_ = depth - starts_[chunk_];
    }

private:
    static constexpr std::size_t kFirstChunk = 16, kLargestChunk = 65536;
    void Grow() {
        const std::size_t size = sizes_.empty() ? kFirstChunk : std::min(2 * sizes_.back(), kLargestChunk);
        chunks_.push_back(std::make_unique<Frame[]>(size));
        starts_.push_back(sizes_.empty() ? 0 : starts_.back() + sizes_.back());
        sizes_.push_back(size);
    }
    std::vector<std::unique_ptr<Frame[]>> chunks_;
    std::vector<std::size_t> sizes_;
    std::vector<std::size_t> starts_;  // frames below each chunk
    std::size_t chunk_ = 0;  // the chunk holding the top frame
    std::size_t used_ = 0;   // frames in use in that chunk (0 only when the stack is empty)
};

// Matches one program against one subject. Its backtracking stack and
// capture slots serve every start position and every match it is asked for.
class Matcher {
public:
    Matcher(const Program& program, std::u16string_view subject, long long* budget)
        : prog_(program),
          s_(subject),
          budget_(budget),
          slots_(static_cast<std::size_t>(2 * (program.groups + 1) + program.loopRegisters), -1) {}

    bool Aborted() const { return budget_ && *budget_ < 0; }

    // The first match that starts at or after `from`.
    bool Find(int from, Match& match) {
        const int length = static_cast<int>(s_.size());
        for (int start = std::max(from, 0); start <= length; ++start) {
            if (!MayBeginAt(start)) continue;
            std::fill(slots_.begin(), slots_.end(), -1);
            int end = 0;
            if (!Run(0, start, slots_, end)) {
                if (Aborted()) return false;
                continue;
            }
            match.start = start;
            match.end = end;
            match.groups.assign(slots_.begin() + 2, slots_.begin() + 2 * (prog_.groups + 1));
            for (std::size_t g = 0; g + 1 < match.groups.size(); g += 2) {
                if (match.groups[g] < 0 || match.groups[g + 1] < 0) match.groups[g] = match.groups[g + 1] = -1;
            }
            return true;
        }
        return false;
    }

private:
    // Runs from `pc` at `pos`; on success `slots` hold the captures and `end`
    // where the match ends. The run's frames go on the shared stack above
    // those of any run it is nested in, and are gone when it returns.
    // Recursion happens only for lookaheads, so its depth is bounded by the
    // pattern's nesting, never by the subject.
    bool Run(int pc, int pos, std::vector<int>& slots, int& end) {
        const std::size_t base = stack_.size();
        const bool found = Step(pc, pos, slots, end, base);
        stack_.truncate(base);
        return found;
    }

    bool Step(int pc, int pos, std::vector<int>& slots, int& end, std::size_t base) {
        const int length = static_cast<int>(s_.size());
        for (;;) {
            if (budget_ && --*budget_ < 0) return false;
            const Inst& in = prog_.code[static_cast<std::size_t>(pc)];
            bool ok = true;
            switch (in.op) {
            case Op::Char:
            case Op::Class:
            case Op::Any:
                ok = pos < length && Single(in, s_[static_cast<std::size_t>(pos)]);
                if (ok) { ++pos; ++pc; }
                break;
            case Op::Split:
                stack_.push_back(Frame::ChoiceAt(in.alternative, pos));
                pc = in.next;
                break;
            case Op::Jmp: pc = in.next; break;
            case Op::Save:
                stack_.push_back(Frame::RestoreSlot(in.arg, slots[static_cast<std::size_t>(in.arg)]));
                slots[static_cast<std::size_t>(in.arg)] = pos;
                ++pc;
                break;
            case Op::Reset:
                for (int k = in.arg; k <= in.last; ++k) {
                    if (slots[static_cast<std::size_t>(k)] == -1) continue;
                    stack_.push_back(Frame::RestoreSlot(k, slots[static_cast<std::size_t>(k)]));
                    slots[static_cast<std::size_t>(k)] = -1;
                }
                ++pc;
                break;
            case Op::LoopEnter: {
                const std::size_t slot = LoopSlot(in.arg);
                stack_.push_back(Frame::RestoreSlot(static_cast<int>(slot), slots[slot]));
                slots[slot] = pos;
                ++pc;
                break;
            }
            case Op::LoopCheck:
                ok = slots[LoopSlot(in.arg)] != pos;  // an empty iteration ends the loop
                ++pc;
                break;
            case Op::Bol:
                ok = pos == 0 || (prog_.flags.multiline && IsLineTerminator(s_[static_cast<std::size_t>(pos - 1)]));
                ++pc;
                break;
            case Op::Eol:
                ok = pos == length || (prog_.flags.multiline && IsLineTerminator(s_[static_cast<std::size_t>(pos)]));
                ++pc;
                break;
            case Op::WordB:
            case Op::NotWordB: {
                const bool before = pos > 0 && IsWordChar(s_[static_cast<std::size_t>(pos - 1)]);
                const bool after = pos < length && IsWordChar(s_[static_cast<std::size_t>(pos)]);
                ok = (before != after) == (in.op == Op::WordB);
                ++pc;
                break;
            }
            case Op::Backref: {
                const int from = slots[static_cast<std::size_t>(2 * in.arg)];
                const int to = slots[static_cast<std::size_t>(2 * in.arg + 1)];
                if (from >= 0 && to >= from) {
                    const int n = to - from;
                    ok = pos + n <= length;
                    for (int k = 0; ok && k < n; ++k) {
                        ok = Same(s_[static_cast<std::size_t>(from + k)], s_[static_cast<std::size_t>(pos + k)]);
                    }
                    if (ok) pos += n;
                }
                ++pc;
                break;
            }
            case Op::Look: {
                // The lookahead's own copy of the slots, from a pool with one
                // per nesting depth: the row rule looks ahead at every cell,
                // and a fresh copy each time would cost an allocation.
                if (lookDepth_ == lookSlots_.size()) lookSlots_.emplace_back();
                std::vector<int>& inner = lookSlots_[lookDepth_];
                inner.assign(slots.begin(), slots.end());
                int ignored = 0;
                ++lookDepth_;
                const bool found = Run(pc + 1, pos, inner, ignored);
                --lookDepth_;
                if (Aborted()) return false;
                if (in.negated) {
                    ok = !found;
                } else if ((ok = found)) {
                    for (std::size_t k = 0; k < slots.size(); ++k) {
                        if (inner[k] == slots[k]) continue;
                        stack_.push_back(Frame::RestoreSlot(static_cast<int>(k), slots[k]));
                        slots[k] = inner[k];
                    }
                }
                pc = in.next;
                break;
            }
            case Op::Match:
                end = pos;
                return true;
            case Op::RepeatOne: {
                const Inst& single = prog_.code[static_cast<std::size_t>(pc + 1)];
                const int limit = in.max == -1 ? length - pos : std::min(in.max, length - pos);
                if (in.greedy) {
                    int count = 0;
                    while (count < limit && Single(single, s_[static_cast<std::size_t>(pos + count)])) ++count;
                    ok = count >= in.min;
                    if (ok) {
                        if (count > in.min) stack_.push_back(Frame::GreedyRepeat(pc + 2, pos, count, in.min));
                        pos += count;
                    }
                } else {
                    int count = 0;
                    while (count < in.min && count < limit &&
                           Single(single, s_[static_cast<std::size_t>(pos + count)])) {
                        ++count;
                    }
                    ok = count >= in.min;
                    if (ok) {
                        stack_.push_back(Frame::LazyRepeat(pc, pos, count));
                        pos += count;
                    }
                }
                pc += 2;
                break;
            }
            }
            if (ok) continue;
            if (!Backtrack(base, slots, pc, pos)) return false;
        }
    }

    std::size_t LoopSlot(int reg) const { return static_cast<std::size_t>(2 * (prog_.groups + 1) + reg); }

    // Goes back to the latest place of this run (the frames above `base`)
    // that offers another way (a choice not taken; a greedy repeat giving one
    // character back; a lazy repeat taking one more), putting back the slots
    // recorded after it. False when there is none: the run fails.
    bool Backtrack(std::size_t base, std::vector<int>& slots, int& pc, int& pos) {
        const int length = static_cast<int>(s_.size());
        for (;;) {
            if (stack_.size() == base) return false;
            const Frame f = stack_.back();
            stack_.pop_back();
            switch (f.kind) {
            case Frame::Restore:
                slots[static_cast<std::size_t>(f.Slot())] = f.OldValue();
                continue;
            case Frame::Choice:
                pc = f.pc;
                pos = f.pos;
                return true;
            case Frame::Greedy: {
                const int count = f.count - 1;  // give one character back
                if (count > f.limit) stack_.push_back(Frame::GreedyRepeat(f.pc, f.pos, count, f.limit));
                pc = f.pc;
                pos = f.pos + count;
                return true;
            }
            case Frame::Lazy: {
                // Take one character more, if it matches and the maximum allows.
                const Inst& repeat = prog_.code[static_cast<std::size_t>(f.pc)];
                const Inst& single = prog_.code[static_cast<std::size_t>(f.pc + 1)];
                const int at = f.pos + f.count;
                if ((repeat.max != -1 && f.count >= repeat.max) || at >= length ||
                    !Single(single, s_[static_cast<std::size_t>(at)])) {
                    continue;
                }
                stack_.push_back(Frame::LazyRepeat(f.pc, f.pos, f.count + 1));
                pc = f.pc + 2;
                pos = at + 1;
                return true;
            }
            }
        }
    }

    bool Same(char16_t a, char16_t b) const {
        return a == b || (prog_.flags.ignoreCase && Canonical(a) == Canonical(b));
    }

    bool Single(const Inst& in, char16_t c) const { return SingleMatches(prog_, in, c); }

    // Whether a match can begin at `start` at all (StartFilter).
    bool MayBeginAt(int start) const {
        const StartFilter& f = prog_.start;
        if (f.anywhere) return true;
        if (f.lineStart &&
            (start == 0 || (prog_.flags.multiline && IsLineTerminator(s_[static_cast<std::size_t>(start - 1)])))) {
            return true;
        }
        if (start >= static_cast<int>(s_.size())) return false;
        const char16_t c = s_[static_cast<std::size_t>(start)];
        if (c < 0x80) return f.ascii[c];
        return f.nonAscii && std::any_of(f.first.begin(), f.first.end(), [&](const Inst& in) { return Single(in, c); });
    }

    const Program& prog_;
    std::u16string_view s_;
    long long* budget_;
    FrameStack stack_;
    std::vector<int> slots_;
    // The slots of the lookaheads being run, one per nesting depth (a deque:
    // a deeper one added never moves those in use).
    std::deque<std::vector<int>> lookSlots_;
    std::size_t lookDepth_ = 0;
};

}  // namespace

std::shared_ptr<const Program> Compile(std::u16string_view pattern, Flags flags) {
    auto program = std::make_shared<Program>();
    program->flags = flags;
    Parser parser(pattern, program->classes);
    const std::unique_ptr<Node> tree = parser.Parse();
    if (!tree) return nullptr;
    program->groups = parser.Groups();
    Compiler compiler(*program);
    if (!compiler.Emit(*tree)) return nullptr;
    program->code.push_back({Op::Match});
    program->start = MakeStartFilter(*tree, *program);
    return program;
}

std::shared_ptr<const Program> WithoutStartFilter(const Program& program) {
    auto copy = std::make_shared<Program>(program);
    copy->start = StartFilter();
    return copy;
}

int GroupCount(const Program& program) { return program.groups; }

bool Search(const Program& program, std::u16string_view subject, int from, Match& match, long long* budget) {
    return Matcher(program, subject, budget).Find(from, match);
}

std::vector<Match> FindAll(const Program& program, std::u16string_view subject, bool global, long long* budget) {
    std::vector<Match> matches;
    const int length = static_cast<int>(subject.size());
    Matcher matcher(program, subject, budget);
    int from = 0;
    Match m;
    while (from <= length && matcher.Find(from, m)) {
        matches.push_back(m);
        if (!global) break;
        from = m.end == m.start ? m.end + 1 : m.end;
    }
    return matches;
}

namespace {

// The text of group `g` (1-based) of the match; empty when it took no part.
std::u16string_view GroupText(std::u16string_view subject, const Match& m, int g) {
    const int from = m.groups[static_cast<std::size_t>(2 * (g - 1))];
    const int to = m.groups[static_cast<std::size_t>(2 * (g - 1) + 1)];
    if (from < 0) return {};
    return subject.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// Appends `replacement` for one match with its tokens expanded: $$, $& (the
// match), $` and $' (the subject before and after it), $n and $nn (a group
// that exists; $nn first). Anything else stays as written, the $ included.
void AppendReplacement(std::u16string& out, std::u16string_view replacement, std::u16string_view subject,
                       const Match& m, int groups) {
    const auto start = static_cast<std::size_t>(m.start), end = static_cast<std::size_t>(m.end);
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char16_t c = replacement[i];
        if (c != u'$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const char16_t next = replacement[i + 1];
        if (next == u'$' || next == u'&' || next == u'`' || next == u'\'') {
            if (next == u'$') out += u'$';
            if (next == u'&') out.append(subject.substr(start, end - start));
            if (next == u'`') out.append(subject.substr(0, start));
            if (next == u'\'') out.append(subject.substr(end));
            ++i;
            continue;
        }
        if (IsDigit(next)) {
            const int one = next - u'0';
            if (i + 2 < replacement.size() && IsDigit(replacement[i + 2])) {
                const int two = one * 10 + (replacement[i + 2] - u'0');
                if (two >= 1 && two <= groups) {
                    out.append(GroupText(subject, m, two));
                    i += 2;
                    continue;
                }
            }
            if (one >= 1 && one <= groups) {
                out.append(GroupText(subject, m, one));
                ++i;
                continue;
            }
        }
        out += c;  // not a token: the dollar sign stays
    }
}

}  // namespace

std::u16string Replace(const Program& program, std::u16string_view subject, std::u16string_view replacement,
                       bool global, long long* budget) {
    std::u16string out;
    std::size_t copied = 0;
    for (const Match& m : FindAll(program, subject, global, budget)) {
        out.append(subject.substr(copied, static_cast<std::size_t>(m.start) - copied));
        AppendReplacement(out, replacement, subject, m, program.groups);
        copied = static_cast<std::size_t>(m.end);
    }
    out.append(subject.substr(copied));
    return out;
}

}  // namespace regex_engine
