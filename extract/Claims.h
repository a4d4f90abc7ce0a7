// The lines of a paste a reading explains: its claim.
//
// Each kind of paste (Kinds.h) claims the lines its layout explains: a
// member row its number line and the index, nickname and card lines that
// belong to it; a list its lines and its heading; a chat its header, sender
// and message lines; the page's own words the lines they stand on. The
// decision (Decision.h) weighs the claims, never a vote of lines: a line a
// reading explains counts for it, and never against it.
#ifndef VELMORA_EXTRACT_CLAIMS_H
#define VELMORA_EXTRACT_CLAIMS_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// Lines [begin, end).
struct LineSpan {
    uint32_t begin = 0, end = 0;
    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// A set of lines as spans in page order, apart from each other.
class LineClaim {
public:
    LineClaim() = default;
    LineClaim(std::initializer_list<LineSpan> spans);

    void Add(uint32_t line) { Add(line, line + 1); }
    void Add(uint32_t begin, uint32_t end);
    void Add(const LineClaim& other);

    bool Holds(uint32_t line) const;
    bool Empty() const { return spans_.empty(); }
    std::span<const LineSpan> Spans() const { return spans_; }

    // The lines of this claim within [begin, end).
    LineClaim Within(uint32_t begin, uint32_t end) const;
    // The lines of [0, lineCount) this claim does not hold.
    LineClaim Complement(uint32_t lineCount) const;
    // The lines both hold.
    LineClaim Intersect(const LineClaim& other) const;
    // How many of `lines` (in page order) it holds.
    std::size_t CountOf(std::span<const uint32_t> lines) const;

    friend bool operator==(const LineClaim&, const LineClaim&) = default;

private:
    std::vector<LineSpan> spans_;
};

// How sure a claim is of the layout it explains. A strong claim shows a
// layout no other kind has (a member row under its running index, the
// page's own words, labels beside nicknames, a chat's sender lines, a
// heading that names the member column); a plain one shows what a list or
// an older page always has; a weak one only looks like a strong one (rows
// without an index, labels without nicknames), and gives way to a plain one.
enum class Strength : uint8_t { Weak, Plain, Strong };

struct Claim {
    LineClaim lines;
    Strength strength = Strength::Plain;
};

#endif
